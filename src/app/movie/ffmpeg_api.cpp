/*
 * Opens FFmpeg's shared libraries at run time and fills a table of function pointers from them.
 * LoadFfmpeg takes the names built from the header versions, has LoadFfmpegFrom do the work once,
 * and keeps the table or the error for later callers.
 */
#include "app/movie/ffmpeg_api.h"

#include "platform/core/shared_library.h"

FfmpegLibraryNames BuiltFfmpegLibraryNames() {
    // A major version of 59 turns "avutil" into "libavutil.so.59".
    auto name = [](const char* library, int major) { return "lib" + std::string(library) + ".so." + std::to_string(major); };
    return {name("avutil", LIBAVUTIL_VERSION_MAJOR), name("avcodec", LIBAVCODEC_VERSION_MAJOR),
            name("avformat", LIBAVFORMAT_VERSION_MAJOR), name("swscale", LIBSWSCALE_VERSION_MAJOR),
            name("swresample", LIBSWRESAMPLE_VERSION_MAJOR)};
}

std::unique_ptr<FfmpegApi> LoadFfmpegFrom(const FfmpegLibraryNames& names, std::string* error) {
    struct Libraries {
        platform::SharedLibrary util, codec, format, scale, resample;
    } libraries;
    // The base library first: the others need it.
    const std::pair<platform::SharedLibrary*, const std::string*> order[] = {
        {&libraries.util, &names.util},
        {&libraries.codec, &names.codec},
        {&libraries.format, &names.format},
        {&libraries.scale, &names.scale},
        {&libraries.resample, &names.resample}};
    for (const auto& [library, name] : order)
        if (!library->Open(*name, error)) return nullptr;
    auto api = std::make_unique<FfmpegApi>();
// Expanded once per listed function; the first one that cannot be bound ends the load, so a
// half-filled table is never returned.
#define QV_FFMPEG_BIND(library, name) \
    if (!libraries.library.Bind(api->name, #name, error)) return nullptr;
    QV_FFMPEG_FUNCTIONS(QV_FFMPEG_BIND)
#undef QV_FFMPEG_BIND
    return api;
}

const FfmpegApi* LoadFfmpeg(std::string* error) {
    struct Loaded {
        std::unique_ptr<FfmpegApi> api;
        std::string error;
    };
    // A local static is initialised once even when threads race here, and a failure is kept as
    // well: it is not tried again.
    static const Loaded loaded = [] {
        Loaded result;
        result.api = LoadFfmpegFrom(BuiltFfmpegLibraryNames(), &result.error);
        return result;
    }();
    if (!loaded.api && error) *error = loaded.error;
    return loaded.api.get();
}
