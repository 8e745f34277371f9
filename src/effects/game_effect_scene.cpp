/*
 * Answers the effects' questions about the running game by looking up the mode, its world, the
 * camera and the session at the time of the call. Only an optional game mode is stored, so no
 * pointer to a map's world outlives the map here. The actor lookups share one rule: id 0 or a
 * missing world finds nothing, and the session's m_aid means the world's m_player.
 */
#include "effects/game_effect_scene.h"
#include "game/running_game_mode.h"

#include "actors/able_to_make_effect.h"
#include "actors/skills/skill.h"
#include "actors/player.h"
#include "data/tables/table_neighbours.h"
#include "files/formats/gat_res.h"
#include "actors/actor_neighbours.h"
#include "game/game_mode.h"
#include "render/renderer.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "world/camera/view.h"
#include "world/world.h"

namespace {

C3dVector PositionOf(const CRenderObject& object)
{
    return C3dVector{object.m_position[0], object.m_position[1], object.m_position[2]};
}

} // namespace

CGameMode* GameEffectScene::Mode() const
{
    return m_mode ? m_mode : RunningGameMode();
}

CWorld* GameEffectScene::World() const
{
    CGameMode* game = Mode();
    return game ? game->World() : nullptr;
}

// The user's character is tried first, then the world's actors, then its skills, so an actor wins
// over a skill of the same id. The position is written only when something is found.
bool GameEffectScene::FindObject(int id, C3dVector& position)
{
    CWorld* world = World();
    if (id == 0 || !world) return false;
    if (world->m_player && id == g_session.m_aid) {
        position = PositionOf(*world->m_player);
        return true;
    }
    if (const CAbleToMakeEffect* actor = world->GetGameActorById(id)) {
        position = PositionOf(*actor);
        return true;
    }
    if (const CSkill* skill = world->GetSkillById(id)) {
        position = PositionOf(*skill);
        return true;
    }
    return false;
}

C3dVector GameEffectScene::ViewCenter()
{
    C3dVector center;
    if (CWorld* world = World(); world && world->GetPlayerPosition(center)) return center;
    // Without the user's character: the point the camera looks at.
    CGameMode* game = Mode();
    if (game && game->View()) return game->View()->m_target;
    return center;
}

bool GameEffectScene::IsEffectDisplayOn() { return g_session.m_isEffectOn != 0; }

// All checks come before the first write, so a false answer leaves `out` untouched. The view
// matrix is handed out by address, not copied, so the record is good for the draw at hand and not
// for keeping.
bool GameEffectScene::GetCamera(EffectCamera& out)
{
    CGameMode* game = Mode();
    const CView* view = game ? game->View() : nullptr;
    if (!view || !g_renderer) return false;
    out.renderer = g_renderer;
    out.view = &view->m_view;
    out.longitude = view->m_longitude;
    out.latitude = view->m_latitude;
    out.upsideDown = g_session.IsViewUpsideDown() != 0;
    return true;
}

// Sprite files come the way the actors' do.
CRes* GameEffectScene::GetRes(const std::string& name) { return shell::Need<IActorNeighbours>().GetRes(name); }

// The world's lookup gives a CAbleToMakeEffect; one that is no CGameActor becomes null here, just
// like an id that is not found.
CGameActor* GameEffectScene::Actor(int id) const
{
    CWorld* world = World();
    if (id == 0 || !world) return nullptr;
    return world->m_player && id == g_session.m_aid ? static_cast<CGameActor*>(world->m_player)
                                                    : dynamic_cast<CGameActor*>(world->GetGameActorById(id));
}

bool GameEffectScene::GetOwnerLook(int id, EffectOwnerLook& out)
{
    const CGameActor* actor = Actor(id);
    if (!actor) return false;
    out.baby = CSession::IsBabyJob(actor->GetJob());
    out.altJob = actor->m_altJobFlag != 0;
    // One sign is enough to hide the owner: bit 0x4 of the effect state, or a zero in either flag.
    out.hidden = (actor->m_effectState & 0x4) != 0 || actor->m_visible == 0 || actor->m_showFlag == 0;
    return true;
}

int GameEffectScene::AreaRange(int id)
{
    CWorld* world = World();
    const CSkill* skill = world && id != 0 ? world->GetSkillById(id) : nullptr;
    return skill ? skill->m_range : 0;
}

float GameEffectScene::GroundHeight(float x, float z)
{
    CWorld* world = World();
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

// Gives the address of the live rotation: writing through it turns the actor itself, and it must
// not be kept beyond the actor's life. Skills are not searched, unlike in FindObject.
float* GameEffectScene::OwnerRotation(int id)
{
    CWorld* world = World();
    if (id == 0 || !world) return nullptr;
    if (world->m_player && id == g_session.m_aid) return &world->m_player->m_rotation;
    CAbleToMakeEffect* actor = world->GetGameActorById(id);
    return actor ? &actor->m_rotation : nullptr;
}

bool GameEffectScene::GetEnergyOrbs(int id, int& kind, int& count)
{
    const CGameActor* actor = Actor(id);
    if (!actor) return false;
    kind = actor->m_orbKind;
    count = actor->m_orbCount;
    return true;
}

void GameEffectScene::PlayWave(const std::string& name, float x, float y, float z)
{
    shell::Need<IWavePlayer>().PlayWave(name, x, y, z, 250.0f, 40.0f, 1.0f);
}
