#pragma once
// What the world needs of the game mode that owns it and of the rest of
// the client while it loads, steps and tears down a map.
#include "shell/neighbour_slot.h"
#include <cstdint>
#include <string>

#include "render/math3d.h"

class CRes;
class IGroundScene;

// The game mode that created the world.
class IWorldOwner {
public:
    static constexpr int kMsgCurrentWorldFile = 9;

    virtual ~IWorldOwner() = default;
    // Message 9 answers the address of the current map's world-file name
    // (a C string); parameters are pointer-sized.
    virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;
    // The four bound values of the world file, in file order.
    virtual void SetMapBounds(const int32_t bounds[4]) = 0;
    // The world x and z of the centre of a ground cell.
    virtual void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) = 0;
    // The cell in which the user enters the map.
    virtual void GetEntryCell(int32_t& cellX, int32_t& cellY) = 0;
};

class IWorldNeighbours {
public:
    virtual ~IWorldNeighbours() = default;
    // The resource of that name through the resource manager, or null.
    virtual CRes* GetRes(const std::string& name) = 0;
    // Frees resources and textures no longer in use.
    virtual void PurgeUnused() = 0;
    // The error message box; `text` is CP949.
    virtual void ErrorMsgBox(const std::string& text) = 0;
    virtual void SetDirectionalLight(const C3dVector& direction, const float diffuse[3], const float ambient[3]) = 0;
    // The loading screen shows `percent` (UI message 4), is drawn and
    // flipped, and window messages are pumped.
    virtual void ShowLoadingProgress(int percent) = 0;
    // The sound manager's switch.
    virtual bool IsSoundOn() = 0;
    // The user's own account id held by the session.
    virtual int32_t GetAccountId() = 0;

    // --- The ground ---
    // Lets the resource manager forget a resource (the ground file once
    // the ground is built from it).
    virtual void ReleaseRes(const std::string& name) = 0;
    // The scene light and blind mark the ground draws with.
    virtual IGroundScene& GroundScene() = 0;
};

// Reached through shell::Need<IWorldNeighbours>(); the client installs it at start-up.
// --- end of the installed world neighbours ---
