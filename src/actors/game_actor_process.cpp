// One fixed step of an actor's state: walking its path, sliding after a
// hit, casting, standing (with the user's pet's talk), dying and fading
// out; and the path search that lets a late actor catch up.
#include <algorithm>
#include <cmath>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "game/mode_messages.h"
#include "platform/core/project_rand.h"
#include "world/path/path_finder.h"

namespace {

enum State {
    kStand = 0, kWalk = 1, kAttack = 2, kDead = 3, kHit = 4, kState5 = 5, kState7 = 7, kState8 = 8, kState9 = 9,
    kState10 = 10, kState12 = 12, kCast = 13, kFirstEmote = 16, kLastEmote = 44, kPose = 45,
};
constexpr int kCloseProgressBar = 83;
constexpr int kPetClass = 100;
constexpr int kFirstPetJob = 1000, kLastPetJob = 3998;
constexpr uint32_t kPetTalkPauseMs = 3000;
constexpr int kPetTalkChance = 25;   // in 100
constexpr int kPetStandEvent = 4;
constexpr uint32_t kHitSlideMs = 200;
constexpr int kFaceTargetTicks = 34;
constexpr int kFirstCorpseJob = 31, kLastCorpseJob = 3999;
constexpr int kCorpseKind = 9;
constexpr int kPoseAction = 96;
constexpr uint32_t kPoseMs = 3000;
constexpr uint32_t kFadeMs = 510;
constexpr uint32_t kFullAlphaMs = 512;

// Time a is at or after time b on the wrapping millisecond clocks.
bool NotBefore(uint32_t a, uint32_t b) { return int32_t(a - b) >= 0; }

uint8_t FadeAlpha(uint32_t remaining) { return remaining < kFullAlphaMs ? uint8_t(remaining / 2) : 255; }

} // namespace

bool CGameActor::ProcessState()
{
    const uint32_t ms = shell::Need<IActorNeighbours>().NowMs();
    if (m_freezeEndTime && int32_t(ms - m_freezeEndTime) > 0) {
        m_freezeMotion = 0;
        m_freezeEndTime = 0;
    }
    if (!UpdateFadeOut()) return false;

    const uint32_t now = shell::Need<IGameActorNeighbours>().GetServerTime();
    const float oldX = m_position[0], oldZ = m_position[2];
    switch (m_state) {
    case kStand: ProcessStand(); break;
    case kWalk: ProcessWalk(now); break;
    case kDead:
        if (!ProcessDead()) return false;
        break;
    case kHit: ProcessHit(); break;
    case kState5:
    case kState7:
    case kPose:
        m_castStarted = 0;
        [[fallthrough]];
    case kAttack:
    case kState9:
    case kState12:
        ProcessMotion();
        if (m_holdMotion) SetState(kStand, 1);
        break;
    case kState8:
        m_castStarted = 0;
        ProcessMotion();
        if (m_targetId && int(GetMotionTicks()) % kFaceTargetTicks == 0) FaceTarget();
        break;
    case kState10:
        m_castStarted = 0;
        ProcessMotion();
        break;
    case kCast: ProcessCast(); break;
    default:
        if (m_state >= kFirstEmote && m_state <= kLastEmote) {
            m_castStarted = 0;
            ProcessMotion();
        }
        break;
    }

    m_lastProcessTime = shell::Need<IActorNeighbours>().NowMs();
    m_lastServerTime = now;
    if (m_position[0] != oldX || m_position[2] != oldZ)
        if (IActorGameMode* gameMode = ActorGameMode())
            m_position[1] = gameMode->GetGroundHeight(m_position[0], m_position[2]);
    return true;
}

// The next cell of the path and when the actor arrives there; the actor
// moves toward it by the share of the remaining time that has passed. A
// path of fewer than two cells has no next cell: the walk ends where the
// actor stands.
void CGameActor::ProcessWalk(uint32_t now)
{
    uint32_t arrival = now;
    float cellX = 0, cellY = 0;
    const int32_t step = m_path.GetNextCell(now, arrival, cellX, cellY);
    m_pathStep = step;
    float wx = m_position[0], wz = m_position[2];
    IActorGameMode* gameMode = ActorGameMode();
    const bool hasNextCell = m_path.m_steps.size() >= 2 && m_path.m_steps[0].time != 0;
    if (gameMode && hasNextCell)
        gameMode->CellToWorld(int32_t(cellX), int32_t(cellY), wx, wz);

    const float oldX = m_position[0], oldZ = m_position[2];
    const int64_t remaining = std::max<int64_t>(int32_t(arrival - m_lastServerTime), 0);
    const int64_t elapsed = std::max<int64_t>(int32_t(now - m_lastServerTime), 0);
    if (remaining > 0 && elapsed > 0) {
        const float share = float(elapsed) / float(remaining);
        m_position[0] += (wx - m_position[0]) * share;
        m_position[2] += (wz - m_position[2]) * share;
    }
    const bool moved = m_position[0] != oldX || m_position[2] != oldZ;
    if (!m_slideMove && moved) {
        m_rotation = AngleToPoint(oldX, oldZ, m_position[0], m_position[2]);
        m_action = GetDirection(m_rotation) + m_baseAction;
    }
    const float dx = m_position[0] - oldX, dz = m_position[2] - oldZ;
    m_walkDistance += std::sqrt(dx * dx + dz * dz);
    if (!m_slideMove) CalcMotion();

    if (step != -1 || !NotBefore(now, arrival)) return;
    m_position[0] = wx;
    m_position[2] = wz;
    SetState(kStand, 1);
    m_slideMove = 0;
    m_freezeMotion = 0;
    if (m_poseAfterMove) {
        m_poseAfterMove = 0;
        SetMotionSequence(kPoseAction, 2, 2, kPoseAction, 2, 1, kPoseMs, 0);
    }
    if (gameMode) gameMode->ResetFollowTimers();
}

