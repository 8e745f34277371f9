#pragma once
// Movies decoded with FFmpeg: whatever container and video codec it probes.
// Frames are shown on a movie screen at their times. FFmpeg is loaded when
// the first movie file that exists is opened.
#include "app/movie/ffmpeg_loader.h"
#include "app/movie/movie_sound.h"
#include "app/movie/opening_movie.h"

#include <cstdint>
#include <functional>

// Where movie frames go: 0xAARRGGBB pixels, `width` per row.
class IMovieScreen {
public:
    virtual ~IMovieScreen() = default;
    virtual void ShowFrame(const uint32_t* pixels, int width, int height) = 0;
};

class CFfmpegMovieOpener final : public IMovieOpener {
public:
    // `nowUs` is a monotonic microsecond clock (frames fall due by it);
    // the sound track, when there is one, plays through `sound`.
    // `loadFfmpeg` gives FFmpeg's functions (LoadFfmpeg: the libraries the
    // client was built against).
    CFfmpegMovieOpener(IMovieScreen& screen, IMovieSound& sound, std::function<uint64_t()> nowUs,
                       FfmpegLoader loadFfmpeg = &LoadFfmpeg)
        : m_screen(screen), m_sound(sound), m_nowUs(std::move(nowUs)), m_loadFfmpeg(loadFfmpeg) {}
    // Null when the file is missing or does not decode, and when FFmpeg
    // cannot be loaded: then the client's log says which library is missing
    // and LoadError() holds the same text.
    std::unique_ptr<IMovie> Open(const std::string& fileName) override;
    const std::string& LoadError() const { return m_loadError; }

private:
    IMovieScreen& m_screen;
    IMovieSound& m_sound;
    std::function<uint64_t()> m_nowUs;
    FfmpegLoader m_loadFfmpeg;
    std::string m_loadError;
};
