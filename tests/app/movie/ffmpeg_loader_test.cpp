// FFmpeg is not loaded with the program: the first movie loads it. This
// program links the movie player but nothing else of FFmpeg.
#include "app/movie/ffmpeg_api.h"
#include "app/movie/ffmpeg_movie.h"

#include <gtest/gtest.h>

#include <link.h>

#include <string>

namespace {

bool IsMapped(const std::string& fileName) {
    struct Search {
        std::string name;
        bool found = false;
    } search{"/" + fileName};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.size() >= s->name.size() && path.compare(path.size() - s->name.size(), s->name.size(), s->name) == 0)
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

TEST(FfmpegLoaderTest, LibrariesLoadOnFirstUseAndWork) {
    const FfmpegLibraryNames names = BuiltFfmpegLibraryNames();
    for (const std::string* name : {&names.util, &names.codec, &names.format, &names.scale, &names.resample})
        EXPECT_FALSE(IsMapped(*name)) << *name << " was loaded with the program";

    std::string error;
    const FfmpegApi* av = LoadFfmpeg(&error);
    ASSERT_NE(av, nullptr) << error;
    for (const std::string* name : {&names.util, &names.codec, &names.format, &names.scale, &names.resample})
        EXPECT_TRUE(IsMapped(*name)) << *name;
    EXPECT_EQ(LoadFfmpeg(nullptr), av) << "loaded once and kept";

    // The functions are the library's own.
    AVFrame* frame = av->av_frame_alloc();
    ASSERT_NE(frame, nullptr);
    av->av_frame_free(&frame);
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(av->av_rescale_q(3, AVRational{1, 25}, AVRational{1, 1000}), 120);
    AVFormatContext* format = nullptr;
    EXPECT_LT(av->avformat_open_input(&format, "qv-no-such-movie.avi", nullptr, nullptr), 0);
}

TEST(FfmpegLoaderTest, AMissingLibraryIsNamed) {
    FfmpegLibraryNames names = BuiltFfmpegLibraryNames();
    names.util = "libavutil.so.999";  // the first one: nothing else gets loaded
    std::string error;
    EXPECT_EQ(LoadFfmpegFrom(names, &error), nullptr);
    EXPECT_NE(error.find("libavutil.so.999 cannot be loaded"), std::string::npos) << error;
}

} // namespace
