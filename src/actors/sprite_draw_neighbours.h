#pragma once
// What drawing a sprite needs beyond the render object itself: the
// renderer, the camera's depth factors, the session's upside-down view, the
// ground under the object, the game mode's monster-view switch, the job
// names and the calendar day. The client installs its implementation at
// start; tests install a fake.
#include "shell/neighbour_slot.h"
#include <string>

#include "world/camera/sprite_view_factors.h"

class CRenderer;
struct C3dMatrix;

// One draw: the view matrix, the renderer the quads go to and the factors
// of that view.
struct SpriteView {
    const C3dMatrix& matrix;
    CRenderer& renderer;
    SpriteViewFactors factors;
};

class ISpriteDrawNeighbours {
public:
    virtual ~ISpriteDrawNeighbours() = default;

    // The renderer and the factors of the camera drawing now; false when no
    // camera draws (nothing is drawn then).
    virtual bool GetViewFactors(CRenderer*& renderer, SpriteViewFactors& factors) = 0;
    // The session's upside-down view.
    virtual bool IsViewUpsideDown() = 0;
    // The ground's height at world (x, z); 0 without a ground.
    virtual float GetGroundHeight(float x, float z) = 0;
    // The light colour of the ground cell at world (x, z) as three factors;
    // false (factors untouched) while the lightmap switch is off or no
    // ground is built.
    virtual bool GetGroundLight(float x, float z, float& red, float& green, float& blue) = 0;
    // The game mode's monster-view switch.
    virtual bool IsMonsterViewOn() = 0;
    // The day of the month of the local calendar, 1..31.
    virtual int GetDayOfMonth() = 0;
    // The session's name of a job ("" for none).
    virtual std::string GetJobName(int job) = 0;
};

// Reached through shell::Need<ISpriteDrawNeighbours>(); the client installs it at start-up.
