#pragma once
// What the screen layers behind the windows ask of the renderer: the device
// size, the wallpaper surface, pictures drawn as textured quads and the
// screen text font.
#include <cstdint>
#include <memory>

#include "render/text/screen_text.h"

class CSurface;

class IScreenLayerNeighbours {
public:
    virtual ~IScreenLayerNeighbours() = default;
    virtual int DeviceWidth() = 0;
    virtual int DeviceHeight() = 0;
    virtual std::unique_ptr<CSurface> CreateWallpaperSurface(int width, int height) = 0;
    // The picture of the UI folder over the rectangle, white, in front of
    // the ground (depth 0.0999); nothing when it cannot be read.
    virtual void DrawPicture(const char* name, int left, int top, int width, int height) = 0;
    // The width of the text in the screen font (kind 0, size 12).
    virtual int MeasureScreenText(const char* text) = 0;
    // One text drawn at each pass in turn (an outline, then the text over
    // it), colours 0x00BBGGRR, straight onto the back buffer in one write.
    virtual void DrawScreenTextPasses(const char* text, const ScreenTextPass* passes, int count) = 0;
    // 0..3: the seconds of the local time at start-up, modulo 4.
    virtual int StartupVariant() = 0;
};
