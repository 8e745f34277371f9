// The hit and swing sound tables: the body-hit table by job index, the
// weapon-hit table the data scripts name, and the random sounds around them.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "session/session.h"

namespace {

// rfind with position 0 can match only at the start, which makes this a prefix test. The sounds
// are picked at random, so only the common beginning can be checked.
bool IsEnemyHit(const std::string& name) { return name.rfind("_enemy_hit_normal", 0) == 0; }
bool IsFist(const std::string& name) { return name.rfind("_hit_fist", 0) == 0; }

TEST(HitSounds, BodyHitsByJobIndex) {
    EXPECT_EQ(CSession::BodyHitSoundIndex(29), 29);
    EXPECT_EQ(CSession::BodyHitSoundIndex(4001), 51);
    // Jobs from 4001 on move down by 3950 to close the gap in the numbering: 4001 becomes 51 and
    // 25017 becomes 21067. The next job, 25018, lies past the end and gives -1.
    EXPECT_EQ(CSession::BodyHitSoundIndex(25017), 21067);
    EXPECT_EQ(CSession::BodyHitSoundIndex(25018), -1);

    CSession session;
    session.InitBodyHitSounds();
    const struct {
        int job;
        const char* sound;  // null: a random enemy hit
    } cases[] = {
        {0, "player_clothes.wav"},  {1, "player_metal.wav"},  {3, "player_wooden_male.wav"},
        {29, "player_clothes.wav"}, {30, nullptr},             {4000, nullptr},
        {4001, "player_clothes.wav"}, {4002, "player_metal.wav"}, {4212, "player_wooden_male.wav"},
        {25017, "player_clothes.wav"}, {25018, nullptr},        {-1, nullptr},
    };
    for (const auto& c : cases) {
        // Jobs in the gap, such as 30 and 4000, and those outside the range get a random enemy hit
        // instead of an empty name.
        const std::string sound = session.GetBodyHitSound(c.job);
        if (c.sound) EXPECT_EQ(sound, c.sound) << c.job;
        else EXPECT_TRUE(IsEnemyHit(sound)) << c.job << " " << sound;
    }
}

TEST(HitSounds, WeaponHitsFromTheScriptsWithTheirFallbacks) {
    CSession session;
    // Loading without an open Lua state still fills all 31 classes with the default, so later
    // look-ups find a name.
    session.LoadWeaponHitSounds();  // no scripts at all
    ASSERT_EQ(session.m_weaponHitSounds.size(), 31u);
    for (const std::string& sound : session.m_weaponHitSounds) EXPECT_EQ(sound, "_hit_mace.wav");

    session.m_luaBridge.Open();
    ASSERT_TRUE(session.m_luaBridge.IsOpen());
    session.LoadWeaponHitSounds();  // scripts without the function
    for (const std::string& sound : session.m_weaponHitSounds) EXPECT_EQ(sound, "_hit_mace.wav");

    ASSERT_EQ(luaL_dostring(session.m_luaBridge.GetState(),
                            "function ReqWeaponHitWaveName(c)\n"
                            "  if c == 0 then return 'bare_slap.wav' end\n"
                            "  if c == 2 then return 'blade.wav' end\n"
                            "  return ''\n"
                            "end\n"
                            "function GetRealWeaponId(c)\n"
                            "  if c == 40 then return 2 end\n"
                            "  if c == 41 then return 31 end\n"
                            "  return c\n"
                            "end\n"),
              0);
    // The names are copied into the table at load time, so functions defined after the last load
    // count only once it runs again.
    session.LoadWeaponHitSounds();
    EXPECT_EQ(session.m_weaponHitSounds[2], "blade.wav");
    EXPECT_EQ(session.m_weaponHitSounds[3], "_hit_mace.wav");  // an empty answer keeps the default

    EXPECT_EQ(session.GetWeaponHitSound(2), "blade.wav");
    // The class passes through GetRealWeaponId first: 40 becomes 2 and then reads entry 2.
    EXPECT_EQ(session.GetWeaponHitSound(40), "blade.wav");  // by the scripts' real class
    // 41 becomes 31, one past the last index 30, so the range has to be checked after the mapping
    // and not before.
    EXPECT_TRUE(IsEnemyHit(session.GetWeaponHitSound(41)));  // a class past the table
    EXPECT_TRUE(IsEnemyHit(session.GetWeaponHitSound(-1)));
    // Class 0 normally gets a random fist sound, although the script put "bare_slap.wav" into
    // entry 0.
    EXPECT_TRUE(IsFist(session.GetWeaponHitSound(0)));
    session.m_job = 4046;  // strikes bare-handed with the table's own sound
    EXPECT_EQ(session.GetWeaponHitSound(0), "bare_slap.wav");
}

TEST(HitSounds, SwingsByWeaponClass) {
    CSession session;
    // The swing sounds need no scripts; this call alone fills them.
    session.InitAttackSounds();
    const struct {
        int weaponClass;
        const char* sound;
    } cases[] = {{0, "_attack_mace.wav"},  {3, "_attack_sword.wav"}, {5, "_attack_spear.wav"},
                 {7, "_attack_axe.wav"},   {9, "_attack_mace.wav"},  {11, "_attack_bow.wav"},
                 {23, "_attack_rod.wav"},  {30, "_attack_mace.wav"}};
    for (const auto& c : cases) EXPECT_EQ(session.GetAttackSound(c.weaponClass), c.sound) << c.weaponClass;
    // -1 and 31 are the nearest values outside the classes 0 to 30, and both fall back to a random
    // enemy hit.
    EXPECT_TRUE(IsEnemyHit(session.GetAttackSound(-1)));
    EXPECT_TRUE(IsEnemyHit(session.GetAttackSound(31)));
}

} // namespace
