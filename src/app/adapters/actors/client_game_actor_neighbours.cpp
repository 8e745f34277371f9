/*
 * Connects the game actors to the session and a few global services, mostly by one-line
 * forwarding. What it adds is small: it turns the pet's raw fullness and intimacy into bands
 * before a lookup, checks the range of body style kinds, and supplies a fallback where the
 * resource manager or the scripts are not there. The state it changes, such as wait codes,
 * commands and body styles, lives in the global session, so other users of the session see each
 * change at once.
 */
#include "app/adapters/actors/client_game_actor_neighbours.h"

#include <algorithm>

#include "files/res_mgr.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "app/clientinfo/client_info.h"
#include "ui/manager/ui_window_mgr.h"

uint32_t ClientGameActorNeighbours::GetServerTime() { return g_session.GetServerTime(); }
int ClientGameActorNeighbours::GetServiceType() { return g_serviceType; }
// This and the other job tests up to IsBabyJob call static members of CSession, so they need the
// job number and no session object.
bool ClientGameActorNeighbours::IsPcJob(int job) { return CSession::IsPcJob(job); }
bool ClientGameActorNeighbours::IsNpcJob(int job) { return CSession::IsNpcJob(job); }
bool ClientGameActorNeighbours::IsMerJob(int job) { return CSession::IsMerJob(job); }
bool ClientGameActorNeighbours::IsHomunOrMerJob(int job) { return CSession::IsHomunOrMerJob(job); }
bool ClientGameActorNeighbours::IsEmblemMonsterJob(int job) { return CSession::IsEmblemMonsterJob(job); }
bool ClientGameActorNeighbours::IsBabyJob(int job) { return CSession::IsBabyJob(job); }

bool ClientGameActorNeighbours::IsAttack2Motion(int job, int sex, int weapon)
{
    return g_session.IsAttack2Motion(job, sex, weapon);
}

bool ClientGameActorNeighbours::IsPvpMap() { return g_session.IsPvpMap(); }
bool ClientGameActorNeighbours::IsMyGuildId(int32_t guildId) { return g_session.IsMyGuildId(guildId); }
bool ClientGameActorNeighbours::IsMyPetId(int32_t id) { return g_session.IsMyPetId(id); }

// The pet's talk and emotion by the bands of its fullness and intimacy.
int ClientGameActorNeighbours::GetPetTalkId(int petJob, int event)
{
    // The lookup takes the hunger band and not the fullness itself, so the raw value must pass
    // through GetPetHungerLevel first.
    return g_session.GetPetTalkId(petJob, event, CSession::GetPetHungerLevel(g_session.m_petFullness));
}
int ClientGameActorNeighbours::GetPetEmotion(int event)
{
    // Hunger comes before intimacy and the event comes last, whereas the talk lookup above takes
    // its event before the hunger band. Mixing up the orders would still compile if the bands are
    // plain integers.
    return g_session.GetPetEmotion(CSession::GetPetHungerLevel(g_session.m_petFullness),
                                   CSession::GetPetIntimacyLevel(g_session.m_petIntimacy), event);
}

int ClientGameActorNeighbours::GetMyBodyStyleValue(int kind)
{
    // Kinds 0, 1 and 2 are valid. For another kind, such as 3 or -1, the answer is -1 and the
    // array is not touched.
    return kind >= 0 && kind < 3 ? g_session.m_bodyStyleValues[kind] : -1;
}

void ClientGameActorNeighbours::SetMyBodyStyleValue(int value, int kind)
{
    // Keeps the same range as the getter; a value for a kind outside it is dropped silently.
    if (kind >= 0 && kind < 3) g_session.m_bodyStyleValues[kind] = value;
}

// Any actor's change of state ends both companions' waits: the AIs read
// their codes at their next step.
void ClientGameActorNeighbours::ClearCompanionWaitCodes()
{
    g_session.m_homunWaitCode = 0;
    g_session.m_merWaitCode = 0;
}

std::string ClientGameActorNeighbours::MakeEmblemFileName(int32_t guildId, int32_t emblemVersion)
{
    return g_session.MakeEmblemFileName(guildId, emblemVersion);
}

