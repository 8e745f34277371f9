// Notices become chat lines: the message, its colour and display type, the
// alternate form and the chat window brought up; the boss notice moves the
// minimap mark and the digit timer is kept.
#include <string>
#include <vector>

#include "../game/fake_calendar.h"
#include "game/packets/notice_packets.h"
#include "game/packets/notice_texts.h"
#include "packet_group_fixture.h"
#include "packets/notice_packets.h"
#include "render/text/language_values.h"

using namespace gametest;

namespace {

// The notice group alone over the packet fakes, the mode's lines reaching
// the chat.
class NoticeTest : public ChatPacketGroupTest<game::NoticePackets> {
protected:
    // The message texts the tests need in readable form. An id without an entry here shows up as
    // "text" and its number, as in "text 890", which lets the tests check the id itself.
    NoticeTest() {
        client.texts = {{2182, "Lanterns lit."}, {40, "Plain forty."}, {41, "Won %d Coin."}, {42, "Odd %s"},
                        {43, "%d and %d"},       {50, "%s met %s"},     {51, "%s%s%s%s"},     {52, "\xB0%s %s"},
                        {1930, "%d: %s the %s"}, {1223, "Gone."},      {1225, "%s stirs by the weir"},
                        {1224, "%s in %d:%d"},   {1261, "%s in a minute"}, {502, "Cannot leave yet."}};
    }
};

TEST_F(NoticeTest, MessagesByIdWithColourNumberAndTexts) {
    // The code page is global and decides which bytes start a two-byte character. 949 makes 0xB0
    // such a byte, which the last case needs.
    const int codePage = g_codePage;
    g_codePage = 949;
    struct Case {
        packets::Bytes packet;
        std::vector<std::string> chat;
    };
    // Chat lines read as message, text, colour and display type; "shown" means the chat window was
    // brought up, and the 19 line is the alternate form. Colours are decimal, so 0x123456 appears
    // as 1193046. Message 2182 keeps its colour 255 even when the packet names another. A missing
    // text becomes empty, while the format with four conversions gives no line.
    const Case cases[] = {
        {packets::MsgById(2182), {"shown", "1 Lanterns lit. 255 0", "19 Lanterns lit. 255 0"}},
        {packets::MsgById(40), {"shown", "1 Plain forty. 16777215 0", "19 Plain forty. 16777215 0"}},
        {packets::MsgByIdColour(40, 0x123456), {"shown", "1 Plain forty. 1193046 0", "19 Plain forty. 1193046 0"}},
        {packets::MsgByIdColour(2182, 0x123456), {"shown", "1 Lanterns lit. 255 0", "19 Lanterns lit. 255 0"}},
        // The one checked formatter: a number fills only "%d".
        {packets::MsgByIdNumber(41, 12), {"1 Won 12 Coin. 65535 0"}},
        {packets::MsgByIdNumber(42, 12), {"1 Odd %s 65535 0"}},
        {packets::MsgByIdNumber(43, 12), {"1 %d and %d 65535 0"}},
        {packets::MsgByIdTexts(50, {"Rowan", "Wren"}), {"1 Rowan met Wren 16777215 0"}},
        {packets::MsgByIdTexts(50, {"Rowan", "Wren"}, false), {"1 Rowan met  16777215 0"}},
        {packets::MsgByIdTexts(50, {"Rowan"}), {"1 Rowan met  16777215 0"}},
        {packets::MsgByIdTexts(51, {"a", "b", "c", "d"}), {}},
        // A "%" that is the trail byte of a two-byte character is no conversion.
        {packets::MsgByIdTexts(52, {"x"}), {"1 \xB0%s x 16777215 0"}},
    };
    for (const Case& c : cases) {
        Receive(c.packet);
        // Chat() gives the lines of the latest packet, so the cases do not add up.
        EXPECT_EQ(Chat(), c.chat);
    }
    // Put back for later tests. The checks above are EXPECTs, which carry on after a failure, so
    // this line is still reached; an ASSERT in the loop would skip it.
    g_codePage = codePage;
}

TEST_F(NoticeTest, FixedNoticesByKind) {
    struct Case {
        packets::Bytes packet;
        std::vector<std::string> chat;
    };
    // The kind picks the message id within a packet: for 0x0215, 22 gives 890 and 40 gives 915,
    // while 26 gives no line. 0x00CD has a different text for 0 and 9. In 0x010B two messages are
    // joined into one line without a space between them.
    const Case cases[] = {
        {packets::KindNotice(0x0215, 22), {"1 text 890 10198015 7"}},
        {packets::KindNotice(0x0215, 40), {"1 text 915 10198015 7"}},
        {packets::KindNotice(0x0215, 26), {}},
        {packets::KindNotice(0x0216, 2), {"1 text 916 10198015 0"}},
        {packets::KindNotice(0x011E, 0), {"1 text 217 16776960 0", "19 text 217 16776960 0"}},
        {packets::KindNotice(0x0189, 3), {"1 text 1335 16776960 0", "19 text 1335 16776960 0"}},
        {packets::KindNotice(0x014A, 4), {"1 text 833 65535 0"}},
        {packets::KindNotice(0x00CD, 0), {"shown", "1 text 152 13055 0"}},
        {packets::KindNotice(0x00CD, 9), {"shown", "1 text 151 13055 0"}},
        {packets::KindNotice(0x018B, 1), {"1 Cannot leave yet. 255 0"}},
        {packets::KindNotice(0x018B, 5), {}},
        {packets::NamedResult(0, "Rowan"), {"1 text 387 16776960 0"}},
        {packets::KindNotice(0x010D, 0), {"shown", "1 text 147 255 0"}},
        {packets::KindNotice(0x010B, 0), {"shown", "1 text 145text 146 16776960 0"}},
        {packets::HuntingList("Pond Frog 2"),
         {"1 =========== HUNTING LIST ============= 10210715 0", "1 Pond Frog 2 13500365 0",
          "1 ======================================== 10210715 0"}},
    };
    for (const Case& c : cases) {
        Receive(c.packet);
        EXPECT_EQ(Chat(), c.chat);
    }
    // Set after the loop, because the 0x0189 case there has already been handled. The failure
    // notice must also end the pending item use, or the flag would stay set.
    state.m_itemUsePending = 1;
    Receive(packets::KindNotice(0x0189, 3));
    EXPECT_EQ(state.m_itemUsePending, 0);
}

TEST_F(NoticeTest, DisconnectAnswerClosesAndTellsTheMode) {
    Receive(packets::KindNotice(0x018B, 0));
    // Checked with ASSERT because back() on an empty vector is undefined.
    ASSERT_FALSE(mode.posted.empty());
    EXPECT_EQ(mode.posted.back().first, 2);
}

TEST_F(NoticeTest, CountShowsTheBandForServiceThree) {
    client.texts[178] = "%d players";
    // Service type 0 puts the number 2500 into the text; type 3 hides it behind the message of its
    // band, 826.
    client.serviceType = 0;
    Receive(packets::KindNotice(0x00C2, 2500));
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", "1 2500 players 65535 0"}));
    client.serviceType = 3;
    Receive(packets::KindNotice(0x00C2, 2500));
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", "1 text 826 65535 0"}));
    // 0x10005 loses its upper bits and counts as 5, so it gets 825 rather than a message for a
    // large crowd.
    EXPECT_EQ(game::UserCountBandMsg(0x10000 + 5), 825);  // taken as 16-bit
    EXPECT_EQ(game::UserCountBandMsg(10001), 829);
}

// Kind 2 announces the boss and sets the mark, kind 1 moves the mark without a line, kind 3 tells
// the waiting time and removes the mark, and kind 0 says it is gone. A removed mark has the
// coordinate -1.
TEST_F(NoticeTest, BossNoticeMovesAndRemovesTheMinimapMark) {
    Receive(packets::BossNotice(2, 120, 80, 0, 0, "Old Reedback"));
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", "1 Old Reedback stirs by the weir 16777215 0",
                                                 "19 Old Reedback stirs by the weir 16777215 0"}));
    EXPECT_EQ(state.m_minimapMarkX, 120);
    EXPECT_EQ(state.m_minimapMarkY, 80);
    Receive(packets::BossNotice(1, 30, 40, 0, 0, "Old Reedback"));
    EXPECT_TRUE(Chat().empty());
    EXPECT_EQ(state.m_minimapMarkX, 30);
    Receive(packets::BossNotice(3, 30, 40, 0, 1, "Old Reedback"));
    // Index 1 is the plain line, after "shown" and before the 19 form. Zero hours and one minute
    // have a wording of their own; 2 and 5 give "2:5" without padding.
    EXPECT_EQ(Chat()[1], "1 Old Reedback in a minute 16777215 0");
    EXPECT_EQ(state.m_minimapMarkX, -1);
    Receive(packets::BossNotice(3, 30, 40, 2, 5, "Old Reedback"));
    EXPECT_EQ(Chat()[1], "1 Old Reedback in 2:5 16777215 0");
    // Sets the mark again, since kind 3 had already removed it; otherwise the kind 0 notice would
    // have nothing to take away.
    Receive(packets::BossNotice(2, 30, 40, 0, 0, "Old Reedback"));
    Receive(packets::BossNotice(0, 0, 0, 0, 0, ""));
    EXPECT_EQ(Chat()[1], "1 Gone. 16777215 0");
    EXPECT_EQ(state.m_minimapMarkX, -1);
    EXPECT_EQ(state.m_minimapMarkY, -1);
    Receive(packets::BossNotice(2, 30, 40, 0, 0, std::string(60, 'N')));  // the name stays in its field
    // 60 letters are sent and 51 shown, so the name is cut to what its field can hold.
    EXPECT_EQ(Chat()[1], "1 " + std::string(51, 'N') + " stirs by the weir 16777215 0");
}

