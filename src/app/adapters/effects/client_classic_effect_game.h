#pragma once
// The classic effects' neighbours in the client: the current game mode
// with its world and frame ticks, the session's account id, the sound
// manager and the texture cache; and the renderer's triangle queue.
#include "effects/prim/prim_neighbours.h"

class ClientClassicEffectGame final : public IClassicEffectGame {
public:
    int FrameTicks() override;
    bool AddWorldObject(CGameObject* object) override;
    void SendModeMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3) override;
    uint32_t OwnAccountId() override;
    void PlayWave(const std::string& name, float x, float y, float z) override;
    CTexture* GetTexture(const std::string& name) override;
    C3dVector PlayerPosition() override;
    bool PlayerFacing(float* degrees) override;
    std::string HitWaveName(int kind) override;
    std::string WorldName() override;
};

class ClientPrimRenderer final : public IPrimRenderer {
public:
    void ProjectVertex(const C3dVector& point, const C3dMatrix& view, D3DTLVERTEX* out) override;
    void AddTriangle(RenderTriangle* triangle, unsigned flags) override;
};
