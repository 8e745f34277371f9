// A non-player actor's data, its sprite files by job, its messages and the
// cell marks it takes.
#include "actors/npc.h"

#include "actors/actor_neighbours.h"
#include "actors/game_actor_neighbours.h"
#include "actors/ai/mercenary_ai.h"
#include "actors/npc_neighbours.h"
#include "ui/gauges/ui_gauges.h"

namespace {

enum Message { kAppear = 4, kShowGauge = 34, kMsgEffectEnded = 48 };
constexpr int kFirstHomunJob = 6001, kLastHomunJob = 6052;
// The body sprite folders in the data's code page.
constexpr const char* kNpcFolder = "NPC\\";
constexpr const char* kHumanBodyFolder = "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\";  // human race\body
constexpr const char* kHomunFolder = "homun\\";
constexpr const char* kMonsterFolder = "\xb8\xf3\xbd\xba\xc5\xcd\\";  // monster

} // namespace

CNpc::CNpc()
{
    shell::Need<INpcNeighbours>();  // a wiring fault shows at once
    m_emitterTime = shell::Need<IActorNeighbours>().NowMs();
}

CNpc::~CNpc()
{
    if (m_companionGauge) shell::Need<IGameActorNeighbours>().QueueWindowDelete(m_companionGauge);
    m_companionGauge = nullptr;
    // The hosts are made only here; the base closes and forgets them.
    delete m_homunAI;
    delete m_merAI;
    m_homunAI = m_merAI = nullptr;
}

bool CNpc::IsSpecialJob(int job)
{
    return job == kMarkerJob || job == kEmitterJob || job == kClickAreaJob || job == kInertJob;
}

bool CNpc::IsNpcFolderJob(int job) { return shell::Need<IGameActorNeighbours>().IsNpcJob(job); }

void CNpc::SetJobLook(int job, int sex, int)
{
    SetJob(job);
    SetSex(sex);
}

void CNpc::SetBodySprite(int job)
{
    m_tableJob = 0;
    m_shadowScale = shell::Need<INpcNeighbours>().GetLocationRadius(job);
    const std::string name = shell::Need<INpcNeighbours>().GetJobName(job);
    if (name.empty()) {
        SetSprName("");
        SetActName("");
        return;
    }
    const char* folder = kMonsterFolder;
    if (IsNpcFolderJob(job)) {
        folder = kNpcFolder;
        m_tableJob = job;
    } else if (IsHumanHomunJob(job)) {
        folder = kHumanBodyFolder;
    } else if (job >= kFirstHomunJob && job <= kLastHomunJob) {
        folder = kHomunFolder;
    } else {
        m_tableJob = job;
    }
    SetSprName(folder + name + ".spr");
    SetActName(folder + name + ".act");
}

int CNpc::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    switch (message) {
    case kAppear: {
        const int result = CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
        // The marker, the emitter and the click area draw no body; another
        // actor stays as its status words left it (a hidden one hidden).
        if (m_job == kMarkerJob || m_job == kEmitterJob || m_job == kClickAreaJob) m_showFlag = 0;
        SetGuildInfo(m_guildId, m_emblemVersion);
        return result;
    }
    case kShowGauge:
        ShowGauge(int32_t(par1), int32_t(par2));
        return 0;
    case kMsgEffectEnded:
        // The quest mark that ended by itself is gone: never told again.
        if (sender && sender == m_questMark) {
            m_questMark = nullptr;
            m_questMarkKind = kNoQuestMark;
            m_questMarkValue = 0;
        }
        break;
    default:
        break;
    }
    return CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
}

void CNpc::RegisterCellPos()
{
    if (!IsSpecialJob(GetJob())) CGameActor::RegisterCellPos();
}

void CNpc::UnregisterCellPos()
{
    if (!IsSpecialJob(GetJob())) CGameActor::UnregisterCellPos();
}
