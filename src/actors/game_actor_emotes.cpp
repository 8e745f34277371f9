// The emote states 16..46: a scripted motion range or five motion steps
// each, some with effects.
#include "actors/game_actor.h"
#include "platform/core/project_rand.h"

namespace {

enum Effect { kSparkle = 411, kOldHearts = 445, kOldSmile = 446, kBubble = 449, kNewHearts = 1072 };
constexpr int kAltPoseJob = 4049;
constexpr int kTimed = 1, kLoop = 1, kNoLoop = 0;
// In milliseconds, a little under 28 hours; states 16 and 17 loop for this long.
constexpr uint32_t kForever = 99999999;

bool CoinFlip() { return qv::Rand() % 2 == 1; }

} // namespace

// The state picks the sequence, and a is the action most of them draw from. Speed and base action
// are set at the end, for the known states only.
void CGameActor::EnterEmote(int state, int a)
{
    // R: a range of motions of one action; S: five (action, motion) steps.
    auto R = [&](int first, int last, int holdAction, int holdMotion, uint32_t ms, int loop = kNoLoop) {
        SetMotionSequence(a, first, last, holdAction, holdMotion, kTimed, ms, loop);
    };
    // Each list must hold exactly five pairs: the arrays have five places, fewer pairs would leave
    // some unset, and more would write past the end.
    auto S = [&](std::initializer_list<std::pair<int, int>> steps, uint32_t ms) {
        int actions[5], motions[5], i = 0;
        for (const auto& [action, motion] : steps) {
            actions[i] = action;
            motions[i++] = motion;
        }
        SetMotionSteps(actions, motions, kTimed, ms, kNoLoop);
    };
    // The default speed; a case that needs another sets it before the common call at the end.
    int framesPerStep = 10;
    switch (state) {
    case 16: R(1, 3, 0, 0, kForever, kLoop); break;
    case 17: R(1, 3, a, 1, kForever, kLoop); break;
    case 18: R(0, 0, a, 0, 3000); break;
    case 19:
        S({{a, 0}, {a, 0}, {a, 0}, {a, 1}, {a, 1}}, 3000);
        // The earlier emote effects are taken off first, so entering the state again does not pile
        // up hearts.
        RemoveEffects(kOldSmile);
        RemoveEffects(kOldHearts);
        LaunchEffect(kOldHearts, 0, 0, 0, 0);
        LaunchEffect(kSparkle, 0, 0, 0, 0);
        break;
    // The last step leaves action a for motion 5 of action 8.
    case 20: S({{a, 1}, {a, 1}, {a, 1}, {a, 1}, {8, 5}}, 3000); break;
    case 21: case 22: case 23: case 24: case 25: {
        // Maps the five states to motions: 21 shows 0, 22 shows 2, 23 shows 3, 24 shows 4 and 25
        // shows 1.
        constexpr int kMotion[] = {0, 2, 3, 4, 1};
        const int k = kMotion[state - 21];
        R(k, k, a, k, 2000);
        LaunchEffect(kBubble, 0, 0, 0, 0);
        break;
    }
    case 26:
        framesPerStep = 4;
        // This job takes its steps from other motions of the same action, with the same total
        // time.
        if (GetJob() == kAltPoseJob)
            S({{a, 4}, {a, 5}, {a, 6}, {a, 7}, {a, 2}}, 500);
        else
            S({{a, 2}, {a, 3}, {a, 4}, {a, 4}, {a, 4}}, 500);
        break;
    case 27: R(5, 5, a, 5, 3000); break;
    case 28: S({{a, 0}, {a, 1}, {a, 2}, {a, 3}, {a, 4}}, 1000); break;
    case 30: R(1, 1, a, 1, 2000); break;
    case 31:
        framesPerStep = 5;
        // Uses the fixed action 80 whatever a is, though m_baseAction is still set to a below.
        S({{80, 3}, {80, 5}, {80, 7}, {80, 8}, {80, 2}}, 500);
        break;
    case 32:
        framesPerStep = 5;
        S({{a, 4}, {a, 5}, {a, 6}, {a, 7}, {a, 2}}, 500);
        break;
    case 33: R(2, 2, a, 2, 1000); break;
    case 34: R(3, 3, a, 3, 1000); break;
    case 35: framesPerStep = 6; R(0, 1, a, 1, 500); break;
    case 36: framesPerStep = 6; R(2, 5, a, 5, 1000); break;
    case 37:
        // One of two still motions is picked at random each time the state is entered.
        if (CoinFlip()) R(3, 3, a, 3, 500);
        else R(2, 2, a, 2, 500);
        break;
    case 38:
        framesPerStep = 6;
        if (CoinFlip()) S({{a, 3}, {a, 2}, {a, 1}, {a, 0}, {a, 0}}, 1000);
        else R(0, 3, a, 3, 1000);
        break;
    case 39: framesPerStep = 6; R(4, 5, a, 5, 500); break;
    case 40: framesPerStep = 6; R(0, 2, a, 2, 500); break;
    case 41:
        if (CoinFlip()) R(2, 2, a, 2, 500);
        else R(1, 1, a, 1, 500);
        break;
    case 42: R(0, 0, a, 0, 500); break;
    case 43: R(5, 5, a, 5, 500); break;
    case 44: R(4, 4, a, 4, 500); break;
    case 46:
        framesPerStep = 20;
        S({{a, 0}, {a, 0}, {a, 0}, {a, 1}, {a, 1}}, 3000);
        RemoveEffects(kOldSmile);
        RemoveEffects(kNewHearts);
        LaunchEffect(kNewHearts, 0, 0, 0, 0);
        LaunchEffect(kSparkle, 0, 0, 0, 0);
        break;
    default:
        // Returning here leaves the speed, the base action and the current sequence as they were.
        return;  // 29 plays no sequence
    }
    SetFramesPerStep(framesPerStep);
    // The sequence shows its own action; the facing is counted from it.
    m_baseAction = a;
}
