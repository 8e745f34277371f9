#pragma once
// The effect clips' neighbour in the client: clips from the resource
// manager, the game mode's camera, the session's upside-down view and the
// renderer's quads.
#include "effects/classic/str_neighbours.h"

class ClientStrClipScreen final : public IStrClipScreen {
public:
    CEZeffectRes* GetClip(const std::string& name) override;
    bool GameView(C3dMatrix* view) override;
    float ScreenScale(float rhw) override;
    bool IsViewUpsideDown() override;
    CRenderQuad* AllocQuad() override;
    void AddQuad(CRenderQuad* quad, unsigned flags) override;
};
