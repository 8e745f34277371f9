/*
 * Checks the packet scrambler against an independent computation of its sequence, then who owns
 * the single global scrambler, then how its start values and the login keys are loaded. Next(1)
 * loads the start values and Next(0) steps the state and returns a mask, so the sequence tests
 * call them in that order. The loading tests feed settings through a lookup function or a settings
 * store and check that unusable values are refused by name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/net_config.h"
#include "net/packet_scrambler.h"
#include "net/reassembly_packet_mgr.h"
#include "platform/core/settings.h"

namespace {

// The masking values a server computes for the same start values, by 64-bit
// arithmetic reduced modulo 2^32.
std::vector<int> ServerSequence(uint64_t state, uint64_t multiplier, uint64_t addend, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        // The largest case, (2^32 - 1)^2 + (2^32 - 1), still fits in 64 bits, so nothing is lost
        // before the reduction.
        state = (state * multiplier + addend) % 0x100000000ull;
        // Keeps bits 16 to 30 of the new state: 0x92345678 gives 0x9234, and without its top bit
        // 0x1234.
        out.push_back(static_cast<int>((state / 0x10000) % 0x8000));
    }
    return out;
}

std::vector<int> Take(CPacketScrambler& s, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(s.Next(0));
    return out;
}

TEST(PacketScrambler, ZoneModeFollowsTheConfiguredSequenceAndRestarts) {
    // Both sides start from the configured values, so the test holds whatever the machine's
    // settings are.
    const ScramblerStart start = GetNetConfig().scrambler;
    const auto expected = ServerSequence(start.state, start.multiplier, start.addend, 200);
    CPacketScrambler s;
    // Mode 1 only loads the start values and returns 0; the first mask comes from the following
    // Next(0).
    EXPECT_EQ(s.Next(1), 0);
    EXPECT_EQ(Take(s, 200), expected);
    // Mode 1 restarts from the same start values.
    EXPECT_EQ(s.Next(1), 0);
    EXPECT_EQ(s.Next(0), expected[0]);
}

TEST(PacketScrambler, OtherStartValuesGiveTheirOwnSequence) {
    struct Case {
        ScramblerStart start;
    };
    // The extremes matter here. With all ones the state goes to 0 and then 0xFFFFFFFF, so the
    // masks alternate between 0 and 0x7FFF. The second case stays at 0. The last steps to
    // 0x80000001, whose top bit must not reach the mask.
    const Case cases[] = {
        {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}},
        {{0, 1, 0}},
        {{0x12345678u, 0x41C64E6Du, 0x3039u}},
        {{0x80000000u, 0x10DCDu, 0x1u}},
    };
    for (const Case& c : cases) {
        CPacketScrambler s;
        // The values must be set before Next(1), which is what loads them into the running state.
        s.SetStartValues(c.start);
        s.Next(1);
        const auto got = Take(s, 64);
        EXPECT_EQ(got, ServerSequence(c.start.state, c.start.multiplier, c.start.addend, 64));
        for (int v : got) EXPECT_LE(v, 0x7FFF);
    }
}

TEST(PacketScrambler, PlainModesAndTheInitialStateGiveZeros) {
    for (int mode : {2, 7, -1}) {
        CPacketScrambler s;
        EXPECT_EQ(Take(s, 3), (std::vector<int>{0, 0, 0})) << "before any mode";
        // Starting a real sequence first gives the plain mode something to clear.
        s.Next(1);
        s.Next(0);
        EXPECT_EQ(s.Next(mode), 0);
        EXPECT_EQ(Take(s, 5), (std::vector<int>(5, 0))) << mode;
        EXPECT_EQ(s.m_state, 0u);
    }
}

TEST(PacketScrambler, MaskedIdsKeepTheirTopBit) {
    CPacketScrambler s;
    s.Next(1);
    for (int i = 0; i < 1000; ++i) {
        const int v = s.Next(0);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 0x7FFF);
        // 0x0958 has its top bit clear, and a mask of at most 0x7FFF cannot set it.
        EXPECT_EQ((0x0958 ^ v) & 0x8000, 0);
    }
}

TEST(ReassemblyPacketMgr, OwnsTheOneScrambler) {
    // The global must be empty on entry, so a test that creates the instance has to destroy it
    // again.
    ASSERT_EQ(g_packetScrambler, nullptr);
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    EXPECT_NE(CReassemblyPacketMgr::GetInstance(), nullptr);
    EXPECT_NE(g_packetScrambler, nullptr);
    EXPECT_EQ(g_packetScrambler->m_isValid, 1);
    EXPECT_FALSE(CReassemblyPacketMgr::CreateInstance()); // one at a time
    EXPECT_FALSE(CPacketScrambler::CreateInstance());
    CReassemblyPacketMgr::DestroyInstance();
    EXPECT_EQ(g_packetScrambler, nullptr);
    EXPECT_EQ(CReassemblyPacketMgr::GetInstance(), nullptr);
    CReassemblyPacketMgr::DestroyInstance(); // harmless twice

    // A scrambler that already exists makes the manager fail and go.
    ASSERT_TRUE(CPacketScrambler::CreateInstance());
    EXPECT_FALSE(CReassemblyPacketMgr::CreateInstance());
    EXPECT_EQ(CReassemblyPacketMgr::GetInstance(), nullptr);
    // The failed creation also removes the scrambler that was there before, so nothing is left to
    // clean up.
    EXPECT_EQ(g_packetScrambler, nullptr);
}

TEST(NetConfig, SettingsReplaceTheDefaults) {
    std::map<std::string, std::string> settings = {
        {kSettingScramblerState, "0x10"},
        {kSettingScramblerMultiplier, "4294967295"},
        {kSettingLoginKey, std::string(64, 'a')},
    };
    // The map is captured by reference, so later edits reach the next load. A missing key gives
    // nullopt and keeps the default, whereas an empty string is a value and is refused.
    auto lookup = [&](const std::string& k) -> std::optional<std::string> {
        auto it = settings.find(k);
        if (it == settings.end()) return std::nullopt;
        return it->second;
    };
    NetConfig c{};
    std::string error;
    ASSERT_TRUE(LoadNetConfig(lookup, c, &error));
    EXPECT_EQ(c.scrambler.state, 0x10u);
    EXPECT_EQ(c.scrambler.multiplier, 0xFFFFFFFFu);
    EXPECT_EQ(c.scrambler.addend, NetConfig::Defaults().scrambler.addend);
    // 64 hex digits make 32 bytes, so index 31 is the last one and shows the whole key was read.
    EXPECT_EQ(c.loginKey[31], 0xAA);
    EXPECT_EQ(c.loginChain, NetConfig::Defaults().loginChain);

    // In turn: empty, negative, one past the 32-bit maximum, trailing text and a leading space.
    // Each must name the setting and leave the default in place.
    for (const char* bad : {"", "-1", "0x100000000", "12z", " 5"}) {
        settings[kSettingScramblerAddend] = bad;
        EXPECT_FALSE(LoadNetConfig(lookup, c, &error)) << bad;
        EXPECT_EQ(error, kSettingScramblerAddend);
        EXPECT_EQ(c.scrambler.addend, NetConfig::Defaults().scrambler.addend);
    }
    // The loop leaves its last bad value behind, which would make the next loads fail for the
    // wrong reason.
    settings.erase(kSettingScramblerAddend);
    settings[kSettingLoginChain] = std::string(63, '0');
    EXPECT_FALSE(LoadNetConfig(lookup, c, &error));
    EXPECT_EQ(error, kSettingLoginChain);
    // The length is right this time, 64 characters, but the last is not a hex digit.
    settings[kSettingLoginChain] = std::string(62, '0') + "0g";
    EXPECT_FALSE(LoadNetConfig(lookup, c, &error));
}

TEST(NetConfig, ReadFromTheMachineSettings) {
    char dir[] = "/tmp/qv_net_settings_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    platform::SettingsStore store(std::string(dir) + "/settings.reg");
    const std::string key = NetSettingsKey();
    // A store may hold a value as a number, as text or as raw bytes; this test loads one of each.
    store.SetNumber(key, kSettingScramblerState, 77);
    store.SetString(key, kSettingScramblerAddend, "0x2A");
    std::vector<uint8_t> chain(32, 0x11);
    store.SetBinary(key, kSettingLoginChain, chain.data(), chain.size());
    NetConfig c{};
    ASSERT_TRUE(LoadNetConfigFromSettings(store, c));
    EXPECT_EQ(c.scrambler.state, 77u);
    EXPECT_EQ(c.scrambler.addend, 0x2Au);
    EXPECT_EQ(c.scrambler.multiplier, NetConfig::Defaults().scrambler.multiplier);
    EXPECT_EQ(c.loginChain[0], 0x11);
    EXPECT_EQ(c.loginKey, NetConfig::Defaults().loginKey);
    // Only 16 of the 32 bytes are stored, so the load must fail and the key stay at its default.
    store.SetBinary(key, kSettingLoginKey, chain.data(), 16); // too short for a key
    std::string error;
    EXPECT_FALSE(LoadNetConfigFromSettings(store, c, &error));
    EXPECT_EQ(error, kSettingLoginKey);
    EXPECT_EQ(c.loginKey, NetConfig::Defaults().loginKey);
    rmdir(dir);
}

} // namespace
