#pragma once
// What the game mode and the windows need of the route finder: a request to
// guide the user to a cell of a map, the route's marks on the camera's
// frame, map entry and the replayed lists of saved points. The route finder implements
// it and the client installs it at start. The words of the typed
// navigation commands are read here too (navi_commands.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// Starts navigation to a cell of a map; true when a route or a walk on the
// player's own map was set up.
class INavigator {
public:
    virtual ~INavigator() = default;
    virtual bool NavigateTo(NAVI_REQUEST request) = 0;
};

namespace game {

class IRouteFinder : public INavigator {
public:
    // The camera's frame: the arrows of the route being followed.
    virtual void DrawRoute(const C3dMatrix& view) = 0;
    // A map was entered: the guidance takes up the route again.
    virtual void ResumeGuidance() = 0;
    // Forgets the route (and, when asked, the search results).
    virtual void ResetRoute(bool clearResults) = 0;
    // A list of saved points in the results buffer's layout; false (and
    // nothing loaded) for a buffer that is empty or does not hold it.
    virtual bool LoadResults(const uint8_t* bytes, size_t size) = 0;
    // The replay's route-finder chunk: the guidance state as a tagged-record
    // list, and its restore (the offset reading stopped at, or -1 for a
    // list that does not open).
    virtual std::vector<uint8_t> GetSnapshotData() const = 0;
    virtual int ApplySnapshot(const uint8_t* data, size_t size) = 0;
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