TEST_F(NoticeTest, JobNoticeGoesToTheRoomOrTheChat) {
    Receive(packets::JobNotice("Wren", 0xFFFFFFFF, 7));
    // The job 0xFFFFFFFF is looked up as the signed value -1, so the expected name is asked for in
    // the same way.
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 7: Wren the " + g_session.GetJobName(-1) + " 16776960 1"});
    // With this session flag set the notice is dropped. It must be cleared before the room case,
    // which would otherwise send nothing.
    g_session.m_isNoTalkMsg = 1;
    Receive(packets::JobNotice("Wren", 0, 7));
    EXPECT_TRUE(Chat().empty());
    g_session.m_isNoTalkMsg = 0;
    chat.inChatRoom = true;
    Receive(packets::JobNotice("Wren", 0, 7));
    // Inside a chat room the notice goes to the window as message 5 instead of becoming a chat
    // line.
    ASSERT_EQ(chat.ui.size(), 1u);
    EXPECT_EQ(chat.ui[0].message, 5);
    chat.inChatRoom = false;
}

TEST_F(NoticeTest, DigitTimerKinds) {
    const uint32_t now = clock.NowMs();
    // The packet carries 5 seconds and the kind decides what is stored: 0 a length of 5000 ms, 1 a
    // moment 5 seconds ahead, 2 a moment 5 seconds back, and 3 the value 5 * 30 + 29 = 179. The
    // exact comparison works because the test clock stands still.
    const std::pair<uint8_t, uint32_t> cases[] = {{0, 5000}, {1, now + 5000}, {2, now - 5000}, {3, 5 * 30 + 29}};
    for (auto [kind, value] : cases) {
        Receive(packets::DigitTimer(kind, 5));
        EXPECT_EQ(g_session.m_digitTimerKind, kind);
        EXPECT_EQ(g_session.m_digitTimerValue, value);
        EXPECT_EQ(g_session.m_digitTimerShown, 1);
    }
    // An unknown kind is ignored, so the kind from the last case stays.
    Receive(packets::DigitTimer(9, 5));
    EXPECT_EQ(g_session.m_digitTimerKind, 3);
}

