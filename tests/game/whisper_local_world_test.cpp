// The local world's whispers and broadcasts through the game mode: a
// whisper to Wenna Thistlecombe is answered by its result and her reply,
// her own timed whisper (600 s in) and the minute's two broadcasts show in the chat
// window and the balloon at the top of the screen.
#include <string>
#include <vector>

#include "local_world_zone.h"
#include "npc_packet_fixture.h"
#include "session/session.h"
#include "testserver/script_rules.h"
#include "ui/balloon/ui_balloon_text.h"

using namespace gametest;

namespace {

class WhisperLocalWorldTest : public NpcPacketTest {
protected:
    WhisperLocalWorldTest() {
        g_session.SetPlayerName("Rowan Fieldmarch");
        std::string error;
        script = LoadLocalWorldZone(&error);
        EXPECT_TRUE(script) << error;
    }
    // The packets the script's clock sends in its first `ms`.
    std::vector<std::vector<uint8_t>> TimedUpTo(uint32_t ms) {
        testserver::ScriptClock timed(script->rules.timed);
        timed.Start(0);
        return timed.Due(ms);
    }
    std::optional<testserver::ZoneScript> script;
};

TEST_F(WhisperLocalWorldTest, AWhisperToWennaIsDeliveredAndAnswered) {
    ASSERT_TRUE(script);
    chat.stored = "See you at the fair?";
    mode->SendMsg(CGameMode::kMsgWhisper, reinterpret_cast<intptr_t>("Wenna Thistlecombe"));
    const auto answers = testserver::Answers(script->rules, Sent());
    ASSERT_EQ(answers.size(), 2u);
    chat.ui.clear();
    for (const auto& answer : answers) Deliver(answer);
    mode->PumpPackets();
    const std::vector<std::string> lines = chat.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "( To Wenna Thistlecombe (ID " + CSession::GetIdCodeText(150001) + ") : See you at the fair?");
    EXPECT_EQ(lines[1].rfind("( From Wenna Thistlecombe ) : ", 0), 0u) << lines[1];
}

TEST_F(WhisperLocalWorldTest, WennasWhisperAndTheMinutesBroadcastsShow) {
    ASSERT_TRUE(script);
    // Her whisper comes 600 s in; one step of the clock sends each timed
    // packet once.
    for (const auto& packet : TimedUpTo(600000)) {
        const int id = packet[0] | packet[1] << 8;
        if (id == 0x0097 || id == 0x009A) Deliver(packet);
    }
    chat.ui.clear();
    mode->PumpPackets();
    std::vector<std::string> shown;
    for (const ChatUi& ui : chat.ui)
        if (ui.message == 1) shown.push_back(std::to_string(ui.colour) + " " + ui.text);
    ASSERT_EQ(shown.size(), 3u);
    // One step of the clock sends them in the script's order.
    EXPECT_EQ(shown[0].rfind("65535 ( From Wenna Thistlecombe ) : ", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1].rfind("16776960 The lantern fair", 0), 0u) << shown[1];  // blue: 0xFFFF00
    EXPECT_EQ(shown[2].rfind("36095 The ferry", 0), 0u) << shown[2];  // FF8C00 as 0x008CFF
    ASSERT_NE(mode->m_broadcastBalloon, nullptr);
    EXPECT_EQ(mode->m_broadcastBalloon->Lines()[0].rfind("The ferry", 0), 0u);
}

} // namespace
