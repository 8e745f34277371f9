/*
 * Gives the classic effects their surroundings: the world's object list, mode messages, the
 * player's place and facing, sounds and textures. Game mode, world and player are tested in that
 * order on each call, because any of them may be absent while an effect still asks. A second class
 * hands vertices and triangles to the renderer, and does nothing when there is none.
 */
#include "app/adapters/effects/client_classic_effect_game.h"
#include "game/running_game_mode.h"

#include "actors/player.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/sound/sound_mgr.h"
#include "world/world.h"

#include <cstring>

namespace {
// Every effect sound: heard up to 250 units, at full volume within 40.
constexpr int kSoundMaxDistance = 250, kSoundMinDistance = 40;

// SendModeMsg passes message numbers on untranslated, so the two sets must agree. These checks
// stop the build if one side is renumbered.
static_assert(int(IClassicEffectGame::kShakeCamera) == int(mode_msg::kShake));
static_assert(int(IClassicEffectGame::kShakeStrength) == int(mode_msg::kShakeStrength));
static_assert(int(IClassicEffectGame::kCannedLine) == int(mode_msg::kCannedLine));

} // namespace

int ClientClassicEffectGame::FrameTicks() { return g_ticksThisFrame; }

bool ClientClassicEffectGame::AddWorldObject(CGameObject* object)
{
    CGameMode* game = RunningGameMode();
    CWorld* world = game ? game->World() : nullptr;
    if (!world) return false;
    // The raw pointer joins the world's list. A false return means the object was not added, so
    // the caller still has it on its hands.
    world->m_objects.push_back(object);
    return true;
}

void ClientClassicEffectGame::SendModeMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3)
{
    if (CGameMode* game = RunningGameMode()) game->SendMsg(message, p1, p2, p3);
}

uint32_t ClientClassicEffectGame::OwnAccountId() { return uint32_t(g_session.m_aid); }

void ClientClassicEffectGame::PlayWave(const std::string& name, float x, float y, float z)
{
    if (g_soundMgr) g_soundMgr->PlayWave(name.c_str(), x, y, z, kSoundMaxDistance, kSoundMinDistance, 1.0f);
}

CTexture* ClientClassicEffectGame::GetTexture(const std::string& name)
{
    CTexture* texture = g_texMgr ? g_texMgr->GetTexture(name.c_str(), false) : nullptr;
    // The caller always gets a usable pointer. The fallback is a shared global object, so the
    // result must not be deleted.
    return texture ? texture : &g_defaultTexture;
}

C3dVector ClientClassicEffectGame::PlayerPosition()
{
    CGameMode* game = RunningGameMode();
    CWorld* world = game ? game->World() : nullptr;
    // A default vector stands in for a missing player, so the caller cannot tell the two apart;
    // PlayerFacing reports the absence through its return value.
    if (!world || !world->m_player) return {};
    const float* at = world->m_player->m_position;
    return {at[0], at[1], at[2]};
}

bool ClientClassicEffectGame::PlayerFacing(float* degrees)
{
    CGameMode* game = RunningGameMode();
    CWorld* world = game ? game->World() : nullptr;
    if (!world || !world->m_player) return false;
    *degrees = world->m_player->m_rotation;
    return true;
}

std::string ClientClassicEffectGame::HitWaveName(int kind) { return CSession::GetHitSoundName(kind); }

std::string ClientClassicEffectGame::WorldName()
{
    const CGameMode* game = RunningGameMode();
    if (!game) return {};
    // The length is bounded by the array's size, so a name that fills the array with no terminator
    // is not read past its end. This needs m_worldName to stay an array: sizeof a pointer would
    // give the wrong bound.
    return std::string(game->m_worldName, strnlen(game->m_worldName, sizeof game->m_worldName));
}

void ClientPrimRenderer::ProjectVertex(const C3dVector& point, const C3dMatrix& view, D3DTLVERTEX* out)
{
    // Without a renderer the output vertex is left unwritten.
    if (g_renderer) g_renderer->ProjectVertex(point, view, out);
}

void ClientPrimRenderer::AddTriangle(RenderTriangle* triangle, unsigned flags)
{
    if (g_renderer) g_renderer->AddTriangle(triangle, flags);
}
