/*
 * Connects ground skill units to the session's party list, the running game mode and its world,
 * and the texture manager. The game mode and world are looked up on each use, and a call that
 * finds neither does nothing or returns 0. Textures are the one thing with a lifetime to manage:
 * what MakeTexture returns must go back through ReleaseTexture.
 */
#include "app/adapters/actors/client_skill_unit_neighbours.h"
#include "game/running_game_mode.h"

#include "actors/player.h"
#include "game/game_mode.h"
#include "files/pixel_kind.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "world/ground/ground_mesh.h"
#include "world/world.h"

namespace {

CWorld* RunningWorld()
{
    CGameMode* gameMode = RunningGameMode();
    // Null both when no game mode runs and when the running one has no world, so callers need a
    // single test.
    return gameMode ? gameMode->World() : nullptr;
}

} // namespace

bool ClientSkillUnitNeighbours::IsPartyMember(int32_t accountId)
{
    return g_session.FindPartyMember(accountId).m_isFound != 0;
}

void ClientSkillUnitNeighbours::LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int extra)
{
    if (CGameMode* gameMode = RunningGameMode()) gameMode->LaunchEffectAtPos(position, effectId, lifetime, extra);
}

void ClientSkillUnitNeighbours::AddDynamicModel(C3dObject* model)
{
    if (CWorld* world = RunningWorld()) world->AddDynamicModel(model);
}

// A model outlives no world: a world that has gone already dropped it.
void ClientSkillUnitNeighbours::RemoveDynamicModel(C3dObject* model)
{
    if (CWorld* world = RunningWorld()) world->RemoveDynamicModel(model);
}

CTexture* ClientSkillUnitNeighbours::MakeTexture(int width, int height, const uint32_t* pixels)
{
    // Null without a texture manager, so the caller must be ready for no texture. ReleaseTexture
    // accepts that null, since deleting a null pointer does nothing.
    return g_texMgr ? g_texMgr->CreateTextureFromPixels(width, height, pixels, kPixelArgb4444, false) : nullptr;
}

// A texture made from pixels is not in the cache: its maker deletes it.
void ClientSkillUnitNeighbours::ReleaseTexture(CTexture* texture) { delete texture; }

void ClientSkillUnitNeighbours::DrawCellDecal(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb,
                                              CTexture* texture, const float uv[4][2])
{
    CWorld* world = RunningWorld();
    if (world && world->m_ground) world->m_ground->DrawCellDecal(view, cx, cz, argb, texture, uv);
}

float ClientSkillUnitNeighbours::GetPlayerRotation()
{
    CWorld* world = RunningWorld();
    // Without a player the answer is 0, the same as a player whose rotation is 0.
    return world && world->m_player ? world->m_player->m_rotation : 0.0f;
}
