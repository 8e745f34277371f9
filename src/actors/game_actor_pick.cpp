// The pick record an actor leaves where it was drawn, its walking and
// attack motions, and its corpse.
#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/actor_game_mode.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "files/formats/act_res.h"
#include "render/renderer.h"
#include "world/pick/pick_record.h"

namespace {

constexpr int kPetClass = 100;
constexpr int kFirstMonsterJob = 1001, kLastMonsterJob = 3999;
enum PickKind { kPickPlain = 0, kPickPet = 3, kPickCompanion = 4 };
// Object types picked like homunculi and mercenaries.
constexpr int kCompanionKinds[] = {9, 10};
// The smallest pick box on a 640-wide screen, in pixels.
constexpr float kMinPickSize = 40.0f;

bool IsMonsterJob(int job) { return job >= kFirstMonsterJob && job <= kLastMonsterJob; }

int MinimumPickSize()
{
    static const int size = int((g_renderer ? g_renderer->GetXRatio() : 1.0f) * kMinPickSize);
    return size;
}

} // namespace

// The drawn box carries no depth of its own: both depths are the job
// class's bias, which is the record's priority under the pointer. The
// Shift key (or an aimed skill that inverts it, but not both) swaps the
// preference between player characters and the rest.
void CGameActor::RegisterPickBox(const int box[4], int screenX, int screenY)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (m_pickable && gameMode) {
        IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
        const int job = GetJob();
        const bool swapped = gameMode->IsShiftDown() != gameMode->IsAimedSkillShiftInverted();
        const bool pet = m_objectClass == kPetClass;
        float bias = 0;
        if (IsPlayerJob(job)) {
            const bool preferred = neighbours.IsPvpMap() ? neighbours.IsMyGuildId(GetGuildId()) : true;
            bias = preferred != swapped ? 100.0f : 400.0f;
        } else if (neighbours.IsNpcJob(job)) {
            bias = swapped ? 100.0f : 200.0f;
        } else if (IsMonsterJob(job)) {
            bias = pet ? 50.0f : swapped ? 200.0f : 400.0f;
        } else if (neighbours.IsHomunOrMerJob(job)) {
            bias = 200.0f;
        }

        auto record = NewPickRecord(box, bias);
        record->id = int32_t(m_id);
        record->job = job;
        if (pet && IsMonsterJob(job))
            record->kind = kPickPet;
        else if (neighbours.IsHomunOrMerJob(job) ||
                 std::find(std::begin(kCompanionKinds), std::end(kCompanionKinds), m_actorKind) !=
                     std::end(kCompanionKinds))
            record->kind = kPickCompanion;
        else
            record->kind = kPickPlain;
        record->tag = m_pickTag;
        WidenPickRecord(*record, MinimumPickSize());
        gameMode->InsertPickRecord(std::move(record));
    }
    SetScreenPos(float(screenX), float(screenY));
}

void CGameActor::CalcMotion()
{
    const CActRes* act = GetActRes();
    const int count = act ? act->GetMotionCount(m_action) : 0;
    if (count <= 0 || m_motionDelay <= 0) return;
    m_motion = int(m_walkDistance * 0.37f * 4.0f / m_motionDelay) % count;
}

int CGameActor::GetAttackMotion()
{
    const CActRes* act = GetActRes();
    if (!act) return 0;
    const int count = act->GetMotionCount(m_action);
    const std::vector<std::string>& names = act->GetEventNames();
    for (int motion = 0; motion < count; ++motion) {
        const int32_t event = act->GetMotion(m_action, motion).eventId;
        if (event >= 0 && size_t(event) < names.size() && names[size_t(event)] == "atk") return motion;
    }
    return count > 1 ? count - 2 : 0;
}

void CGameActor::MakeCorpse()
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return;
    const char* act = GetActName();
    const char* spr = GetSprName();
    gameMode->MakeCorpse(m_position, act ? act : "", spr ? spr : "", m_baseAction, m_motion, m_rotation);
}
