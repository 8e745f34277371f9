// Job, actor and companion predicates: fixed id ranges and tables, and thin
// readers of the session and the current world. None changes anything.
#include <iterator>
#include <utility>

#include "data/items/item_tables.h"
#include "session/job_ranges.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "session/session_world.h"

namespace {

// job -> its mounted variant.
constexpr std::pair<int, int> kRiddenJobs[] = {
    {0, 4124},    {1, 4116},    {2, 4130},    {3, 4122},    {4, 4126},    {5, 4119},
    {6, 4141},    {7, 4199},    {8, 4156},    {9, 4134},    {10, 4138},   {11, 4154},
    {12, 4145},   {14, 4203},   {15, 4125},   {16, 4131},   {17, 4142},   {18, 4137},
    {19, 4149},   {20, 4147},   {23, 4128},   {24, 4115},   {25, 4114},   {4001, 4183},
    {4002, 4184}, {4003, 4185}, {4004, 4186}, {4005, 4187}, {4006, 4188}, {4007, 4189},
    {4008, 4200}, {4009, 4157}, {4010, 4136}, {4011, 4118}, {4012, 4150}, {4013, 4146},
    {4015, 4204}, {4016, 4139}, {4017, 4135}, {4018, 4144}, {4019, 4121}, {4020, 4153},
    {4021, 4152}, {4023, 4158}, {4024, 4159}, {4025, 4160}, {4026, 4161}, {4027, 4162},
    {4028, 4163}, {4029, 4181}, {4030, 4207}, {4031, 4194}, {4032, 4195}, {4033, 4196},
    {4034, 4164}, {4035, 4165}, {4037, 4210}, {4038, 4166}, {4039, 4167}, {4040, 4168},
    {4041, 4169}, {4042, 4170}, {4043, 4171}, {4045, 4172}, {4046, 4155}, {4047, 4123},
    {4048, 4123}, {4049, 4117}, {4054, 4202}, {4055, 4133}, {4056, 4198}, {4057, 4129},
    {4058, 4197}, {4059, 4140}, {4060, 4202}, {4061, 4133}, {4062, 4198}, {4063, 4129},
    {4064, 4197}, {4065, 4140}, {4066, 4201}, {4067, 4132}, {4068, 4148}, {4069, 4151},
    {4070, 4127}, {4071, 4120}, {4072, 4143}, {4073, 4201}, {4074, 4132}, {4075, 4148},
    {4076, 4151}, {4077, 4127}, {4078, 4120}, {4079, 4143}, {4096, 4209}, {4097, 4173},
    {4098, 4206}, {4099, 4174}, {4100, 4205}, {4101, 4175}, {4102, 4208}, {4103, 4176},
    {4104, 4177}, {4105, 4178}, {4106, 4179}, {4107, 4180}, {4108, 4182}, {4190, 4192},
    {4191, 4193}, {4211, 4213}, {4212, 4214}, {4215, 4216},
};

// ridden job -> its base job.
constexpr std::pair<int, int> kUnriddenJobs[] = {
    {4117, 4049}, {4183, 4001}, {4184, 4002}, {4185, 4003}, {4186, 4004},
    {4187, 4005}, {4188, 4006}, {4189, 4007}, {4200, 4008},
};

// Scans the table in order and returns the first match. A job with no row comes back unchanged, so
// callers get no sign that nothing was mapped: 13 has no row in kRiddenJobs and stays 13.
template <size_t N>
int MapJob(const std::pair<int, int> (&table)[N], int job)
{
    for (const auto& [from, to] : table)
        if (from == job)
            return to;
    return job;
}

// The order is part of the lookup in kDualWeaponTypes: the left hand's value is used directly as
// the column (None 0 to Other 4), and the right hand's value less Sword is the row. Adding or
// moving a value means reshaping that table too.
enum class WeaponFamily { None, Sword, Dagger, Axe, Other };

WeaponFamily FamilyOf(int itemId)
{
    // Id 0 is an empty hand and must stay apart from Other, because GetDualWeaponType swaps the
    // hands on 0 and gives None its own column.
    if (itemId == 0)
        return WeaponFamily::None;
    if (InJobRanges(itemId, {{1100, 1149}, {13400, 13499}}))
        return WeaponFamily::Sword;
    if (InJobRanges(itemId, {{1200, 1249}, {13000, 13099}}))
        return WeaponFamily::Dagger;
    if (InJobRanges(itemId, {{1300, 1349}}))
        return WeaponFamily::Axe;
    return WeaponFamily::Other;
}

// Rows: right sword, dagger, axe; columns: left none, sword, dagger, axe, other.
constexpr int kDualWeaponTypes[3][5] = {
    {2, 26, 2, 30, 2},
    {1, 28, 25, 29, 1},
    {6, 6, 6, 27, 6},
};

// An id of -1 is refused before the comparison, so a companion field that holds -1 matches
// nothing.
bool IsCompanion(int id, int32_t companion) { return id != -1 && id == companion; }

}  // namespace

