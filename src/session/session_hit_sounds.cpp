// The sound tables of hits and swings: what a struck body sounds like by
// its job, what a weapon sounds like when it strikes and when it swings.
#include "data/lua/lua_function_check.h"
#include "platform/core/project_rand.h"
#include "session/session.h"

#include <optional>

namespace {

constexpr size_t kBodyHitEntries = 21068;  // job ids up to 25017
constexpr int kWeaponClasses = 31;         // classes 0..30
constexpr int kBareHandJob = 4046;         // strikes with the table's bare-hand sound

constexpr int kMetalJobs[] = {1,    7,    14,   15,   4002, 4008, 4015, 4016, 4024, 4030, 4037,
                              4038, 4047, 4048, 4051, 4054, 4060, 4066, 4070, 4073, 4077};
constexpr int kWoodenJobs[] = {3,    6,    11,   12,   17,   19,   20,   24,   25,   4004, 4007, 4012, 4013,
                               4018, 4020, 4021, 4026, 4029, 4034, 4035, 4040, 4042, 4043, 4046, 4050, 4056,
                               4059, 4062, 4065, 4068, 4069, 4072, 4075, 4076, 4079, 4211, 4212};

} // namespace

int CSession::BodyHitSoundIndex(int job) {
    int index = -1;
    if (job >= 0 && job <= 29) index = job;
    else if (job >= 4001) index = job - 3950;
    return index >= 0 && size_t(index) < kBodyHitEntries ? index : -1;
}

void CSession::InitBodyHitSounds() {
    // Every other job (the clothes' sound) keeps the fill.
    m_bodyHitSounds.assign(kBodyHitEntries, "player_clothes.wav");
    for (int job : kMetalJobs) m_bodyHitSounds[size_t(BodyHitSoundIndex(job))] = "player_metal.wav";
    for (int job : kWoodenJobs) m_bodyHitSounds[size_t(BodyHitSoundIndex(job))] = "player_wooden_male.wav";
}

void CSession::LoadWeaponHitSounds() {
    m_weaponHitSounds.assign(kWeaponClasses, "_hit_mace.wav");
    if (!m_luaBridge.IsOpen() || !HasLuaFunction(m_luaBridge, "ReqWeaponHitWaveName")) return;
    for (int c = 0; c < kWeaponClasses; ++c) {
        std::optional<std::string> name;
        if (m_luaBridge.CallByName("ReqWeaponHitWaveName", "d>s", c, &name) && name && !name->empty())
            m_weaponHitSounds[size_t(c)] = *name;
    }
}

void CSession::InitAttackSounds() {
    m_attackSounds.assign(kWeaponClasses, "_attack_mace.wav");
    for (int c : {1, 2, 3}) m_attackSounds[size_t(c)] = "_attack_sword.wav";
    for (int c : {4, 5}) m_attackSounds[size_t(c)] = "_attack_spear.wav";
    for (int c : {6, 7}) m_attackSounds[size_t(c)] = "_attack_axe.wav";
    for (int c : {10, 23}) m_attackSounds[size_t(c)] = "_attack_rod.wav";
    m_attackSounds[11] = "_attack_bow.wav";
}

const char* CSession::RandomEnemyHitSound() {
    static constexpr const char* kSounds[] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                              "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};
    return kSounds[qv::Rand() % 4u];
}

const char* CSession::RandomFistSound() {
    static constexpr const char* kSounds[] = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav",
                                              "_hit_fist4.wav"};
    return kSounds[qv::Rand() % 4u];
}

std::string CSession::GetBodyHitSound(int job) const {
    if (job < 0 || (job >= 30 && job <= 4000)) return RandomEnemyHitSound();
    // A job past the table (or a table not filled yet) takes the plain sound.
    const int index = BodyHitSoundIndex(job);
    if (index < 0 || size_t(index) >= m_bodyHitSounds.size()) return RandomEnemyHitSound();
    return m_bodyHitSounds[size_t(index)];
}

std::string CSession::GetWeaponHitSound(int weapon) {
    const int c = GetRealWeaponId(weapon);
    if (c == -1) return RandomEnemyHitSound();
    if (c == 0 && GetDisplayJob() != kBareHandJob) return RandomFistSound();
    // A class the scripts map outside the table takes the plain sound.
    if (c < 0 || size_t(c) >= m_weaponHitSounds.size()) return RandomEnemyHitSound();
    return m_weaponHitSounds[size_t(c)];
}

std::string CSession::GetAttackSound(int weaponClass) const {
    if (weaponClass < 0 || size_t(weaponClass) >= m_attackSounds.size()) return RandomEnemyHitSound();
    return m_attackSounds[size_t(weaponClass)];
}
