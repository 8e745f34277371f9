/*
 * Answers the questions game actors ask of the rest of the client, so that they need not reach the
 * session, the window manager or the resource manager themselves. Most methods forward to
 * g_session, to the static job tests of CSession or to another global and keep no state here. A
 * few return fixed values, and the body style, resource and radius methods add a check or a
 * default of their own.
 */
#include "shell/client_game_actor_neighbours.h"

#include "files/res_mgr.h"
#include "session/session.h"
#include "shell/clientinfo/client_info.h"
#include "ui/manager/ui_window_mgr.h"

uint32_t ClientGameActorNeighbours::GetServerTime() { return g_session.GetServerTime(); }
int ClientGameActorNeighbours::GetServiceType() { return g_serviceType; }
bool ClientGameActorNeighbours::IsPcJob(int job) { return CSession::IsPcJob(job); }
bool ClientGameActorNeighbours::IsNpcJob(int job) { return CSession::IsNpcJob(job); }
bool ClientGameActorNeighbours::IsMerJob(int job) { return CSession::IsMerJob(job); }
bool ClientGameActorNeighbours::IsHomunOrMerJob(int job) { return CSession::IsHomunOrMerJob(job); }
bool ClientGameActorNeighbours::IsEmblemMonsterJob(int job) { return CSession::IsEmblemMonsterJob(job); }
bool ClientGameActorNeighbours::IsBabyJob(int job) { return CSession::IsBabyJob(job); }

// Placeholder until the attack-motion table is built: every job attacks
// with action 80.
bool ClientGameActorNeighbours::IsAttack2Motion(int, int, int) { return false; }

bool ClientGameActorNeighbours::IsPvpMap() { return g_session.IsPvpMap(); }
bool ClientGameActorNeighbours::IsMyGuildId(int32_t guildId) { return g_session.IsMyGuildId(guildId); }
bool ClientGameActorNeighbours::IsMyPetId(int32_t id) { return g_session.IsMyPetId(id); }

// Placeholders until the pet talk tables are built: text 0, emotion 0.
int ClientGameActorNeighbours::GetPetTalkId(int, int) { return 0; }
int ClientGameActorNeighbours::GetPetEmotion(int) { return 0; }

int ClientGameActorNeighbours::GetMyBodyStyleValue(int kind)
{
    // There are three kinds, 0 to 2; another number gives -1 instead of reading past the array.
    return kind >= 0 && kind < 3 ? g_session.m_bodyStyleValues[kind] : -1;
}

void ClientGameActorNeighbours::SetMyBodyStyleValue(int value, int kind)
{
    // A kind outside 0 to 2 is ignored, matching the getter.
    if (kind >= 0 && kind < 3) g_session.m_bodyStyleValues[kind] = value;
}

// Placeholder until the companion AI host is built: it keeps no wait codes.
void ClientGameActorNeighbours::ClearCompanionWaitCodes() {}

std::string ClientGameActorNeighbours::MakeEmblemFileName(int32_t guildId, int32_t emblemVersion)
{
    return g_session.MakeEmblemFileName(guildId, emblemVersion);
}

bool ClientGameActorNeighbours::ResourceExists(const std::string& name)
{
    CResMgr* resources = GetResMgr();
    // Without a resource manager the answer is false, as for a name that is not found.
    return resources && resources->Exists(name.c_str());
}

void ClientGameActorNeighbours::QueueWindowDelete(UIWindow* window) { g_windowMgr.QueueWindowDelete(window); }

double ClientGameActorNeighbours::GetNpcLocationRadius(int job)
{
    // Stays 0 when the script bridge is closed, so callers get a radius of 0 then.
    double radius = 0;
    CLuaBridge& lua = g_session.m_luaBridge;
    if (lua.IsOpen()) lua.CallByName("GetNpcLocationRadius", "d>d", job, &radius);
    return radius;
}
