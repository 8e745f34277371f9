#pragma once
// What a ground skill unit asks of the rest of the client beyond every
// actor's neighbours: the party, effects launched at a place, the world's
// list of moving models, the texture it paints its text into and the ground
// it lays that text on. The client installs its implementation at start;
// tests install a fake.
#include <cstdint>

#include "shell/neighbour_slot.h"

struct C3dMatrix;
class C3dObject;
class CTexture;

class ISkillUnitNeighbours {
public:
    virtual ~ISkillUnitNeighbours() = default;

    // Whether the account id is a member of the user's party.
    virtual bool IsPartyMember(int32_t accountId) = 0;
    // An invisible launcher of effect `effectId` at a world point, living
    // `lifetime` steps.
    virtual void LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int extra) = 0;
    // The world draws and animates the model every frame until it is taken
    // back; the caller keeps owning it.
    virtual void AddDynamicModel(C3dObject* model) = 0;
    virtual void RemoveDynamicModel(C3dObject* model) = 0;
    // A texture of w x h ARGB pixels (rows top-down); null when none can be
    // made. ReleaseTexture takes back what MakeTexture gave.
    virtual CTexture* MakeTexture(int width, int height, const uint32_t* pixels) = 0;
    virtual void ReleaseTexture(CTexture* texture) = 0;
    // A quad over the ground cell (cx, cz) following its heights; uv holds
    // the corners' texture coordinates in the order (low x, low z),
    // (high x, low z), (low x, high z), (high x, high z). Nothing without a
    // ground.
    virtual void DrawCellDecal(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb, CTexture* texture,
                               const float uv[4][2]) = 0;
    // The user's character's rotation in degrees; 0 without one.
    virtual float GetPlayerRotation() = 0;
};

// Reached through shell::Need<ISkillUnitNeighbours>(); the client installs it at start-up.
