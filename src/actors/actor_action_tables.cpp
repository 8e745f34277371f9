/*
 * Keeps skill and job data in constant arrays and answers lookups by scanning them in order. A
 * skill id goes through FindComboRow or FindCellRow to the first row that lists it, and the caller
 * gets a pointer into static data, valid for the whole run, or null. The set tests are independent
 * of each other, so one skill may stand in several: 2328 is in three. SkillHitEffect lets the last
 * matching range win, while AltJobBase stops at its first match.
 */
#include "actors/actor_action_tables.h"

#include <algorithm>
#include <iterator>

namespace actor_actions {

namespace {

constexpr uint32_t T = kActorTiming;
// Effect entries that a row leaves out are zero-initialised to this same value, so a short list
// needs no further padding.
constexpr ComboEffect kNone{0, On::Self};

// The sounds' names are CP949 bytes in the data.
constexpr const char* kSound273 = "effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav";  // "mon_맹룡과강"
// A hex escape swallows every hex digit after it. The dot ends the last one here; a name going on
// with a digit or a letter from a to f would need the literal split at that point.
constexpr const char* kSound370 = "effect\\\xb8\xcd\xc8\xa3\xb0\xe6\xc6\xc4\xbb\xea.wav";  // "맹호경파산"

// The first match wins, so a skill listed in two rows would reach only the upper one. Rows with
// posed false fill the pose columns with zeros. In the row of 2328, effect 888 is both launched
// and named in the unless column, so a repeat while it still runs brings neither sound nor
// effects.
const ComboRow kCombos[] = {
    // skills          steps posed  action first last hold-a hold-m timed duration loop  after  shakes sound unless effects
    {{263}, 4, true, 88, 0, 7, 88, 7, 1, T, 0, false, false, nullptr, 0, {kNone}},
    {{266, 267, 2518}, 10, true, 96, 3, 4, 96, 4, 1, 1100, 0, false, false, nullptr, 0, {kNone}},
    {{271}, 4, true, 88, 0, 7, 88, 7, 1, 3500, 0, true, false, nullptr, 0, {kNone}},
    {{2564}, 4, true, 88, 0, 7, 88, 7, 1, 3500, 0, false, false, nullptr, 0, {kNone}},
    {{272}, 0, true, 96, 5, 5, 96, 5, 1, T, 0, false, false, nullptr, 0,
     {{262, On::Target}, {263, On::Self}, {273, On::Target}}},
    {{273}, 6, true, 96, 1, 2, 96, 2, 1, T, 0, false, true, kSound273, 0, {{263, On::Self}, {330, On::Self}}},
    {{370}, 0, true, 96, 3, 4, 96, 4, 1, 1, 0, false, true, kSound370, 0, {{376, On::Target}}},
    {{371}, 6, true, 96, 4, 4, 96, 4, 1, T, 0, false, true, nullptr, 0, {{377, On::Self}, {263, On::Self}}},
    {{372}, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, false, false, nullptr, 0,
     {{263, On::Self}, {512, On::SelfAimedAtTarget}}},
    {{2326}, 6, true, 96, 4, 4, 96, 4, 1, T, 0, false, false, nullptr, 0, {kNone}},
    {{2327, 2330}, 6, true, 96, 5, 5, 96, 5, 1, T, 0, false, false, nullptr, 0, {kNone}},
    {{2328}, 6, true, 96, 1, 2, 96, 2, 1, T, 0, false, true, "effect\\ZT_FUTRUTOMIGO.wav", 888,
     {{886, On::Self}, {888, On::Self}}},
    {{2329}, 6, true, 96, 3, 3, 96, 3, 1, T, 0, false, true, "effect\\ZT_ZOPELTASTOSL.wav", 0,
     {{886, On::Self}, {887, On::Self}}},
    {{2332}, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, false, false, nullptr, 0,
     {{549, On::Target}, {550, On::Target}, {891, On::SelfAimedAtTarget}}},
    {{2559}, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, false, false, nullptr, 0, {{262, On::Target}, {273, On::Target}}},
};

constexpr CellStep At(int effect) { return {CellOp::AtPoint, effect, 0, 0}; }
// Suits operations without alternative ids; the AtPointByLevel and AtPointReducible rows spell out
// all four fields instead.
constexpr CellStep Step(CellOp op, int effect) { return {op, effect, 0, 0}; }
// Fills the steps of a sound-only row, whose step count of 0 says that there is nothing to run.
constexpr CellStep kNoStep{CellOp::AtPoint, 0, 0, 0};

// The count after the steps must be kept equal to the steps written, since entries left out become
// zeros, which read as AtPoint with effect 0. For example, 737 counts 3: effect 885 once and 377
// twice. In the row of 478, level 5 takes 497, level 8 takes 498 and level 10 takes 499.
const CellRow kCells[] = {
    {{21}, {At(30)}, 1, nullptr, {}},
    {{25}, {At(141)}, 1, nullptr, {}},
    {{69, 694}, {At(91)}, 1, nullptr, {}},
    {{70}, {At(83)}, 1, nullptr, {}},
    {{79}, {At(113)}, 1, nullptr, {}},
    {{83}, {At(92)}, 1, nullptr, {}},
    {{85}, {At(90)}, 1, nullptr, {}},
    {{87}, {At(74)}, 1, nullptr, {}},
    {{89, 723}, {{CellOp::AtPointReducible, 89, 708, 0}}, 1, nullptr, {}},
    {{91}, {At(142)}, 1, nullptr, {}},
    {{92}, {At(95)}, 1, nullptr, {}},
    {{110, 733, 5006}, {At(102)}, 1, nullptr, {}},
    {{111, 459}, {At(98)}, 1, nullptr, {}},
    {{115}, {At(69)}, 1, nullptr, {}},
    {{130}, {At(119), Step(CellOp::JobEffectAim, 0)}, 2, nullptr, {}},
    {{140}, {At(124)}, 1, nullptr, {}},
    {{285}, {At(225)}, 1, nullptr, {}},
    {{286}, {At(236)}, 1, nullptr, {}},
    {{287}, {At(237)}, 1, nullptr, {}},
    {{288}, {At(238)}, 1, nullptr, {}},
    {{478}, {{CellOp::AtPointByLevel, 497, 498, 499}}, 1, "assulter_attack.wav", {0, -150, 0}},
    {{483}, {At(223)}, 1, "effect\\EF_FireWall.wav", {}},
    {{484}, {kNoStep}, 0, "effect\\wizard_earthspike.wav", {}},
    {{491}, {Step(CellOp::OnActor, 58)}, 1, nullptr, {}},
    // "그라운드" and "수둔" in CP949.
    {{521}, {kNoStep}, 0, "effect\\\xb1\xd7\xb6\xf3\xbf\xee\xb5\xe5.wav", {}},
    {{538}, {kNoStep}, 0, "effect\\\xbc\xf6\xb5\xd0.wav", {}},
    {{710}, {Step(CellOp::OnActor, 135)}, 1, "effect\\ef_rimelancer.wav", {}},
    {{717}, {Step(CellOp::OnActor, 1032)}, 1, nullptr, {}},
    {{737, 2321},
     {At(885), At(377), At(377)},
     3,
     "effect\\XV_TIPANITTANZE.wav",
     {}},
    {{2260}, {Step(CellOp::OnActorAimed, 791)}, 1, nullptr, {}},
    {{2447}, {Step(CellOp::ScatterOnActor, 928)}, 1, "effect\\qx_kizestinu.wav", {}},
    {{2571}, {Step(CellOp::NewStyle, 1062)}, 1, "effect\\JQ_BIKEBA_DU_TUL.wav", {}},
};

template <typename Row>
const Row* FindBySkill(std::span<const Row> rows, int skillId)
{
    auto found = std::find_if(rows.begin(), rows.end(), [skillId](const Row& row) {
        // Zero is refused first because rows pad their skills with it; otherwise skill 0 would
        // match the very first row.
        return skillId != 0 && std::find(std::begin(row.skills), std::end(row.skills), skillId) != std::end(row.skills);
    });
    // The address is that of the array element behind the span, so it outlives the span passed in.
    return found == rows.end() ? nullptr : &*found;
}

// The size is deduced from the array, so a set can grow without a count to update. The sets hold
// no padding, so 0 is simply not found.
template <size_t N>
bool In(const int (&set)[N], int value)
{
    return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

// The sets overlap on purpose of the data: 413 and 2332 also stand in kFollowUpSkills, and
// changing one set leaves the other's answer as it was.
constexpr int kHitlessPlain[] = {11, 47, 273, 413, 732, 2258, 2284, 2328, 2329, 2332, 2337, 2476, 3006, 3007};
constexpr int kStatelessUse[] = {143, 263, 271, 272, 273, 371, 2326, 2328, 2329};
constexpr int kFollowUpSkills[] = {413, 415, 417, 419, 421, 2332, 2336, 2342};
constexpr int kSummedFirstHit[] = {273, 371, 2218, 2219, 2220, 2221, 2328, 2329, 2330};

// Both ends belong to the range, so a row for a single skill repeats its id.
struct HitEffectRow {
    int first, last, effect;
};
// Later rows win over earlier ones.
constexpr HitEffectRow kHitEffects[] = {
    {411, 472, -1}, {493, 1 << 30, -1}, {7, 7, 49}, {17, 17, 49}, {19, 19, 49}, {14, 15, 51}, {20, 20, 52},
    {56, 59, -1}, {129, 129, -1}, {184, 189, -1}, {347, 347, -1}, {398, 398, -1}, {654, 654, -1},
    {90, 91, 147}, {136, 136, 0}, {2022, 2022, 0}, {190, 190, 180}, {467, 468, 549},
};
constexpr int kDamageHitSkill = 54, kDamageHitEffect = 152;

struct AltJob {
    int16_t alt, base;
};
// No base appears as an alternative id in another row, so one lookup reaches the final answer.
constexpr AltJob kAltJobs[] = {
    {4114, 25}, {4115, 24}, {4116, 1}, {4117, 4049}, {4118, 4011}, {4119, 5}, {4120, 4078}, {4121, 4019},
    {4122, 3}, {4123, 4047}, {4124, 0}, {4125, 15}, {4126, 4}, {4127, 4070}, {4128, 23}, {4129, 4057},
    {4130, 2}, {4131, 16}, {4132, 4067}, {4133, 4055}, {4134, 9}, {4135, 4017}, {4136, 4010}, {4137, 18},
    {4138, 10}, {4139, 4016}, {4140, 4059}, {4141, 6}, {4142, 17}, {4143, 4072}, {4144, 4018}, {4145, 12},
    {4146, 4013}, {4147, 20}, {4148, 4068}, {4149, 19}, {4150, 4012}, {4151, 4069}, {4152, 4021},
    {4153, 4020}, {4154, 11}, {4155, 4046}, {4156, 8}, {4157, 4009}, {4158, 4023}, {4159, 4024},
    {4160, 4025}, {4161, 4026}, {4162, 4027}, {4163, 4028}, {4164, 4034}, {4165, 4035}, {4166, 4038},
    {4167, 4039}, {4168, 4040}, {4169, 4041}, {4170, 4042}, {4171, 4043}, {4172, 4045}, {4173, 4097},
    {4174, 4099}, {4175, 4101}, {4176, 4103}, {4177, 4104}, {4178, 4105}, {4179, 4106}, {4180, 4107},
    {4181, 4029}, {4182, 4108}, {4183, 4001}, {4184, 4002}, {4185, 4003}, {4186, 4004}, {4187, 4005},
    {4188, 4006}, {4189, 4007}, {4192, 4190}, {4193, 4191}, {4194, 4031}, {4195, 4032}, {4196, 4033},
    {4197, 4058}, {4198, 4056}, {4199, 7}, {4200, 4008}, {4201, 4066}, {4202, 4054}, {4203, 14},
    {4204, 4015}, {4205, 4100}, {4206, 4098}, {4207, 4030}, {4208, 4102}, {4209, 4096}, {4210, 4037},
    {4213, 4211}, {4214, 4212}, {4216, 4215},
};
// Stops the build when a pair is lost or added without adjusting the count. It does not notice a
// repeated id, where the earlier pair would win.
static_assert(std::size(kAltJobs) == 98);

} // namespace

std::span<const ComboRow> ComboRows() { return kCombos; }
const ComboRow* FindComboRow(int skillId) { return FindBySkill(ComboRows(), skillId); }
std::span<const CellRow> CellRows() { return kCells; }
const CellRow* FindCellRow(int skillId) { return FindBySkill(CellRows(), skillId); }

bool IsHitlessPlainSkill(int skillId) { return In(kHitlessPlain, skillId); }
bool KeepsStateOnUse(int skillId) { return In(kStatelessUse, skillId); }
bool IsFollowUpSkill(int skillId) { return In(kFollowUpSkills, skillId); }
bool IsSummedFirstHitSkill(int skillId) { return In(kSummedFirstHit, skillId); }

int SkillHitEffect(int skillId, int damage)
{
    // Decided before the table because it depends on the damage: 0 gives effect 0, any other value
    // gives 152.
    if (skillId == kDamageHitSkill) return damage != 0 ? kDamageHitEffect : 0;
    int effect = 0;
    // Must not stop at the first match. Skill 467 gets -1 from the range 411 to 472, then 549 from
    // 467 to 468, while 470 keeps -1. Skill 2022 returns to 0 after the wide range from 493.
    for (const HitEffectRow& row : kHitEffects)
        if (skillId >= row.first && skillId <= row.last) effect = row.effect;
    return effect;
}

int AltJobBase(int job)
{
    for (const AltJob& pair : kAltJobs)
        if (pair.alt == job) return pair.base;
    // A miss cannot be 0, because 0 is a real base: 4124 maps to it.
    return -1;
}

} // namespace actor_actions