bool CSession::IsMonsterActor(const ISessionActor* actor)
{
    // A null actor is simply not a monster, so the result of a failed lookup can be passed
    // straight in.
    return actor && InJobRanges(actor->GetJob(), {{1001, 3999}});
}
bool CSession::IsPlayerJob(int job) { return IsPcJob(job); }
bool CSession::IsEmblemMonsterJob(int job) { return InJobRanges(job, {{1285, 1287}}); }
bool CSession::IsPetEggItem(int itemId) { return InJobRanges(itemId, {{9001, 9099}}); }
bool CSession::IsPlainDamageType(int type) { return type == 0 || type == 4; }
// The narrower tests below overlap: 6048 to 6052 satisfies both IsMerJob and IsHomunJob, so 6050
// passes either one. Code that branches on the two must choose deliberately which to ask first.
bool CSession::IsHomunOrMerJob(int job) { return InJobRanges(job, {{6001, 6052}}); }
bool CSession::IsMerJob(int job) { return InJobRanges(job, {{6018, 6052}}); }
bool CSession::IsHomunJob(int job) { return InJobRanges(job, {{6001, 6016}, {6048, 6052}}); }
bool CSession::IsHomunSJob(int job) { return InJobRanges(job, {{6048, 6052}}); }
bool CSession::IsUnnamedSkill(int skillId) { return InJobRanges(skillId, {{291, 303}}); }
// The three group tests split types 0 to 19 with no overlap: each type belongs to exactly one
// group. When moving a type, take it out of one list as you add it to another.
bool CSession::IsItemTypeGroup20(int type) { return InJobRanges(type, {0, 1, 2, 18}); }
bool CSession::IsItemTypeGroup21(int type) { return InJobRanges(type, {4, 5, 8, 9, {11, 15}}); }
bool CSession::IsItemTypeGroup22(int type)
{
    return InJobRanges(type, {3, 6, 7, 10, 16, 17, 19});
}
// Lists the mounted variants beside the plain jobs, matching kRiddenJobs: 23 maps to 4128 and 4045
// to 4172. The expanded range likewise holds 4190 and 4191 with their mounts 4192 and 4193.
bool CSession::IsTalveNoviceJob(int job) { return InJobRanges(job, {23, 4045, 4128, 4172}); }
bool CSession::IsExpandedTalveNoviceJob(int job) { return InJobRanges(job, {{4190, 4193}}); }
bool IsAnyTalveNoviceJob(int job)
{
    return CSession::IsTalveNoviceJob(job) || CSession::IsExpandedTalveNoviceJob(job);
}
bool CSession::IsTovasenYeldoRebellionJob(int job) { return InJobRanges(job, {{4211, 4215}}); }
bool CSession::IsBabyJob(int job)
{
    // 4191 and 4193 are listed without 4190 and 4192, since those neighbours are not baby jobs;
    // widening this to one range would shrink their sprites through GetBabyJobScale.
    return InJobRanges(job, {{4023, 4045}, {4096, 4112}, {4158, 4182}, 4191, {4193, 4196},
                             {4205, 4210}});
}
// Tells whether the job is on the list for the given sex, not whether it is locked at all: job 19
// gives true with female 0 but false with female 1. A value other than 0 or 1 gives false.
bool CSession::IsSexLockedJob(int job, int female)
{
    if (female == 1)
        return InJobRanges(job, {20, 4021, 4043, 4069, 4076, 4105});
    if (female == 0)
        return InJobRanges(job, {19, 4020, 4042, 4068, 4075, 4104});
    return false;
}

