// The local world's letter from Corwen Ashby: the zone script announces it
// shortly after entry and answers the client's read request with its text;
// later Corwen logs off and on again, and his log-on line prints.
#include <algorithm>

#include "../data/tables/table_test_env.h"
#include "local_world_zone.h"
#include "npc_packet_fixture.h"
#include "testserver/script_rules.h"
#include "testserver/zone_appear.h"

using namespace gametest;

namespace {

constexpr int32_t kCorwen = 2000010;

class MailLocalWorldTest : public NpcPacketTest {
protected:
    tabletest::FakeWindows tableWindows;  // the guild windows
};

TEST_F(MailLocalWorldTest, CorwensLetterAndHisLogOn) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    std::vector<uint8_t> newMail, backOnLine;
    for (const testserver::ScriptTimed& t : script->rules.timed) {
        const auto& b = t.packet.bytes;
        if (b.size() == 70 && b[0] == 0x4A && b[1] == 0x02) newMail = b;
        if (b.size() == 14 && b[0] == 0x6D && b[1] == 0x01 && b[10] == 1) backOnLine = b;
    }
    // The announcement names mail 1 and its sender.
    ASSERT_EQ(newMail.size(), 70u);
    EXPECT_EQ(newMail[2], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(newMail.data() + 46)), "Corwen Ashby");

    // Read, the letter opens in the mail view with its whole text.
    mode->SendMsg(195, 1);
    const auto answers = testserver::Answers(script->rules, Sent());
    ASSERT_EQ(answers.size(), 1u);
    Receive(answers[0]);
    EXPECT_EQ(g_session.m_openMail.m_senderName, "Corwen Ashby");
    EXPECT_EQ(windows.opened, std::vector<int>{118});
    EXPECT_EQ(mode->m_mailText.rfind("The lanterns by the mill", 0), 0u) << mode->m_mailText;

    // His appear line names his character; the log-on then prints.
    const auto corwen = std::find_if(script->appears.begin(), script->appears.end(),
                                     [](const testserver::ZoneAppear& a) { return a.args.id == uint32_t(kCorwen); });
    ASSERT_NE(corwen, script->appears.end());
    Receive(testserver::AppearStream({*corwen}));
    g_session.m_isLoginOutMsg = 1;
    ASSERT_EQ(backOnLine.size(), 14u);
    Receive(backOnLine);
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 text 485 16776960 4"});
    EXPECT_TRUE(log.empty()) << log.front();
}

} // namespace
