#pragma once
// Movie frames on the 3D device: each frame is stretched over the whole
// screen and presented at once.
#include "app/movie/ffmpeg_movie.h"

#include <vector>

class DeviceMovieScreen final : public IMovieScreen {
public:
    void ShowFrame(const uint32_t* pixels, int width, int height) override;

private:
    std::vector<uint32_t> m_screen;
};
