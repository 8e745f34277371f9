#pragma once
// The client's built-in skill effect rows (skill_effect_rows.cpp), read by
// the session's skill effect lookups when the skill-effect script has
// nothing for a skill.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace skill_effect_rows {

// A value the row leaves as the lookup already holds it.
constexpr int kKept = INT_MIN;

struct SkillIdRange {
    int first, last;
};
// Skills first..last give `value`.
struct SkillValueRow {
    int first, last, value;
};
// Skills first..last show `effect` with `motion` (either may be kKept).
struct SkillLookRow {
    int first, last, effect, motion;
};

extern const SkillValueRow kFollowUp[];
extern const size_t kFollowUpCount;
extern const SkillValueRow kHit[];
extern const size_t kHitCount;
extern const SkillLookRow kBegin[];
extern const size_t kBeginCount;
extern const SkillLookRow kCast[];
extern const size_t kCastCount;
// The skills the built-in launcher has a case for.
extern const SkillIdRange kLauncherSkills[];
extern const size_t kLauncherSkillCount;

// One step of the built-in launcher (skill_launch_rows.cpp).
enum class LaunchStepKind : uint8_t {
    OnTarget,      // classic effect `effect` on the target
    OnUser,        // ... on the user
    OnPlayer,      // ... on the world's player actor
    Level,         // the skill level to the effect just launched
    AimAtTarget,   // the target's position to the effect just launched
    AimAtUser,     // the user's position to the effect just launched
    ToTarget,      // `effect` from the user toward the target; `wave` when launched
    AtTarget,      // `effect` at the target's position for `frames`
    AtUser,        // ... at the user's position
    Wave,          // play `wave`
    Shake,         // the screen shakes
    UnlessOnUser,  // the next step is skipped when the user carries `effect`
    ArrowRing,     // an arrow to the target, then one to each cell around it
};
struct LaunchStep {
    LaunchStepKind kind;
    int effect = -1;
    int frames = 0;
    const char* wave = nullptr;  // a file name under "effect\"
};
struct LaunchRow {
    int skill;
    const LaunchStep* steps;
    size_t count;
};
extern const LaunchRow kLaunchRows[];
extern const size_t kLaunchRowCount;

}  // namespace skill_effect_rows
