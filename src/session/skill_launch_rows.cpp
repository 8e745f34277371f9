// The built-in launcher's steps for the skills it plays itself. A skill of
// the launcher's list without a row here is reported once as not built yet
// (session_skill_effects.cpp).
#include "session/session_cp949_texts.h"
#include "session/skill_effect_rows.h"

namespace skill_effect_rows {

namespace {

using K = LaunchStepKind;

// Steps run in the order written: Level hands the skill level to the effect launched just before
// it, so it must follow that launch.
constexpr LaunchStep k14[] = {{K::OnTarget, 26}, {K::Level}};
constexpr LaunchStep k15[] = {{K::OnUser, 27}, {K::AimAtTarget}};
constexpr LaunchStep k21[] = {{K::OnTarget, 30}};
constexpr LaunchStep k47[] = {{K::ArrowRing}};
constexpr LaunchStep k56[] = {{K::OnUser, 148}, {K::Level}, {K::AimAtUser}};
// Each aim belongs to the launch before it: effect 80 gets the target's position and effect 151
// the user's.
constexpr LaunchStep k59[] = {{K::OnUser, 80}, {K::AimAtTarget}, {K::OnUser, 151}, {K::AimAtUser}};
constexpr LaunchStep k152[] = {{K::ToTarget, 308}};
constexpr LaunchStep k219[] = {{K::OnPlayer, 227}, {K::AimAtUser}};
// The -1 and 0 repeat the defaults of effect and frames, only to reach the wave, which is the
// fourth member.
constexpr LaunchStep k271[] = {{K::Shake}, {K::Wave, -1, 0, kSkillWaveUse271}, {K::OnTarget, 266}};
constexpr LaunchStep k490[] = {{K::AtTarget, 537, 100}};
constexpr LaunchStep k523[] = {{K::ToTarget, 613, 0, kSkillWaveThrow}};
constexpr LaunchStep k524[] = {{K::ToTarget, 614, 0, kSkillWaveThrow}};
constexpr LaunchStep k525[] = {{K::ToTarget, 615, 0, kSkillWaveThrow}};
constexpr LaunchStep k526[] = {{K::ToTarget, 616, 0, kSkillWaveThrow}};
constexpr LaunchStep k654[] = {{K::Wave, -1, 0, "EF_FireWall.wav"}};
// Effect 460 is launched only when the user does not carry it yet, so repeated use does not stack
// it.
constexpr LaunchStep k2280[] = {{K::UnlessOnUser, 460}, {K::OnUser, 460}};
constexpr LaunchStep k2323[] = {{K::OnUser, 886}, {K::AtUser, 142, 260}, {K::Wave, -1, 0, "XV_ZUNITSUGOB.wav"}};
constexpr LaunchStep k8413[] = {{K::Wave, -1, 0, "EF_FireWall.wav"}, {K::OnUser, 936}, {K::OnTarget, 956}};

// Builds a row from the skill number: QV_ROW(14) becomes {14, k14, std::size(k14)}, so a step
// array must be named k plus its skill.
#define QV_ROW(id) {id, k##id, std::size(k##id)}

}  // namespace

const LaunchRow kLaunchRows[] = {
    QV_ROW(14),  QV_ROW(15),  QV_ROW(21),  QV_ROW(47),  QV_ROW(56),   QV_ROW(59),   QV_ROW(152),
    QV_ROW(219), QV_ROW(271), QV_ROW(490), QV_ROW(523), QV_ROW(524),  QV_ROW(525),  QV_ROW(526),
    QV_ROW(654), QV_ROW(2280), QV_ROW(2323), QV_ROW(8413),
};
const size_t kLaunchRowCount = std::size(kLaunchRows);

#undef QV_ROW

}  // namespace skill_effect_rows