void CGameActor::ProcessStand()
{
    if (m_playMode == 1 && m_holdMotion) {
        SetState(kStand, 1);
    } else {
        const int job = GetJob();
        const uint32_t ms = shell::Need<IActorNeighbours>().NowMs();
        IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
        const bool myPet = job >= kFirstPetJob && job <= kLastPetJob && m_objectClass == kPetClass &&
                           neighbours.IsMyPetId(int32_t(m_id));
        if (myPet && m_petTalkTime && uint32_t(ms - m_petTalkTime) > kPetTalkPauseMs) {
            if (qv::Rand() % 100 < kPetTalkChance)
                if (IActorGameMode* gameMode = ActorGameMode()) {
                    gameMode->SendMsg(mode_msg::kPetAction, neighbours.GetPetTalkId(job, kPetStandEvent), 0, 0);
                    gameMode->SendMsg(mode_msg::kPetAction, neighbours.GetPetEmotion(kPetStandEvent), 0, 0);
                }
            m_petTalkTime = 0;
        }
    }
    ProcessMotion();
}

// Slides toward the knock-back point within 200 ms of the hit's start. A
// step that began before the hit moves no further than the point itself.
void CGameActor::ProcessHit()
{
    m_castStarted = 0;
    ProcessMotion();
    const uint32_t ms = shell::Need<IActorNeighbours>().NowMs();
    const float sx = m_position[0], sz = m_position[2];
    const uint32_t left = m_motionStartTime + kHitSlideMs - ms;
    const int64_t elapsed = std::max<int64_t>(int32_t(ms - m_lastProcessTime), 0);
    if (left != 0) {
        const float share = std::min(float(elapsed) / float(left), 1.0f);
        m_position[0] = sx + (m_knockX - sx) * share;
        m_position[2] = sz + (m_knockZ - sz) * share;
    }
    if (m_holdMotion) {
        m_position[0] = m_knockX;
        m_position[2] = m_knockZ;
        SetState(kStand, 1);
    }
}

void CGameActor::ProcessCast()
{
    if (!m_castStarted) {
        m_castStarted = 1;
        const int job = GetJob();
        int action = 16;
        if (IsPlayerJob(job)) action = shell::Need<IGameActorNeighbours>().IsAttack2Motion(job, m_sex, GetWeapon()) ? 88 : 80;
        SetAction(action, 4, 1);
        m_freezeMotion = 1;
    }
    if (NotBefore(shell::Need<IActorNeighbours>().NowMs(), m_progressEndTime)) {
        m_castStarted = 0;
        m_freezeMotion = 0;
        SetState(kStand, 1);
        SendMsg(this, kCloseProgressBar);
    }
    ProcessMotion();
}

// A dead monster-like actor leaves its corpse and goes once its death has
// played and every queued hit has been shown.
bool CGameActor::ProcessDead()
{
    m_motionSeq.rangeOn = m_motionSeq.stepsOn = 0;
    m_freezeMotion = 0;
    m_castStarted = 0;
    ProcessMotion();
    if (!m_holdMotion || !m_delayedMsgs.empty()) return true;
    UnregisterCellPos();
    const int job = GetJob();
    if ((job >= kFirstCorpseJob && job <= kLastCorpseJob) || m_actorKind == kCorpseKind ||
        shell::Need<IGameActorNeighbours>().IsHomunOrMerJob(job)) {
        MakeCorpse();
        return false;
    }
    return true;
}

bool CGameActor::FindPath(int32_t startX, int32_t startY, int32_t subX, int32_t subY, int32_t goalX, int32_t goalY,
                          int32_t msPerCell)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return false;
    // A replay played faster walks its actors faster by its speed: a walk
    // takes the same stretch of the recording at every speed.
    float scale = 1.0f;
    if (shell::Need<IActorNeighbours>().GetReplayTimeScale(scale)) msPerCell = int32_t(float(msPerCell) * scale);
    CPathFinder& finder = gameMode->GetPathFinder();
    bool found = finder.FindPath(m_pathStartTime, startX, startY, subX, subY, goalX, goalY, msPerCell, m_path);
    const uint32_t serverNow = shell::Need<IGameActorNeighbours>().GetServerTime();
    if (found && NotBefore(serverNow, m_path.GetEndTime())) {
        m_pathStartTime = serverNow;
        // In 64 bits: the speed comes from packets.
        const int32_t faster = int32_t(int64_t(msPerCell) * 10 / 13);
        found = finder.FindPath(m_pathStartTime, startX, startY, subX, subY, goalX, goalY, faster, m_path);
    }
    return found;
}

void CGameActor::StartFadeOut()
{
    SetId(uint32_t(-1));
    m_auraShown = 0;
    m_shadowVisible = 0;
    m_fadeEndTime = shell::Need<IActorNeighbours>().NowMs() + kFadeMs;
    if (m_fadeEndTime == 0) m_fadeEndTime = 1;
}

bool CGameActor::UpdateFadeOut()
{
    if (!m_fadeEndTime) return true;
    const uint32_t ms = shell::Need<IActorNeighbours>().NowMs();
    if (int32_t(ms - m_fadeEndTime) > 0) return false;
    SetColor(FadeAlpha(m_fadeEndTime - ms), -1, -1, -1);
    return true;
}
