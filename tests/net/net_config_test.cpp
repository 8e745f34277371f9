// The client's network configuration comes from the machine settings the
// first time it is asked for (its own program: that first time is here).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "net/net_config.h"
#include "net/packet_scrambler.h"
#include "platform/core/fs.h"
#include "platform/core/settings.h"

namespace {

TEST(NetConfig, FirstUseReadsTheMachineSettings) {
    char dir[] = "/tmp/qv_net_config_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", dir, 1), 0);
    platform::ResetProcessSettings();
    {
        platform::SettingsStore store;
        store.SetString(NetSettingsKey(), kSettingScramblerState, "0x01020304");
        store.SetNumber(NetSettingsKey(), kSettingScramblerMultiplier, 5);
        store.SetString(NetSettingsKey(), kSettingLoginKey, std::string(64, 'f'));
        std::string error;
        ASSERT_TRUE(store.Save(&error)) << error;
    }
    platform::ResetProcessSettings();

    const NetConfig& c = GetNetConfig();
    EXPECT_EQ(c.scrambler.state, 0x01020304u);
    EXPECT_EQ(c.scrambler.multiplier, 5u);
    EXPECT_EQ(c.scrambler.addend, NetConfig::Defaults().scrambler.addend);
    EXPECT_EQ(c.loginKey[0], 0xFF);

    // The scrambler's zone mode starts from them.
    CPacketScrambler s;
    s.Next(1);
    EXPECT_EQ(s.m_state, 0x01020304u);
    EXPECT_EQ(s.m_multiplier, 5u);
    platform::ResetProcessSettings();
    platform::RemoveTree(dir);
}

} // namespace
