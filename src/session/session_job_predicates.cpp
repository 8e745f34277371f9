// Job predicates: id ranges, the displayed job that effect states select,
// the weapon classes and shields a job shows, and the attack motion factor.
#include "data/items/item_tables.h"
#include "session/job_ranges.h"
#include "session/session.h"

namespace {

// A job whose displayed variant an effect-state bit selects.
struct DisplayJobRow {
    int job;
    // A bit number, not a mask: GetDisplayJob shifts the effect state right by it, so 19 tests
    // 0x80000.
    int bit;
    int shown;
};

// Row order is priority where a job has several rows. Job 4054 with bits 19 and 23 both set shows
// 4080, because its bit 19 row comes first.
constexpr DisplayJobRow kDisplayJobs[] = {
    {7, 5, 13},       {14, 5, 21},      {4008, 5, 4014},  {4030, 5, 4036},  {4015, 5, 4022},
    {4037, 5, 4044},  {4066, 5, 4082},  {4073, 5, 4083},  {4102, 5, 4110},  {4054, 19, 4080},
    {4060, 19, 4081}, {4096, 19, 4109}, {4054, 23, 4088}, {4060, 23, 4089}, {4054, 24, 4090},
    {4060, 24, 4091}, {4054, 25, 4092}, {4060, 25, 4093}, {4054, 26, 4094}, {4060, 26, 4095},
    {4047, 15, 4048}, {4056, 21, 4084}, {4062, 21, 4085}, {4098, 21, 4111}, {4058, 22, 4086},
    {4064, 22, 4087}, {4100, 22, 4112},
};

bool WeaponClassInList(int weaponClass, std::initializer_list<JobRange> classes)
{
    return InJobRanges(weaponClass, classes);
}

}  // namespace

// The ranges here and in IsNpcJob leave gaps, so a false answer from one does not mean true from
// the other: job 40 is neither.
bool CSession::IsPcJob(int job) { return InJobRanges(job, {{0, 29}, {4001, 5999}}); }

bool CSession::IsNpcJob(int job) { return InJobRanges(job, {{45, 999}, {10001, 19998}}); }

bool CSession::IsLevel175Job(int job)
{
    return InJobRanges(job, {{4054, 4112}, 4120, 4127, 4129, 4132, 4133, 4140, 4143, 4148, 4151,
                             {4173, 4180}, 4182, 4197, 4198, 4201, 4202, 4205, 4206, 4208, 4209});
}

// Only the plain job has rows, so m_job must hold that one and not a shown variant. Job 7 with bit
// 5 set (0x20) gives 13; without the bit, or for a job with no row, m_job itself comes back.
int CSession::GetDisplayJob() const
{
    // The rows are in the order they are tested: the first hit wins.
    for (const DisplayJobRow& row : kDisplayJobs)
        if (row.job == m_job && (uint32_t(m_effectState) >> row.bit & 1u))
            return row.shown;
    return m_job;
}

