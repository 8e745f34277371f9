#pragma once
// What the classic effects need of the game and the screen, for tests of
// other folders whose objects launch real classic effects: a game mode with
// one tick a frame and no world, no sound, blank textures, and a screen
// without clips. Tests of the effects themselves install recording ones
// over these (classic_fixture.h).
#include <memory>
#include <string>

#include "effects/classic/str_neighbours.h"
#include "effects/prim/prim_neighbours.h"
#include "render/texture.h"

class QuietEffectNeighbours final : public IClassicEffectGame, public IStrClipScreen {
public:
    QuietEffectNeighbours()
    {
        shell::Install<IClassicEffectGame>(this);
        shell::Install<IStrClipScreen>(this);
    }
    ~QuietEffectNeighbours() override
    {
        shell::Install<IStrClipScreen>(nullptr);
        shell::Install<IClassicEffectGame>(nullptr);
    }
    QuietEffectNeighbours(const QuietEffectNeighbours&) = delete;
    QuietEffectNeighbours& operator=(const QuietEffectNeighbours&) = delete;

    int FrameTicks() override { return 1; }
    bool AddWorldObject(CGameObject*) override { return false; }
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    uint32_t OwnAccountId() override { return 0; }
    void PlayWave(const std::string&, float, float, float) override {}
    CTexture* GetTexture(const std::string&) override { return &m_blank; }
    C3dVector PlayerPosition() override { return {}; }
    std::string HitWaveName(int) override { return {}; }

    CEZeffectRes* GetClip(const std::string&) override { return nullptr; }
    bool GameView(C3dMatrix*) override { return false; }
    float ScreenScale(float) override { return 1; }
    bool IsViewUpsideDown() override { return false; }
    CRenderQuad* AllocQuad() override { return nullptr; }
    void AddQuad(CRenderQuad*, unsigned) override {}

private:
    CTexture m_blank{1, 1, 0};
};
