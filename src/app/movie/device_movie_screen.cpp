/*
 * Scales a movie frame into a buffer of the device's size, then writes and presents it; without a
 * usable device the frame is dropped.
 */
#include "app/movie/device_movie_screen.h"

#include "render/device.h"
#include "render/surface.h"

void DeviceMovieScreen::ShowFrame(const uint32_t* pixels, int width, int height) {
    C3dDevice* device = g_3dDevice;
    if (!device || !device->Gpu() || device->m_width <= 0 || device->m_height <= 0) return;
    const int w = device->m_width, h = device->m_height;
    // The buffer is a member so that frames at an unchanged device size reuse its memory.
    m_screen.resize(static_cast<size_t>(w) * h);
    StretchPixels(pixels, width, height, width, m_screen.data(), w, h, w);
    device->Gpu()->WritePixels(0, 0, w, h, m_screen.data(), w, false);
    device->Present(false);
}
