#pragma once
// What the classic effects and their primitives need of the game around
// them, one small interface per role. The client installs the game mode's
// and the renderer's (src/app); tests install fakes and a recording
// renderer. Reached through shell::Need<I>().
#include <cstdint>
#include <string>

#include "shell/math/math3d.h"
#include "shell/neighbour_slot.h"

class CGameObject;
class CTexture;
struct D3DTLVERTEX;
struct RenderTriangle;

// The game mode, its world and the session, as the effects see them.
class IClassicEffectGame {
public:
    static constexpr const char* kRole = "game mode of the classic effects";
    virtual ~IClassicEffectGame() = default;
    // The fixed-step ticks that elapsed in the current frame (0 in a frame
    // in which none did).
    virtual int FrameTicks() = 0;
    // Appends an object to the end of the world's object list, which then
    // owns it; false (the object is not taken) without a world.
    virtual bool AddWorldObject(CGameObject* object) = 0;
    // The game-mode messages the effects send; the game mode's own list
    // gives them the same numbers.
    enum ModeMessage : int {
        kShakeCamera = 122,    // p1: the shake's style
        kShakeStrength = 135,  // p1..p3: the strength, swing and damping of the shake
        kCannedLine = 166,     // p1: the line file (1 the jokes, 0 the screams)
    };
    // A numbered message to the game mode.
    virtual void SendModeMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3) = 0;
    // The user's own account id, which is also their character's actor id.
    virtual uint32_t OwnAccountId() = 0;
    // A wave sound at (x, y, z) relative to the listener.
    virtual void PlayWave(const std::string& name, float x, float y, float z) = 0;
    // The texture of that name from the texture cache; the blank texture
    // when it cannot be loaded; never null.
    virtual CTexture* GetTexture(const std::string& name) = 0;
    // The position of the player object of the current world; (0, 0, 0)
    // without one.
    virtual C3dVector PlayerPosition() = 0;
    // The facing of the player object of the current world (degrees);
    // false without one.
    virtual bool PlayerFacing(float* degrees)
    {
        (void)degrees;
        return false;
    }
    // A random hit wave of that kind (3 fire, 4 wind, else normal).
    virtual std::string HitWaveName(int kind) = 0;
    // The name of the current world as the map was entered (with its
    // extension); empty without a game mode.
    virtual std::string WorldName() = 0;
};

// The renderer's triangle queue.
class IPrimRenderer {
public:
    static constexpr const char* kRole = "renderer of the effect primitives";
    virtual ~IPrimRenderer() = default;
    // Screen x and y, rhw and the z-buffer value of a point seen through
    // `view`; colour and texture coordinates are left alone.
    virtual void ProjectVertex(const C3dVector& point, const C3dMatrix& view, D3DTLVERTEX* out) = 0;
    // Queues the record, which must stay unchanged until the frame is drawn.
    virtual void AddTriangle(RenderTriangle* triangle, unsigned flags) = 0;
};
