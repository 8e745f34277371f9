#pragma once
// What the minimap overlay asks of the client: the minimap window's
// settings while it exists, the screen's width, pictures drawn in screen
// pixels, the town facilities of a map and the facility notices to the
// minimap window. The client implements it over the renderer, the texture
// cache and the window manager (src/app/adapters/game/client_minimap_canvas.h);
// tests record.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The minimap window's zoom (1..4), colour (0xAARRGGBB) and facility switch.
struct MinimapSettings {
    float zoom = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
    bool showFacilities = false;
};

// A town facility of a map: its cell and icon; an empty name ends the list.
struct MinimapFacility {
    std::string name, icon;
    int32_t x = 0, y = 0;
};

class IMinimapCanvas {
public:
    virtual ~IMinimapCanvas() = default;
    // None while the minimap window (14) does not exist.
    virtual std::optional<MinimapSettings> Settings() = 0;
    virtual int ScreenWidth() = 0;
    // A picture by file name (empty: the blank texture) over four corners
    // (top-left, top-right, bottom-left, bottom-right), showing the texture
    // window u0, v0, u1, v1, in a colour at a depth. `fullQuality` fetches
    // it with the texture quality divisor 1.
    virtual void DrawPicture(const std::string& name, const float (&corners)[4][2], const float (&window)[4],
                             uint32_t argb, float depth, bool fullQuality) = 0;
    virtual MinimapFacility TownFacility(const std::string& worldName, int index) = 0;
    // A facility message to the minimap window: 416 (index, screen x, y)
    // places its button, 418 (index) hides it.
    virtual void TellFacility(int message, int index, int x, int y) = 0;
};

} // namespace game
