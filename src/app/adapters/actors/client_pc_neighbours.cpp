/*
 * Supplies player characters with sprite, palette and weapon file names, job and item classes,
 * camera values and ground effects. Names come from two places: the session, which has separate
 * calls for action and sprite files, and the UI resource manager, which takes the file kind as an
 * argument. The remaining methods forward to CSession, the data scripts, the camera reached
 * through m_sprites, or the running game mode, with a neutral answer where the owner can be
 * absent.
 */
#include "app/adapters/actors/client_pc_neighbours.h"
#include "game/running_game_mode.h"

#include "data/tables/ui_resource_mgr.h"
#include "files/res_mgr.h"
#include "data/lua/lua_function_check.h"
#include "session/session.h"
#include "app/adapters/actors/client_sprite_draw_neighbours.h"
#include "app/clientinfo/client_info.h"
#include "world/camera/view.h"
#include "game/game_mode.h"
#include "shell/mode_mgr.h"

namespace {
// Where the session supplies the name, kAct picks the action file and any other kind falls through
// to the sprite file.
enum FileKind { kAct = 0, kSpr = 1 };

// May be null, so each caller tests it and answers with an empty name instead.
const CUIResourceMgr* Names() { return CUIResourceMgr::GetInstance(); }
} // namespace

std::string ClientPcNeighbours::GetBodyName(int kind, int job, int sex)
{
    return kind == kAct ? g_session.GetBodyActName(job, sex) : g_session.GetBodySprName(job, sex);
}

std::string ClientPcNeighbours::GetHeadName(int kind, int& head, int sex)
{
    return kind == kAct ? g_session.GetHeadActName(head, sex) : g_session.GetHeadSprName(head, sex);
}

std::string ClientPcNeighbours::GetAccessoryName(int kind, int sex, int head, int accessory)
{
    return kind == kAct ? g_session.GetAccessoryActName(sex, head, accessory)
                        : g_session.GetAccessorySprName(sex, head, accessory);
}

std::string ClientPcNeighbours::GetWeaponName(int kind, int jobIndex, int sex, int weaponClass, int itemId)
{
    // The kind goes on to the manager unchanged, so its numbering has to agree with FileKind.
    return Names() ? Names()->GetWeaponName(kind, jobIndex, sex, weaponClass, itemId) : std::string();
}

std::string ClientPcNeighbours::GetWeaponGlowName(int kind, int jobIndex, int sex, int weaponClass, int itemId,
                                                  int glow)
{
    return Names() ? Names()->GetWeaponGlowName(kind, jobIndex, sex, weaponClass, itemId, glow) : std::string();
}

std::string ClientPcNeighbours::GetShieldName(int kind, int job, int sex, int shield)
{
    return kind == kAct ? g_session.GetShieldActName(job, sex, shield) : g_session.GetShieldSprName(job, sex, shield);
}

std::string ClientPcNeighbours::GetRobeName(int kind, int job, int sex, int robe, bool ridden)
{
    return Names() ? Names()->GetRobeName(kind, job, sex, robe, ridden) : std::string();
}

std::string ClientPcNeighbours::GetImfName(int job, int sex) { return g_session.GetImfName(job, sex); }

std::string ClientPcNeighbours::GetHeadPaletteName(int head, int job, int sex, int hairColour)
{
    return g_session.GetHeadPaletteName(head, job, sex, hairColour);
}

std::string ClientPcNeighbours::GetBodyPaletteName(int job, int sex, int bodyColour)
{
    return g_session.GetBodyPaletteName(job, sex, bodyColour);
}

bool ClientPcNeighbours::FileExists(const std::string& name)
{
    CResMgr* resources = GetResMgr();
    // An empty name is refused before the manager is asked, which lets callers pass the result of
    // a failed name lookup straight in.
    return !name.empty() && resources && resources->Exists(name.c_str());
}