TEST(NoticeTexts, BillingAndPlayTime) {
    // The calendar is fixed at 1,000,000, so the end time 2'000'000 is still ahead while 10 has
    // passed.
    FakeCalendar calendar(1'000'000);
    const std::string none;
    EXPECT_EQ(game::BillingNoticeText(0, 0x8031, 2'000'000, 0, calendar, none, none),
              "(PC방-실버) 프리미엄 정액 요금제 + Advanced Package");
    EXPECT_EQ(game::BillingNoticeText(0, 100, 10, 0, calendar, none, none), "귀하는 무료요금제 사용자 입니다.");
    EXPECT_EQ(game::BillingNoticeText(0, 100, 10, -1, calendar, none, none), "");
    // 3725 seconds are 3600 + 120 + 5, shown as 1 hour, 2 minutes and 5 seconds. With the same
    // plan value, 0 gives the free plan text and -1 gives no text.
    EXPECT_EQ(game::BillingNoticeText(0, 100, 10, 3725, calendar, none, none),
              "귀하는 정량요금제 사용자 입니다. (남은시간 : 1 시간 2 분 5 초)");
    EXPECT_EQ(game::BillingNoticeText(0, 0x8003, 10, 3725, calendar, none, none),
              "프리미엄 정액 요금제 + Exp UP (남은시간 : 1 시간 2 분 5 초)");
    EXPECT_EQ(game::BillingNoticeText(0, 5, 10, 0, calendar, none, none), "과금정보 요청에 실패 했습니다.");
    // 86400 seconds are one day after the start of 1970, so the day of the month is 2.
    EXPECT_EQ(game::BillingNoticeText(3, 1, 86400, 0, calendar, "day %d", none), "day 2");
    EXPECT_EQ(game::BillingNoticeText(3, 2, 0, 3725, calendar, none, "%d:%d:%d"), "1:2:5");
    EXPECT_EQ(game::PlayTimeLeftText(0, 400, 100), "");
    // 125 seconds become 2 minutes and 5 seconds. Service type 6 tells the minutes alone, and type
    // 2 has no text.
    EXPECT_EQ(game::PlayTimeLeftText(0, 100, 125), "개인 정액제 시간이 2분 5초 남았습니다.");
    EXPECT_EQ(game::PlayTimeLeftText(6, 100, 125), "Sisa waktu voucher kamu adalah 2 menit.");
    EXPECT_EQ(game::PlayTimeLeftText(2, 100, 125), "");
}

TEST_F(NoticeTest, BalloonNoticeInServiceTwelveShowsMessage1125) {
    client.texts[1125] = "Time is short.";
    client.serviceType = 12;
    Receive(packets::BalloonNotice(1, 2, 3));
    EXPECT_TRUE(Chat().empty());  // service type 0 alone also prints it
    // The balloon must exist in service type 12 although nothing went to the chat; its time is the
    // clock's current value, from which its age can be counted.
    ASSERT_NE(state.m_noticeBalloon, nullptr);
    EXPECT_EQ(state.m_noticeBalloonTime, clock.NowMs());
    // The same packet under service type 0 also prints message 1271 with its three numbers in
    // packet order.
    client.serviceType = 0;
    client.texts[1271] = "%d %d %d";
    Receive(packets::BalloonNotice(1, 2, 3));
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 1 2 3 6467839 0"});
}

} // namespace