bool ClientGameActorNeighbours::ResourceExists(const std::string& name)
{
    // Without a resource manager each name counts as missing, so callers can ask before the
    // manager exists.
    CResMgr* resources = GetResMgr();
    return resources && resources->Exists(name.c_str());
}

void ClientGameActorNeighbours::QueueWindowDelete(UIWindow* window) { g_windowMgr.QueueWindowDelete(window); }

double ClientGameActorNeighbours::GetNpcLocationRadius(int job)
{
    // The radius starts at 0 so that this is the answer while the scripts are not open.
    double radius = 0;
    CLuaBridge& lua = g_session.m_luaBridge;
    if (lua.IsOpen()) lua.CallByName("GetNpcLocationRadius", "d>d", job, &radius);
    return radius;
}

// --- Message handler and status words ---

bool ClientGameActorNeighbours::HasAdminRight(int kind)
{
    return g_session.HasAdminRight(kind);
}

bool ClientGameActorNeighbours::HasSkill(int skillId)
{
    const auto& skills = g_session.m_skillList;
    // A linear search by id alone: the skill's level is not looked at, and an empty list gives
    // false.
    return std::any_of(skills.begin(), skills.end(), [&](const SKILL_INFO& skill) { return skill.m_skillId == skillId; });
}

std::string ClientGameActorNeighbours::GetJobHitSound(int job) { return g_session.GetBodyHitSound(job); }

std::string ClientGameActorNeighbours::GetWeaponHitSound(int weaponClass)
{
    return g_session.GetWeaponHitSound(weaponClass);
}

int ClientGameActorNeighbours::GetWeaponClass(int32_t itemId) { return CSession::GetWeaponClass(itemId); }
bool ClientGameActorNeighbours::IsHomunJob(int job) { return CSession::IsHomunJob(job); }
// The leading :: is needed. Without it the name would find this member function first, and the
// call would recurse without end.
bool ClientGameActorNeighbours::IsAnyTalveNoviceJob(int job) { return ::IsAnyTalveNoviceJob(job); }
bool ClientGameActorNeighbours::IsBattlegroundMap() { return g_session.IsBattlegroundMap(); }
bool ClientGameActorNeighbours::IsMyHomunId(int32_t id) { return g_session.IsMyHomunId(id); }
bool ClientGameActorNeighbours::IsMyMerId(int32_t id) { return g_session.IsMyMerId(id); }

// The companions' AI flags come with the companion AI host; until then only
// the pending commands are cleared.
void ClientGameActorNeighbours::ForgetMyHomun() { g_session.ClearHomunCommand(); }
void ClientGameActorNeighbours::ForgetMyMer() { g_session.ClearMerCommand(); }

// The session keeps no pending companion move targets (nothing in the
// client sets one), so a failed slide has none to clear.
void ClientGameActorNeighbours::ClearCompanionMoveTargets() {}

bool ClientGameActorNeighbours::IsReplayPlaying()
{
    // Tests for exactly this state, so a replay in a different state counts as not playing.
    constexpr int kPlayingState = 6;
    return CReplayMgr::Instance().GetState() == kPlayingState;
}

bool ClientGameActorNeighbours::IsDamageTextOn() { return g_session.m_bMakeMissEffect != 0; }
// The value must be exactly 1, unlike the damage text option above, where any nonzero value means
// on. A stored 2 would read as off here.
bool ClientGameActorNeighbours::IsAuraOptionOn() { return g_session.m_isAuraOn == 1; }
int ClientGameActorNeighbours::GetMyTextStyle() { return g_session.m_playerFont; }
// A report is pending while the byte is exactly 1. ClearProgressReport sets it to 0, so the answer
// stays false until something stores 1 again.
bool ClientGameActorNeighbours::IsProgressReportPending() { return g_session.m_packetByte == 1; }
void ClientGameActorNeighbours::ClearProgressReport() { g_session.m_packetByte = 0; }
// --- end of message handler and status words ---
