// Whispers received: the chat line's label by who the sender is, the id
// code, the ignore list and the priority flag, the balloon at the top, the
// whisper windows, the away answer and the user's own name; what became of
// the user's whisper with the greeting's silent count; ignore results.
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "data/tables/guild_info.h"
#include "game/game_chat_globals.h"
#include "game/game_chat_text.h"
#include "game/mode_messages.h"
#include "game/packets/whisper_packets.h"
#include "fake_whisper_windows.h"
#include "packet_group_fixture.h"
#include "packets/whisper_packets.h"
#include "platform/core/settings.h"
#include "session/away_message.h"
#include "session/session.h"
#include "ui/balloon/ui_balloon_text.h"

using namespace gametest;

namespace {

constexpr uint32_t kSender = 150023;

// The whisper group alone over the packet fakes, the mode's lines reaching
// the chat; the whisper windows record what they are offered.
class WhisperTest : public ChatPacketGroupTest<game::WhisperPackets> {
protected:
    WhisperTest() {
        mode.textMsgs = {mode_msg::kWhisper};
        client.texts = {{917, "Looks like a friend."}, {919, "Looks like a member."}, {941, "[Away] "},
                        {148, " is away."},            {149, " ignores you."},       {150, " ignores all."},
                        {193, " ignored."},            {198, " was not ignored."}};
        g_session.SetPlayerName("Isel");
        // The away message lives in a private settings file.
        setenv("XDG_CONFIG_HOME", settingsDir.Path().c_str(), 1);
        platform::ResetProcessSettings();
        away_message::SetText("Out fishing.");
        g_isAwayOn = 0;
        g_silentWhisperCount = 0;
        g_session.m_friendList.clear();
        g_session.ClearIgnoredWhisperNames();
        g_guildInfo.m_memberList.clear();
    }
    ~WhisperTest() override {
        away_message::Forget();
        platform::ResetProcessSettings();
        unsetenv("XDG_CONFIG_HOME");
        g_isAwayOn = 0;
        g_silentWhisperCount = 0;
        g_guildInfo.m_memberList.clear();
    }
    void AddFriend(const std::string& name) {
        MEMBER_INFO entry;
        entry.m_name = name;
        g_session.m_friendList.push_back(entry);
    }
    void AddGuildMember(const std::string& name) {
        GUILD_MEMBER_INFO member;
        member.m_charName = name;
        g_guildInfo.m_memberList.push_back(member);
    }
    std::vector<std::string> BalloonLines() const {
        return state.m_broadcastBalloon ? state.m_broadcastBalloon->Lines() : std::vector<std::string>{};
    }
    // The whispers asked of the mode since the last call (mode message 11:
    // the partner, and the chat's text the mode sends), as "partner|text".
    std::vector<std::string> Whispered() {
        std::vector<std::string> out;
        for (const std::string& partner : mode.textArgs) out.push_back(partner + "|" + chat.GetChatMsg());
        mode.textArgs.clear();
        return out;
    }
    FakeWhisperWindows whisperWindows;
    shell::ScopedInstall<game::IWhisperWindows> whisperWindowsInstalled{&whisperWindows};
    TempDir settingsDir;
    // The sender's id code as the lines show it, said to be one.
    const std::string code = "ID " + CSession::GetIdCodeText(kSender);
};

TEST_F(WhisperTest, TheLineIsLabelledBySenderWithTheIdCode) {
    struct Case {
        const char* what;
        packets::Bytes packet;
        std::vector<std::string> chat;
    };
    AddFriend("Wenna");
    AddGuildMember("Corrie");
    const Case cases[] = {
        {"stranger, no id", packets::Whisper("Tamsin", "hello"), {"shown", "1 ( From Tamsin ) : hello 65535 2"}},
        {"stranger", packets::WhisperWithId(kSender, "Tamsin", "hello"),
         {"shown", "1 ( From Tamsin [" + code + "] ) : hello 65535 2"}},
        {"friend", packets::WhisperWithId(kSender, "Wenna", "hi"),
         {"shown", "1 [ Friend Wenna (" + code + ") ] : hi 65535 2"}},
        {"friend, no id", packets::Whisper("Wenna", "hi"), {"shown", "1 [ Friend Wenna ] : hi 65535 2"}},
        {"member", packets::WhisperWithId(kSender, "Corrie", "yo"),
         {"shown", "1 [ Member Corrie (" + code + ") ] : yo 65535 2"}},
        {"priority", packets::WhisperWithId(kSender, "Tamsin", "now", 1),
         {"shown", "1 [ Tamsin (" + code + ") ] : now 65535 21"}},
        // A stranger whose name looks like a friend's is warned of twice.
        {"look-alike", packets::Whisper("Wenna ", "psst"),
         {"1 Looks like a friend. 65535 0", "19 Looks like a friend. 65535 0", "shown",
          "1 ( From Wenna  ) : psst 65535 2"}},
        // The text ends at its first zero, or at the packet's end.
        {"zero inside", packets::Whisper("Tamsin", std::string("one\0two", 7)), {"shown", "1 ( From Tamsin ) : one 65535 2"}},
        {"unterminated", packets::Whisper("Tamsin", "open", 0, false), {"shown", "1 ( From Tamsin ) : open 65535 2"}},
        {"empty", packets::Whisper("Tamsin", "", 0, false), {"shown", "1 ( From Tamsin ) :  65535 2"}},
    };
    for (const Case& c : cases) {
        Receive(c.packet);
        EXPECT_EQ(Chat(), c.chat) << c.what;
    }
    EXPECT_EQ(whisperWindows.senders.size(), std::size(cases));
    EXPECT_EQ(whisperWindows.senders[0], "Tamsin");
}

TEST_F(WhisperTest, AnIgnoredNameIsDroppedUnlessThePriorityFlagIsSet) {
    g_session.AddIgnoredWhisperName("Tamsin");
    Receive(packets::Whisper("Tamsin", "buy now"));
    EXPECT_TRUE(Chat().empty());
    EXPECT_EQ(state.m_broadcastBalloon, nullptr);

    Receive(packets::Whisper("Tamsin", "server notice", 7));
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", "1 [ Tamsin ] : server notice 65535 21"}));
    EXPECT_EQ(BalloonLines(), std::vector<std::string>{"[ Tamsin ] : server notice"});
    EXPECT_EQ(state.m_broadcastBalloon->m_textColor, 0xFFFFu);
    EXPECT_EQ(state.m_broadcastBalloon->m_y, 51);
    EXPECT_EQ(state.m_broadcastBalloonTime, clock.NowMs());
}

TEST_F(WhisperTest, AWhisperWindowTakesTheLineInsteadOfTheChat) {
    whisperWindows.open = {"Wenna"};
    Receive(packets::WhisperWithId(kSender, "Wenna", "in the window", 1));
    EXPECT_TRUE(Chat().empty());
    EXPECT_EQ(whisperWindows.offered,
              std::vector<std::string>{"Wenna|Wenna : in the window|2236962|" + std::to_string(kSender)});
    EXPECT_EQ(BalloonLines(), std::vector<std::string>{"[ Wenna ] : in the window"});
}

// The away answer is the stored line of a whisper (mode message 11) to the
// sender; one that is itself an away answer gets none.
TEST_F(WhisperTest, TheAwayAnswerGoesOnceAndNeverToAnAwayAnswer) {
    g_isAwayOn = 1;
    Receive(packets::Whisper("Tamsin", "are you there?"));
    EXPECT_EQ(Whispered(), std::vector<std::string>{"Tamsin|[Away] Out fishing."});

    Receive(packets::Whisper("Tamsin", "[Away] Gone to market."));
    EXPECT_TRUE(Whispered().empty());
    EXPECT_EQ(Chat().size(), 2u);  // still shown

    g_isAwayOn = 0;
    Receive(packets::Whisper("Tamsin", "are you there?"));
    EXPECT_TRUE(Whispered().empty());
}

// Two players away: each answer is itself answered at most once a minute per
// partner (the prefix check alone fails when the partner's away text comes
// without it), and other partners are answered meanwhile.
TEST_F(WhisperTest, AnAwayPartnerIsAnsweredAtMostOnceAMinute) {
    g_isAwayOn = 1;
    const std::vector<std::string> answer{"Tamsin|[Away] Out fishing."};
    struct Step {
        const char* sender;
        uint32_t afterMs;
        bool answered;
    } steps[] = {{"Tamsin", 0, true},      {"Tamsin", 1000, false}, {"Corwen", 0, true},
                 {"Tamsin", 58000, false}, {"Tamsin", 1000, true},  {"Tamsin", 59999, false}};
    for (const Step& step : steps) {
        clock.Advance(step.afterMs);
        Receive(packets::Whisper(step.sender, "Back soon, out at the mill."));
        EXPECT_EQ(!Whispered().empty(), step.answered) << step.sender << " at " << clock.NowMs();
    }
    // The text answered with is the one kept in the settings.
    away_message::Forget();
    clock.Advance(60000);
    Receive(packets::Whisper("Tamsin", "still there?"));
    EXPECT_EQ(Whispered(), answer);
}

TEST_F(WhisperTest, TheUsersOwnNameIsNotPrintedButAnsweredWhenAway) {
    g_isAwayOn = 1;
    Receive(packets::Whisper("Isel", "note to self"));
    EXPECT_TRUE(Chat().empty());
    EXPECT_TRUE(whisperWindows.senders.empty());
    ASSERT_EQ(mode.posted.size(), 1u);
    EXPECT_EQ(mode.posted[0].first, mode_msg::kWhisper);
    EXPECT_EQ(Whispered(), std::vector<std::string>{"Isel|[Away] Out fishing."});
}

TEST_F(WhisperTest, ResultsOfTheUsersWhisper) {
    AddFriend("Wenna");
    state.m_lastWhisperText = "see you";
    struct Case {
        const char* target;
        int result;
        std::vector<std::string> chat;
    };
    const Case cases[] = {
        {"Tamsin", 0, {"shown", "1 ( To Tamsin (" + code + ") : see you 65535 2"}},
        {"Wenna", 0, {"shown", "1 [ To Wenna (" + code + ") ] : see you 65535 2"}},
        {"Tamsin", 1, {"1 (Tamsin) is away. 65535 2"}},
        {"Tamsin", 2, {"1 (Tamsin) ignores you. 65535 2"}},
        {"Tamsin", 3, {"1 (Tamsin) ignores all. 65535 2"}},
        {"Tamsin", 9, {"1 (Tamsin) is away. 65535 2"}},
    };
    for (const Case& c : cases) {
        state.m_whisperTarget = c.target;
        Receive(packets::WhisperResult(uint8_t(c.result), kSender));
        EXPECT_EQ(Chat(), c.chat) << c.target << " " << c.result;
    }
}

// After three whispers of the friends' greeting the next three results of
// kind 0 or 1 stay unprinted; kinds 2 and 3 always show.
TEST_F(WhisperTest, TheGreetingsResultsStaySilentForKindsZeroAndOne) {
    state.m_whisperTarget = "Wenna";
    g_silentWhisperCount = 3;
    struct Case {
        int result;
        bool shown;
        int count;
    };
    for (const Case& c : {Case{0, false, 2}, Case{2, true, 2}, Case{1, false, 1}, Case{3, true, 1},
                          Case{0, false, 0}, Case{1, true, 0}, Case{0, true, 0}}) {
        Receive(packets::WhisperResult(uint8_t(c.result), kSender));
        EXPECT_EQ(!Chat().empty(), c.shown) << c.result;
        EXPECT_EQ(g_silentWhisperCount, c.count) << c.result;
    }
}

TEST_F(WhisperTest, IgnoreResultsByKindAndResult) {
    struct Case {
        int kind, result;
        std::vector<std::string> chat;
    };
    const Case cases[] = {
        {0, 0, {"shown", "1 Tamsin ignored. 65535 0"}},
        {0, 1, {"shown", "1 Tamsintext 194 65535 0"}},
        {1, 2, {"shown", "1 Tamsin was not ignored. 65535 0"}},
        {2, 0, {"shown"}},
        {0, 3, {"shown"}},
    };
    for (const Case& c : cases) {
        state.m_ignoreTargetName = "Tamsin";
        state.m_whisperSettingPending = 1;
        Receive(packets::IgnoreResult(uint8_t(c.kind), uint8_t(c.result)));
        EXPECT_EQ(Chat(), c.chat) << c.kind << " " << c.result;
        EXPECT_EQ(state.m_whisperSettingPending, 0);
    }
}

} // namespace
