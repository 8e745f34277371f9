#pragma once
// The game mode as the classic effects see it, for tests of other folders
// whose objects launch real classic effects: one tick a frame, no world, no
// sound, blank textures. Tests of the effects themselves install a
// recording one over it (classic_fixture.h); others take it as a base.
#include <string>

#include "effects/prim/prim_neighbours.h"
#include "render/texture.h"

class QuietEffectGame : public IClassicEffectGame {
public:
    QuietEffectGame() { shell::Install<IClassicEffectGame>(this); }
    ~QuietEffectGame() override { shell::Install<IClassicEffectGame>(nullptr); }
    QuietEffectGame(const QuietEffectGame&) = delete;
    QuietEffectGame& operator=(const QuietEffectGame&) = delete;

    int FrameTicks() override { return 1; }
    bool AddWorldObject(CGameObject*) override { return false; }
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    uint32_t OwnAccountId() override { return 0; }
    void PlayWave(const std::string&, float, float, float) override {}
    CTexture* GetTexture(const std::string&) override { return &m_blank; }
    C3dVector PlayerPosition() override { return {}; }
    std::string HitWaveName(int) override { return {}; }
    std::string WorldName() override { return {}; }

private:
    CTexture m_blank{1, 1, 0};
};