bool CSession::IsMyHomunId(int id) const { return IsCompanion(id, m_homunId); }
bool CSession::IsMyMerId(int id) const { return IsCompanion(id, m_merId); }
bool CSession::IsMyPetId(int id) const { return IsCompanion(id, m_petId); }
bool CSession::IsMyCompanionId(int id) const
{
    return IsMyHomunId(id) || IsMyMerId(id) || IsMyPetId(id) || IsCompanion(id, m_companionId4);
}

bool CSession::IsMyGuildId(int32_t id) const
{
    // Without a world or a player the answer is false. Id 0 is refused as well, otherwise a player
    // whose guild id is 0 would match it.
    const ISessionActor* player = m_world ? m_world->GetPlayer() : nullptr;
    return id != 0 && player && player->GetGuildId() == id;
}

ISessionActor* CSession::GetGameActorById(int32_t id) const
{
    return m_world ? m_world->GetGameActorById(id) : nullptr;
}

bool CSession::IsPvpMap() const { return m_world && m_world->IsPvpMap(); }
bool CSession::IsBattlegroundMap() const { return m_world && m_world->IsBattlegroundMap(); }

bool CSession::IsPartyMember(int32_t accountId, bool onlineOnly) const
{
    // The first record with the account decides the answer. With onlineOnly set, a state other
    // than 0 gives false at once, and later records are not looked at.
    for (const MEMBER_INFO& member : m_partyList)
        if (member.m_aid == accountId)
            return !onlineOnly || member.m_state == 0;
    return false;
}

int CSession::GetWeaponClass(int32_t itemId)
{
    // Ids in this range get -1 without a table lookup; the rest share GetItemClass.
    if (InJobRanges(itemId, {{2101, 2199}}))
        return -1;
    return GetItemClass(itemId);
}

int CSession::GetItemClass(int32_t itemId) { return GetItemTableEntry(itemId).m_classNumber; }

int CSession::GetRiddenJob(int job) { return MapJob(kRiddenJobs, job); }
// Not a full inverse of GetRiddenJob, as the table has only nine rows: 4183 goes back to 4001, but
// 4116, the mount of job 1, stays 4116.
int CSession::GetUnriddenJob(int job) { return MapJob(kUnriddenJobs, job); }

float CSession::GetBabyJobScale(int job)
{
    if (!IsBabyJob(job))
        return 1.0f;
    // Reached by baby jobs only. The smaller scale goes by exact job id, so 4023 gives 0.75 while
    // its mounted variant 4158 gives 0.82.
    return InJobRanges(job, {{4023, 4029}, 4045, 4191}) ? 0.75f : 0.82f;
}

int CSession::GetDualWeaponType(int right, int left)
{
    // A lone weapon is treated as right-handed: right 0 and left 1201 become right 1201 and left
    // 0, which reads row 1, column 0 and gives 1. With both hands empty the swap changes nothing
    // and the result is 0.
    if (right == 0)
        std::swap(right, left);
    const WeaponFamily r = FamilyOf(right);
    // This return also guards the index below: only Sword, Dagger and Axe pass, so the row stays
    // within 0 to 2. For example, right 1201 and left 1101 read row 1, column 1, giving 28.
    if (r == WeaponFamily::None || r == WeaponFamily::Other)
        return 0;
    return kDualWeaponTypes[int(r) - int(WeaponFamily::Sword)][int(FamilyOf(left))];
}

bool CSession::HasStatus(int statusId) const { return Windows() && Windows()->HasStatusIcon(statusId); }
