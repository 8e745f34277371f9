#pragma once
// What the game mode and the windows need of the route finder: a request to
// guide the user to a cell of a map, the route's marks on the camera's
// frame and the navigation window's refresh. The route finder implements
// it and the client installs it at start. The words of the typed
// navigation commands are read here too (navi_commands.cpp).
#include <cstdint>
#include <string>

#include "shell/neighbour_slot.h"

struct C3dMatrix;

struct NAVI_REQUEST {
    std::string m_mapName;
    int32_t m_type = 0;
    int32_t m_flags = 0;
    uint8_t m_flagByte = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_id = 0;
};

// Starts navigation to a cell of a map.
class INavigator {
public:
    virtual ~INavigator() = default;
    virtual void NavigateTo(NAVI_REQUEST request) = 0;
};

namespace game {

class IRouteFinder : public INavigator {
public:
    // The camera's frame: the marks of the route being followed.
    virtual void DrawRoute(const C3dMatrix& view) = 0;
    // Refreshes the navigation window (window 203).
    virtual void RefreshWindow() = 0;
};

// Reached through shell::Need<game::IRouteFinder>(); the client installs
// it at start-up.

// --- the typed navigation words ---
// "x/y": two decimal numbers within 0..500 around a "/"; false (and
// (-1, -1)) for anything else.
bool ParseNaviCell(const std::string& text, int32_t& x, int32_t& y);
// "a/b/c": three numbers, each 0 or 1, give the option bits: a the scroll
// bit (1), b the zelk bit (0), c the plane bit (2).
bool ParseNaviOptions(const std::string& text, int32_t& bits);
// --- end of the typed navigation words ---

} // namespace game