// The first group that holds the job decides. A plain job and its shown variants from kDisplayJobs
// stand in the same group, so m_job and GetDisplayJob give the same answer. A new variant has to
// join the group of its plain job to keep this true.
bool CSession::IsWeaponClassForJob(int job, int c)
{
    if (InJobRanges(job, {0, 23, 4001, 4023, 4045, 4190, 4191}))
        return WeaponClassInList(c, {1, 2, 6, 8, 10, 23});
    if (InJobRanges(job, {1, 7, 13, 4002, 4008, 4014, 4024, 4030, 4036, 4054, 4060, 4080, 4081,
                          {4088, 4096}, 4109}))
        return WeaponClassInList(c, {{1, 9}});
    if (InJobRanges(job, {2, 9, 4003, 4010, 4025, 4032, 4049, 4055, 4061, 4097}))
        return WeaponClassInList(c, {1, 10, 23});
    if (InJobRanges(job, {3, 11, 4004, 4012, 4026, 4034, 4056, 4062, 4084, 4085, 4098, 4111}))
        return WeaponClassInList(c, {1, 11});
    if (InJobRanges(job, {4, 4005, 4027}))
        return WeaponClassInList(c, {8, 10, 23});
    if (InJobRanges(job, {5, 10, 4006, 4011, 4028, 4033, 4058, 4064, 4086, 4087, 4100, 4112}))
        return WeaponClassInList(c, {1, 2, 6, 7, 8});
    if (InJobRanges(job, {6, 17, 4007, 4018, 4029, 4040, 4072, 4079, 4108}))
        return WeaponClassInList(c, {1, 2, 11});
    if (InJobRanges(job, {8, 4009, 4031, 4057, 4063, 4099}))
        return WeaponClassInList(c, {8, 10, 15, 23});
    if (InJobRanges(job, {12, 4013, 4035, 4059, 4065, 4101}))
        return WeaponClassInList(c, {1, 2, 6, 16, {25, 30}});
    if (InJobRanges(job, {14, 21, 4015, 4022, 4037, 4044, 4066, 4073, 4082, 4083, 4102, 4110}))
        return WeaponClassInList(c, {{1, 8}});
    if (InJobRanges(job, {15, 4016, 4038, 4070, 4077, 4106}))
        return WeaponClassInList(c, {8, 10, 12, 23});
    if (InJobRanges(job, {16, 4017, 4039, 4067, 4074, 4103}))
        return WeaponClassInList(c, {1, 2, 10, 15, 23});
    if (InJobRanges(job, {18, 4019, 4041, 4071, 4078, 4107}))
        return WeaponClassInList(c, {1, 2, 6, 7, 8, 10, 23});
    if (InJobRanges(job, {19, 4020, 4042, 4068, 4075, 4104}))
        return WeaponClassInList(c, {1, 11, 13});
    if (job == 24)
        return WeaponClassInList(c, {{17, 21}});
    if (job == 25)
        return c == 22;
    if (job == 4047 || job == 4048)
        return c == 15;
    // This group takes any class number, even 0, which no other group lists.
    if (InJobRanges(job, {{4050, 4052}}))
        return true;
    // A job in none of the groups may use class 1 alone.
    return c == 1;
}

// The shown variants of kDisplayJobs are in no group here and answer false, so callers need to
// pass the plain job: 7 can have a shield, its variant 13 cannot.
bool CSession::HasShieldSprite(int job, int n)
{
    // Values up to 2000 are taken as the shield's class number itself; a larger one is an item id
    // and is first turned into its class number by the item table.
    if (n > 2000)
        n = GetItemTableEntry(n).m_classNumber;
    if (InJobRanges(job, {1, 7, 14, 4002, 4008, 4015, 4024, 4030, 4037, 4054, 4060, 4066, 4073,
                          4096, 4102}))
        return n >= 1 && n <= 4;
    if (InJobRanges(job, {{4, 6},       8,    10,   12,   17,   18,   {4005, 4007}, 4009, 4011,
                          4013,         4018, 4019, {4027, 4029},     4031, 4033, 4035,
                          4040,         4041, {4057, 4059},           {4063, 4065}, 4071, 4072,
                          4078,         4079, {4099, 4101},           4107, 4108}))
        return n >= 1 && n <= 2;
    if (InJobRanges(job, {0,    2,    3,    9,    11,   16,           19,   20,   23,   4001,
                          4003, 4004, 4010, 4012, 4017, 4020,         4021, 4023, 4025, 4026,
                          4032, 4034, 4039, 4042, 4043, 4045,         4055, 4056, 4061, 4062,
                          {4067, 4069}, {4074, 4076}, 4097, 4098, {4103, 4105}, 4190, 4191}))
        return n == 1;
    return false;
}

float CSession::GetAttackMotionFactor(int job, int n, int weaponClass, int variant)
{
    if (variant == 0 && job == 5)
        return 5.85f;
    if (variant == 0 && job == 6)
        return 5.75f;
    if (variant == 1 && n == 1 && InJobRanges(job, {0, 23, 4045, 4190, 4191}))
        return 5.85f;
    // These are the jobs of IsDualWieldJob and the classes SecondAction gives them in
    // session_ignore_list.cpp. The lists are separate, so a job added to one must be added to the
    // other to stay in step. Job 12 with class 16 gets 3.0, with class 1 the usual 6.0.
    if (variant == 1 && InJobRanges(job, {12, 4013, 4035, 4059, 4065, 4101}) &&
        InJobRanges(weaponClass, {16, {25, 30}}))
        return 3.0f;
    return 6.0f;
}

void CSession::SetSpriteKindIndex(int& target, int kind)
{
    // Zero means not chosen yet, and the result is never 0, so the first call wins and later ones
    // change nothing. Kinds 1 to 6 become 2 to 7 and any other kind becomes 1: kind 3 gives 4,
    // kind 9 gives 1.
    if (target == 0)
        target = kind >= 1 && kind <= 6 ? kind + 1 : 1;
}
