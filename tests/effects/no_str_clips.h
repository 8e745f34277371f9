#pragma once
// The effect clips' neighbour for tests that launch classic effects without
// looking at their clips: no clip loads, so every effect plays none.
#include "effects/classic/str_neighbours.h"
#include "render/render_prim.h"

class NoStrClips final : public IStrClipScreen {
public:
    CEZeffectRes* GetClip(const std::string&) override { return nullptr; }
    bool GameView(C3dMatrix*) override { return false; }
    float ScreenScale(float) override { return 1.0f; }
    bool IsViewUpsideDown() override { return false; }
    CRenderQuad* AllocQuad() override { return nullptr; }
    void AddQuad(CRenderQuad*, unsigned) override {}
};
