#pragma once
// What the newer effects need of the game around them: the objects they
// follow, the point the view is centred on, the effect display switch, the
// camera they are drawn through and the sprite files they play. The client
// installs the game mode's (src/app); tests install their own.
#include <string>

#include "shell/math/math3d.h"
#include "shell/neighbour_slot.h"

class CRenderer;
class CRes;

// The camera of the frame being drawn.
struct EffectCamera {
    CRenderer* renderer = nullptr;
    const C3dMatrix* view = nullptr;
    float longitude = 0;  // degrees
    float latitude = 0;   // degrees
    bool upsideDown = false;  // the view is turned upside down
};

// What an effect over an actor asks of it: whether its job is a baby job,
// its alternative-job flag, and whether it is hidden (effect-state bit 0x4,
// or either of its visibility flags clear).
struct EffectOwnerLook {
    bool baby = false;
    bool altJob = false;
    bool hidden = false;
};

class IEffectScene {
public:
    virtual ~IEffectScene() = default;
    // The position of the object of that id (the user's character, an actor
    // or a ground skill unit); false when there is none (always for id 0).
    virtual bool FindObject(int id, C3dVector& position) = 0;
    // The user's character's position, else the centre of the user's cell
    // at ground height.
    virtual C3dVector ViewCenter() = 0;
    // The session's effect display option.
    virtual bool IsEffectDisplayOn() = 0;
    // The camera drawing now; false when none does.
    virtual bool GetCamera(EffectCamera& out) = 0;
    // A resource by file name through the resource cache; null when missing.
    virtual CRes* GetRes(const std::string& name) = 0;
    // The area range in cells of the ground skill unit of that id, as the
    // server sent it; 0 when there is no such unit.
    virtual int AreaRange(int id) = 0;
    // The ground's height at (x, z) on the current map; 0 without a map.
    virtual float GroundHeight(float x, float z) = 0;
    // The look of the actor of that id (the user's character included);
    // false when there is no such actor.
    virtual bool GetOwnerLook(int id, EffectOwnerLook& out) = 0;
    // The turn in degrees of the object of that id, which effects that spin
    // their owner write; null when there is no such object.
    virtual float* OwnerRotation(int id) = 0;
    // The energy orbs the actor of that id holds (kind and count); false
    // when there is no such actor.
    virtual bool GetEnergyOrbs(int id, int& kind, int& count) = 0;
    // A wave at (x, y, z) from the user's character (0, 0, 0 is the
    // listener), within 250 units, full from 40.
    virtual void PlayWave(const std::string& name, float x, float y, float z) = 0;
};
