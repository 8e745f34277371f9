// Motion playback of a render object: the motion counted from elapsed time
// (looping or played once), the scripted range and step sequences, and the
// sound events of the motions passed.
#include <string>

#include "actors/actor_neighbours.h"
#include "actors/render_object.h"
#include "data/tables/sprite_data_info_mgr.h"
#include "files/formats/act_res.h"

namespace {
// The act file drawn while an actor is in state 45, whatever its own.
constexpr const char* kPoseActFile =
    "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\\xbf\xa9\\\xba\xa7\xb8\xae\xba\xf1\xbc\xf3_\xbf\xa9"
    "2.Act";  // 인간족\몸통\여\벨리비숍_여2.Act
constexpr int kPoseState = 45;
// Milliseconds in one animation tick: 240 ms are 10 ticks, which at a motion delay of 2 reach
// motion 5.
constexpr float kTickMs = 24.0f;
} // namespace

CActRes* CRenderObject::MotionActRes() const
{
    if (m_state == kPoseState) return dynamic_cast<CActRes*>(shell::Need<IActorNeighbours>().GetRes(kPoseActFile));
    return m_actRes;
}

void CRenderObject::ProcessMotion()
{
    const int direction = GetDirection(m_rotation);
    m_action = direction + m_baseAction;
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    // The unsigned difference stays right when the millisecond clock wraps past zero.
    const float ticks = float(uint32_t(now - m_motionStartTime)) / kTickMs;
    const CActRes* act = MotionActRes();
    if (!act) return;
    // Steps win over a range, and either one keeps the play mode from running until its flag is
    // cleared.
    if (m_motionSeq.stepsOn) {
        ProcessSteps(direction, now);
    } else if (m_motionSeq.rangeOn) {
        ProcessRange(direction, now);
    } else {
        ProcessPlayMode(*act, ticks);
    }
}

// Shows one (action, motion) pair per call and then advances, so a step reached in this call is
// seen in the next one. Once finished, the fifth pair stays.
void CRenderObject::ProcessSteps(int direction, uint32_t now)
{
    MOTION_SEQUENCE& seq = m_motionSeq;
    seq.action = seq.stepAction[seq.first];
    seq.motion = seq.stepMotion[seq.first];
    if (seq.finished) {
        m_baseAction = seq.stepAction[4];
        m_action = direction + seq.stepAction[4];
        m_motion = seq.stepMotion[4];
        if (seq.endTime == 0) {
            seq.stepsOn = 0;
            m_playMode = 1;
        }
    } else {
        m_baseAction = seq.action;
        m_action = direction + seq.action;
        m_motion = seq.motion;
    }
    // An untimed sequence stops here: its counter does not move, so it holds the current step.
    if (!seq.timed) return;
    // The signed difference works across a clock wrap. Holding the motion makes ProcessPlayMode
    // keep the last picture instead of computing one from elapsed time.
    if (int32_t(now - seq.endTime) >= 0) {
        seq.stepsOn = 0;
        seq.endTime = 0;
        m_playMode = 1;
        m_holdMotion = 1;
    }
    // The counter starts at 1, so with 10 frames per step the first step is shown for ten calls
    // and the second from the eleventh. A zero framesPerStep skips the modulo and never advances.
    if (!seq.finished && seq.framesPerStep && seq.frameCount % seq.framesPerStep == 0) ++seq.first;
    if (seq.first > seq.last) {
        if (seq.loop) {
            seq.first = 0;
            ++seq.frameCount;
            return;
        }
        seq.first = seq.last;
        seq.finished = 1;
    }
    ++seq.frameCount;
}

// Works like ProcessSteps on consecutive motions of one action. A looping range with holdAction 0
// swings back instead of jumping: holdMotion is then no motion but the flag for the way down.
// Range 2 to 5 shows 2, 3, 4, 5, 3, 2, 3 and so on.
void CRenderObject::ProcessRange(int direction, uint32_t now)
{
    MOTION_SEQUENCE& seq = m_motionSeq;
    if (seq.finished) {
        m_baseAction = seq.holdAction;
        m_action = direction + seq.holdAction;
        m_motion = seq.holdMotion;
        if (seq.endTime == 0) {
            seq.rangeOn = 0;
            m_playMode = 1;
        }
    } else {
        m_baseAction = seq.action;
        m_action = direction + seq.action;
        m_motion = seq.motion;
    }
    if (!seq.timed) return;
    if (int32_t(now - seq.endTime) >= 0) {
        seq.rangeOn = 0;
        seq.endTime = 0;
        m_playMode = 1;
        m_holdMotion = 1;
    }
    if (!seq.finished && seq.framesPerStep && seq.frameCount % seq.framesPerStep == 0) {
        if (seq.loop && seq.holdAction == 0 && seq.holdMotion != 0) {
            --seq.motion;
            seq.holdMotion = 0;
        } else {
            ++seq.motion;
        }
    }
    if (seq.motion > seq.last) {
        if (seq.loop) {
            if (seq.holdAction == 0) {
                // Reached with motion one past last. The motion after first is shown next, and the
                // flag makes the following advance step down to first.
                seq.motion = uint8_t(seq.first + 1);
                seq.holdMotion = 1;
            } else {
                seq.motion = seq.first;
            }
            ++seq.frameCount;
            return;
        }
        seq.finished = 1;
        seq.motion = seq.last;
    }
    ++seq.frameCount;
}

