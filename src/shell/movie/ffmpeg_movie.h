#pragma once
// Movies decoded with FFmpeg: whatever container and video codec it probes.
// Frames are shown on a movie screen at their times.
#include "shell/movie/movie_sound.h"
#include "shell/movie/opening_movie.h"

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
    CFfmpegMovieOpener(IMovieScreen& screen, IMovieSound& sound, std::function<uint64_t()> nowUs)
        : m_screen(screen), m_sound(sound), m_nowUs(std::move(nowUs)) {}
    std::unique_ptr<IMovie> Open(const std::string& fileName) override;

private:
    IMovieScreen& m_screen;
    IMovieSound& m_sound;
    std::function<uint64_t()> m_nowUs;
};
