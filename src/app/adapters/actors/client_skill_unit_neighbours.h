#pragma once
// Ground skill units' neighbours in the client: the session's party, the
// game mode's effects at a place, its world's moving models and ground, and
// the texture cache.
#include "actors/skills/skill_unit_neighbours.h"

class ClientSkillUnitNeighbours final : public ISkillUnitNeighbours {
public:
    bool IsPartyMember(int32_t accountId) override;
    void LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int extra) override;
    void AddDynamicModel(C3dObject* model) override;
    void RemoveDynamicModel(C3dObject* model) override;
    CTexture* MakeTexture(int width, int height, const uint32_t* pixels) override;
    void ReleaseTexture(CTexture* texture) override;
    void DrawCellDecal(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb, CTexture* texture,
                       const float uv[4][2]) override;
    float GetPlayerRotation() override;
};