void CRenderObject::ProcessPlayMode(const CActRes& act, float ticks)
{
    // A held motion is only clamped to the current action. The lower bound comes second, so an
    // action without motions gives 0, not -1.
    if (m_holdMotion || m_freezeMotion) {
        const int count = act.GetMotionCount(m_action);
        if (m_motion > count - 1) m_motion = count - 1;
        if (m_motion < 0) m_motion = 0;
        return;
    }
    if (m_playMode == 0) {
        const int n = act.GetMotionCount(m_action);
        m_motion = int(ticks / m_motionDelay) % n;
    } else if (m_playMode == 1) {
        // Played once: with 8 motions and a delay of 4, 36 ticks give t = 9 and 1.125 passes, so
        // motion 7 stays. The hold flag waits until m_holdPasses passes are over.
        const int n = OnceMotionCount(act.GetFileName(), m_action, act.GetMotionCount(m_action));
        const float t = ticks / m_motionDelay;
        m_motion = int(t) % n;
        const float passes = t / float(n);
        if (passes >= 1.0f) {
            m_motion = n - 1;
            if (passes >= m_holdPasses) m_holdMotion = 1;
        }
    }
}

void CRenderObject::SetMotionSequence(int action, int first, int last, int holdAction, int holdMotion, int timed,
                                      uint32_t durationMs, int loop)
{
    MOTION_SEQUENCE& seq = m_motionSeq;
    seq.action = uint8_t(action);
    seq.motion = seq.first = uint8_t(first);
    seq.last = uint8_t(last);
    seq.holdAction = uint8_t(holdAction);
    seq.holdMotion = uint8_t(holdMotion);
    seq.loop = loop;
    seq.timed = timed;
    seq.finished = 0;
    seq.rangeOn = 1;
    seq.stepsOn = 0;
    seq.frameCount = 1;
    seq.endTime = timed ? shell::Need<IActorNeighbours>().NowMs() + durationMs : 0;
}

void CRenderObject::SetMotionSteps(const int actions[5], const int motions[5], int timed, uint32_t durationMs,
                                   int loop)
{
    MOTION_SEQUENCE& seq = m_motionSeq;
    for (int i = 0; i < 5; ++i) {
        seq.stepAction[i] = uint8_t(actions[i]);
        seq.stepMotion[i] = uint8_t(motions[i]);
    }
    seq.action = seq.stepAction[0];
    seq.motion = seq.stepMotion[0];
    seq.first = 0;
    seq.last = 4;
    seq.loop = loop;
    seq.timed = timed;
    seq.finished = 0;
    seq.stepsOn = 1;
    seq.rangeOn = 0;
    seq.frameCount = 1;
    seq.endTime = timed ? shell::Need<IActorNeighbours>().NowMs() + durationMs : 0;
}

// Moves only the end: an untimed sequence returns before its expiry test and does not end by this.
void CRenderObject::SetSequenceEndTime(uint32_t ms) { m_motionSeq.endTime = shell::Need<IActorNeighbours>().NowMs() + ms; }

void CRenderObject::PlayMotionSounds()
{
    if (m_motion == m_soundMotion && m_baseAction == m_soundAction) return;
    // A new action counts from motion 0, whose own event is passed over at the start since the
    // walk begins at s + 1.
    if (m_baseAction != m_soundAction) m_soundMotion = 0;
    const CActRes* act = m_actRes;
    std::vector<int> visited;
    int s = m_soundMotion;
    const int m = m_motion;
    if (act && s < m) {
        for (int i = s + 1; i <= m; ++i) visited.push_back(i);
    } else if (act && m < s) {
        // The motion wrapped round: from 5 to 1 of 8 it visits 6, 7, 0 and 1. The clamp covers an
        // action with fewer motions than the last one heard.
        const int count = act->GetMotionCount(m_action);
        if (s > count - 1) s = count - 1;
        for (int i = s + 1; i < count; ++i) visited.push_back(i);
        for (int i = 0; i <= m; ++i) visited.push_back(i);
    }
    IActorNeighbours& neighbours = shell::Need<IActorNeighbours>();
    for (int motion : visited) {
        const int32_t event = act->GetMotion(m_action, motion).eventId;
        if (event == -1) continue;
        const std::vector<std::string>& names = act->GetEventNames();
        const std::string name = event >= 0 && size_t(event) < names.size() ? names[size_t(event)] : std::string();
        if (name.find(".wav") == std::string::npos) continue;
        float player[3] = {};
        neighbours.GetPlayerPosition(player);
        neighbours.PlayWave(name, m_position[0] - player[0], 0.0f, m_position[2] - player[2], 250.0f, 40.0f, 1.0f);
    }
    m_soundMotion = m_motion;
    m_soundAction = m_baseAction;
}

// A table count of at least 1 replaces the file's own; without a table, or with a lower count, the
// file's count is used.
int OnceMotionCount(const std::string& actName, int action, int actFileCount)
{
    const CSpriteDataInfoMgr* counts = CSpriteDataInfoMgr::GetInstance();
    const int count = counts ? counts->GetMotionCount(actName, action) : 0;
    return count >= 1 ? count : actFileCount;
}
