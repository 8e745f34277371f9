#pragma once
// Ground skill units' neighbours for tests: a party by account id, the
// effects launched at places, the world's moving models, the textures made
// (their pixels kept) and the decals drawn.
#include <algorithm>
#include <set>
#include <vector>

#include "actors/skills/skill_unit_neighbours.h"

class FakeSkillUnitNeighbours final : public ISkillUnitNeighbours {
public:
    struct Placed {
        int effectId;
        float x, y, z;
        int lifetime;
    };
    struct Decal {
        int32_t cx, cz;
        CTexture* texture;
        float uv[4][2];
    };

    FakeSkillUnitNeighbours() { shell::Install<ISkillUnitNeighbours>(this); }
    ~FakeSkillUnitNeighbours() override { shell::Install<ISkillUnitNeighbours>(nullptr); }

    bool IsPartyMember(int32_t accountId) override { return party.count(accountId) != 0; }
    void LaunchEffectAtPos(const float p[3], int effectId, int lifetime, int) override
    {
        placed.push_back({effectId, p[0], p[1], p[2], lifetime});
    }
    void AddDynamicModel(C3dObject* model) override { models.push_back(model); }
    void RemoveDynamicModel(C3dObject* model) override
    {
        models.erase(std::remove(models.begin(), models.end(), model), models.end());
    }
    // The texture is a token: the pixels stay here.
    CTexture* MakeTexture(int width, int height, const uint32_t* p) override
    {
        pixels.assign(p, p + size_t(width) * size_t(height));
        ++made;
        return reinterpret_cast<CTexture*>(&token);
    }
    void ReleaseTexture(CTexture*) override { ++released; }
    void DrawCellDecal(const C3dMatrix&, int32_t cx, int32_t cz, uint32_t, CTexture* texture,
                       const float uv[4][2]) override
    {
        Decal decal{cx, cz, texture, {}};
        std::copy(&uv[0][0], &uv[0][0] + 8, &decal.uv[0][0]);
        decals.push_back(decal);
    }
    float GetPlayerRotation() override { return rotation; }

    std::set<int32_t> party;
    std::vector<Placed> placed;
    std::vector<C3dObject*> models;
    std::vector<uint32_t> pixels;
    std::vector<Decal> decals;
    int made = 0, released = 0;
    float rotation = 0;
    int token = 0;
};
