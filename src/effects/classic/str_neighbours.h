#pragma once
// What an effect's animation clip needs of the client: the clip files from
// the resource cache, the camera of the current game mode, and the
// renderer's quads. The client installs the real one (src/app); tests
// install a recording one. Reached through shell::Need<IStrClipScreen>().
#include <string>

#include "shell/math/math3d.h"
#include "shell/neighbour_slot.h"

class CEZeffectRes;
class CRenderQuad;

class IStrClipScreen {
public:
    static constexpr const char* kRole = "screen of the effect clips";
    virtual ~IStrClipScreen() = default;
    // The clip of that name from the "str" folder, shared and cached; null
    // when it cannot be loaded (the reader has said why).
    virtual CEZeffectRes* GetClip(const std::string& name) = 0;
    // The view matrix of the current game mode's camera; false without one.
    virtual bool GameView(C3dMatrix* view) = 0;
    // How much a screen-space size grows at that reciprocal depth.
    virtual float ScreenScale(float rhw) = 0;
    virtual bool IsViewUpsideDown() = 0;
    // A quad that lives until the frame is drawn; null when none is left.
    virtual CRenderQuad* AllocQuad() = 0;
    // Queues the quad with render flags (render/renderer.h).
    virtual void AddQuad(CRenderQuad* quad, unsigned flags) = 0;
};