int ClientPcNeighbours::GetWeaponClass(int itemId) { return CSession::GetWeaponClass(itemId); }
int ClientPcNeighbours::GetItemClass(int itemId) { return CSession::GetItemClass(itemId); }
int ClientPcNeighbours::GetDualWieldClass(int right, int left) { return CSession::GetDualWeaponType(right, left); }
bool ClientPcNeighbours::IsWeaponShownForJob(int job, int weaponClass)
{
    return CSession::IsWeaponClassForJob(job, weaponClass);
}
int ClientPcNeighbours::GetRiddenJob(int job) { return CSession::GetRiddenJob(job); }
int ClientPcNeighbours::GetUnriddenJob(int job) { return CSession::GetUnriddenJob(job); }
float ClientPcNeighbours::GetBabyJobScale(int job) { return CSession::GetBabyJobScale(job); }
// The :: selects the free function; without it this method would call itself.
bool ClientPcNeighbours::IsYellowAid(uint32_t accountId) { return ::IsYellowAid(accountId); }

// The session keeps no new-robe table yet: the scripts' "DrawOnTop" rule.
// Data without the function draws every robe on top, with no error box
// each frame.
bool ClientPcNeighbours::IsRobeDrawnOnTop(int robe, int sex, int job, int, int action, int motion)
{
    // The unnamed parameter is not used. The script receives robe, sex, job, action and motion in
    // that order, five numbers to match the five d's, and its one boolean result lands in onTop.
    CLuaBridge& lua = g_session.m_luaBridge;
    bool onTop = true;
    if (lua.IsOpen() && HasLuaFunction(lua, "DrawOnTop"))
        lua.CallByName("DrawOnTop", "ddddd>b", robe, sex, job, action, motion, &onTop);
    return onTop;
}

bool ClientPcNeighbours::UserHasStatus(int statusId) { return g_session.HasStatus(statusId); }

float ClientPcNeighbours::GetViewLatitude()
{
    const CView* view = m_sprites.GetView();
    // Without a camera the latitude reads as 0, which a caller cannot tell from a real latitude of
    // 0.
    return view ? view->m_latitude : 0.0f;
}

const CActMotion* ClientPcNeighbours::GetOverlayMotion(const CActRes* head, const CActRes* overlay, int action,
                                                       int motion, uint32_t start, int* motionOut)
{
    return g_session.GetOverlayMotion(head, overlay, action, motion, start, motionOut);
}

// --- Messages, states and disguise ---
namespace {
constexpr int kAttackMotionCap = 432;
constexpr int kLastWeaponClass = 31;
} // namespace

std::string ClientPcNeighbours::GetMonsterName(int monsterId) { return g_session.GetJobName(monsterId); }

float ClientPcNeighbours::GetAttackHitMotion(int job, int sex, int weapon, bool second)
{
    // The argument may be a weapon class or an item id, told apart by size: 31 is used as a class
    // as it stands, while 32 or more is looked up as an item.
    const int weaponClass = weapon > kLastWeaponClass ? CSession::GetWeaponClass(weapon) : weapon;
    // The flag becomes the index 1 for the second attack and 0 for the first.
    return CSession::GetAttackMotionFactor(job, sex, weaponClass, second ? 1 : 0);
}

int ClientPcNeighbours::GetAttackDelayCap() { return kAttackMotionCap; }

// The sprites are drawn through the game mode's own camera, which the
// hovering job's stand may pull closer.
void ClientPcNeighbours::LimitViewDistance(float distance)
{
    // The limit can only pull the camera's target distance in. With a limit of 200, a target of
    // 300 becomes 200 and one of 150 stays. The cast is needed because GetView is read here as a
    // const view, and the change is made to that shared camera, not to a copy.
    if (CView* view = const_cast<CView*>(m_sprites.GetView()))
        if (view->m_destDistance > distance) view->m_destDistance = distance;
}
// --- end of messages, states and disguise ---

// --- Trail marks ---

int ClientPcNeighbours::GetWorldPassTicks() { return g_ticksThisFrame; }

void ClientPcNeighbours::LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int angle)
{
    // Without a running game mode the mark is simply not launched.
    if (auto* game = RunningGameMode())
        game->LaunchEffectAtPos(position, effectId, lifetime, angle);
}
// --- end of trail marks ---
