// The chat-command processor: plain lines by marker, modifier and channel,
// commands that post mode messages, emotions, packets and switches.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/game_chat_text.h"
#include "game_fakes.h"

using namespace gametest;

namespace {

// Enters the game and clears the session fields that decide where a line goes, since the session
// is global and may still hold another test's party or clan. A test stores a line or passes
// arguments, calls Command, and then reads Posted(), Sent() or the chat fake.
class ChatCommandTest : public GameModeTest {
protected:
    ChatCommandTest() {
        Enter();
        g_session.SetPlayerName("Ann");
        g_session.m_partyList.clear();
        g_session.m_chatTarget = 0;
        g_session.m_isClanMember = 0;
    }
    // Sends a command the way the chat does, with three argument strings behind one pointer. The
    // array is local, so the arguments can be read only while SendMsg runs. The chat entries are
    // not cleared here, which is why tests look at the last one.
    void Command(int id, std::string a1 = {}, std::string a2 = {}, std::string a3 = {}) {
        const std::string args[3] = {std::move(a1), std::move(a2), std::move(a3)};
        // Emptied first so that the command's own message becomes entry 0, which Posted() then
        // steps over.
        ModeMsgs().clear();
        mode->SendMsg(CGameMode::kMsgTypedChat, id, reinterpret_cast<intptr_t>(&args));
    }
    // The mode messages the command posted (the 42 itself left out).
    std::vector<std::pair<int, intptr_t>> Posted() {
        // Needs a Command call before it: with an empty list, begin() + 1 would lie past the end.
        std::vector<std::pair<int, intptr_t>> posted(ModeMsgs().begin() + 1, ModeMsgs().end());
        return posted;
    }
};

// Runs the same few lines through different settings and looks at the first message posted: 6 for
// normal speech, 66 for the party, 129 for the guild and, below the table, 286 for the clan.
TEST_F(ChatCommandTest, PlainLinesGoByMarkerModifierAndChannel) {
    struct Case {
        int channel;
        std::string line;
        bool ctrl, alt, party, guild;
        int message;       // 0: nothing posted
        std::string sent;  // the stored line the message reads
    };
    // A marker reverses the channel: "%hi" is party speech (66) on channel 0 and normal speech (6)
    // on channel 1. The two markers differ when the group is missing: "%hi" without a party falls
    // back to 6, while "$hi" on channel 0 without a guild still posts 129.
    const Case cases[] = {
        {0, "hi", false, false, false, false, 6, "hi"},
        {0, "%hi", false, false, true, false, 66, "hi"},   // the marker, with party members
        {0, "%hi", false, false, false, false, 6, "hi"},   // no party: normal speech
        {0, "%", false, false, true, false, 0, ""},        // a marker alone sends nothing
        {0, "$", false, false, false, true, 0, ""},
        {0, "$hi", false, false, false, false, 129, "hi"}, // guild mark
        {0, "hi", true, false, true, false, 66, "hi"},     // Ctrl marks party speech
        {0, "hi", false, true, false, true, 129, "hi"},    // Alt marks guild speech
        {1, "hi", false, false, true, false, 66, "hi"},    // the party channel
        {1, "%hi", false, false, true, false, 6, "hi"},    // the party channel's marker: normal speech
        {2, "hi", false, false, false, true, 129, "hi"},   // the guild channel
        {2, "$hi", false, false, false, true, 6, "hi"},
        {2, "hi", false, false, false, false, 6, "hi"},    // the guild channel without a guild
        {3, "hi", false, false, false, false, 6, "hi"},    // the clan channel outside a clan
    };
    for (const Case& c : cases) {
        chat.chatMode = c.channel;
        g_session.m_partyList.clear();
        // One empty entry is enough, because what counts for these cases is that the list has a
        // member.
        if (c.party) g_session.m_partyList.emplace_back();
        chat.guildId = c.guild ? 9 : 0;
        chat.ctrl = c.ctrl, chat.alt = c.alt;
        chat.stored = c.line;
        // Nearly all cases say "hi", so the last line is forgotten each time to keep the check for
        // repeated lines out of the result.
        mode->m_lastChatLine.clear();
        Command(0);
        Sent();
        const auto posted = Posted();
        if (c.message == 0) {
            EXPECT_TRUE(posted.empty()) << c.channel << " " << c.line;
            continue;
        }
        // Must stop the test here, since front() of an empty list is undefined.
        ASSERT_FALSE(posted.empty()) << c.channel << " " << c.line;
        EXPECT_EQ(posted.front().first, c.message) << c.channel << " " << c.line;
    }
    chat.ctrl = chat.alt = false;
    g_session.m_partyList.clear();
    chat.chatMode = 3;
    // The table has channel 3 only for a character outside a clan, where it falls back to 6; with
    // membership the same line gives 286.
    g_session.m_isClanMember = 1;
    chat.stored = "hi";
    Command(0);
    EXPECT_EQ(Posted().front().first, 286);
    chat.stored = "hi";
    // The channel is still 3 and the character still a clan member, so the 6 comes from the
    // command itself.
    Command(50);  // always normal speech
    EXPECT_EQ(Posted().front().first, 6);
}

// Several commands can share one message and differ in its value: 1 and 103 both post message 7,
// with 0 and 5, while 93 and 94 turn the same "12" into 12 and -12. An argument that does not fit,
// such as "maybe" for a switch, posts nothing at all.
TEST_F(ChatCommandTest, TableCommandsPostTheirMessages) {
    const std::string name = "Brannoch";
    Command(1);
    EXPECT_EQ(Posted().front(), (std::pair<int, intptr_t>{7, 0}));
    Command(103);
    EXPECT_EQ(Posted().front(), (std::pair<int, intptr_t>{7, 5}));
    Command(93, "12");
    EXPECT_EQ(Posted().front(), (std::pair<int, intptr_t>{155, 12}));
    Command(94, "12");
    EXPECT_EQ(Posted().front(), (std::pair<int, intptr_t>{155, -12}));
    Command(160);
    EXPECT_EQ(Posted().front(), (std::pair<int, intptr_t>{284, 3}));
    Command(148);
    EXPECT_EQ(Posted().size(), 32u);
    Command(44, "ON");
    EXPECT_EQ(Posted().front(), (std::pair<int, intptr_t>{85, 1}));
    Command(44, "maybe");
    EXPECT_TRUE(Posted().empty());
    // The cache maps ids to names and command 25 needs the reverse: given "Brannoch" it posts the
    // id 110007. A name that is not cached posts nothing.
    mode->m_actorNameCache[110007] = name;
    Command(25, name);
    EXPECT_EQ(Posted().front(), (std::pair<int, intptr_t>{49, 110007}));
    Command(25, "Nobody");
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ChatCommandTest, EmotionsAndTheDice) {
    struct Case {
        int command, emotion;
    };
    for (const Case& c : {Case{29, 0}, Case{41, 12}, Case{79, 14}, Case{66, 15}, Case{85, 33}, Case{133, 47},
                          Case{170, 65}, Case{192, 80}}) {
        Command(c.command);
        EXPECT_EQ(Posted().front(), (std::pair<int, intptr_t>{31, c.emotion})) << c.command;
    }
    // Collects the distinct results of 200 rolls and expects exactly the emotions 58 to 63. If the
    // six are equally likely, the chance that one never comes up is about 1 in 10 to the power of
    // 15, so the test does not fail by chance.
    std::set<intptr_t> faces;
    for (int i = 0; i < 200; ++i) {
        Command(159);
        ASSERT_EQ(Posted().size(), 1u);
        EXPECT_EQ(Posted().front().first, 31);
        faces.insert(Posted().front().second);
    }
    EXPECT_EQ(faces, (std::set<intptr_t>{58, 59, 60, 61, 62, 63}));
}

TEST_F(ChatCommandTest, PacketCommands) {
    Command(15);
    EXPECT_EQ(Sent(), game::FixedPacket(0x00D3, {}));
    // One ignored name tells the two commands apart: 16 sends the value 0 and keeps the list, 17
    // sends 1, empties it and marks a setting as pending.
    g_session.m_ignoredWhisperNames = {"Brannoch"};
    Command(16);
    EXPECT_EQ(Sent(), game::FixedPacket(0x00D0, {{1, 0}}));
    EXPECT_EQ(g_session.m_ignoredWhisperNames.size(), 1u);
    Command(17);
    EXPECT_EQ(Sent(), game::FixedPacket(0x00D0, {{1, 1}}));
    EXPECT_TRUE(g_session.m_ignoredWhisperNames.empty());
    EXPECT_EQ(mode->m_whisperSettingPending, 1);
    Command(182);
    EXPECT_EQ(Sent(), game::FixedPacket(0x02C8, {{1, 1}}));

    // 18 blocks and 19 allows a name of at most 24 bytes.
    Command(19, "Brannoch");
    // Built by hand: two bytes of packet id with the low byte first, 24 bytes for the name from
    // offset 2, and the flag at offset 26, which makes 27. The bytes behind the eight letters stay
    // zero.
    std::vector<uint8_t> expected(27, 0);
    expected[0] = 0xCF, expected[1] = 0x00, expected[26] = 1;
    std::copy_n("Brannoch", 8, expected.begin() + 2);
    EXPECT_EQ(Sent(), expected);
    // One byte over the limit, so nothing is sent; the name is still kept as the last ignore
    // target.
    Command(18, std::string(25, 'x'));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mode->m_ignoreTargetName, std::string(25, 'x'));
}

TEST_F(ChatCommandTest, SetOneFlipsItsFourSwitchesOnce) {
    CSession& s = g_session;
    const int before[] = {s.m_isSkillFailMsg, s.m_nameBalloonOption, s.m_isNoCtrl, s.m_isWindowSnap};
    Command(114);
    const int after[] = {s.m_isSkillFailMsg, s.m_nameBalloonOption, s.m_isNoCtrl, s.m_isWindowSnap};
    // Compared as true or false, so the stored numbers don't matter. A switch flipped twice would
    // be back at its old value and fail here.
    for (int i = 0; i < 4; ++i) EXPECT_NE(bool(before[i]), bool(after[i])) << i;
    // Each switch confirms itself.
    EXPECT_EQ(chat.Lines().size(), 4u);
}

TEST_F(ChatCommandTest, SwitchesConfirmOnAndOff) {
    // Sets the starting side, so it is known which of the two texts each flip must show.
    g_session.m_isNoTalkMsg = 0;
    Command(113);
    EXPECT_EQ(g_session.m_isNoTalkMsg, 1);
    EXPECT_EQ(chat.ui.back(), (ChatUi{1, "text 734", 0x64FFFF, 0}));
    Command(113);
    EXPECT_EQ(g_session.m_isNoTalkMsg, 0);
    EXPECT_EQ(chat.ui.back(), (ChatUi{1, "text 733", 0x64FFFF, 0}));
    // The battleground switch sends plain lines to battleground chat.
    Command(185);
    chat.stored = "hi";
    Command(0);
    EXPECT_EQ(Posted().front().first, 255);
    // Flipped back, so that plain lines take their usual way again.
    Command(185);
}

// Turning the AI trace on empties TraceAI.txt in the working folder, and
// never through a link planted in its place.
TEST_F(ChatCommandTest, TheAiTraceEmptiesItsFileButNoLinkInItsPlace) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's folder; what an earlier
    // run with the same id left is removed first.
    const fs::path folder = fs::temp_directory_path() / ("qv_traceai_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "outside");
    // The unnamed stream is closed at the end of this statement, so the four bytes are in the file
    // before the command runs.
    std::ofstream(folder / "outside" / "victim") << "keep";
    names.workingFolder = folder.string();
    // The first call turns the trace on, which is the step that touches the file, and the second
    // leaves the switch as it was found.
    const auto traceOnAndOff = [&] {
        Command(161);
        Command(161);
    };
    // The two targets cover two kinds of harm: opening the link for writing could empty the
    // existing file, which must keep its 4 bytes, or create the one that does not exist yet.
    for (const fs::path& target : {folder / "outside" / "victim", folder / "outside" / "made"}) {
        // Removes the link itself and not its target; on the first pass there is nothing to
        // remove, which is no error.
        fs::remove(folder / "TraceAI.txt");
        fs::create_symlink(target, folder / "TraceAI.txt");
        traceOnAndOff();
        EXPECT_EQ(fs::file_size(folder / "outside" / "victim"), 4u);
        EXPECT_FALSE(fs::exists(folder / "outside" / "made"));
    }
    fs::remove(folder / "TraceAI.txt");
    // The ordinary case: a real file with old content in the same place is cut down to 0 bytes.
    std::ofstream(folder / "TraceAI.txt") << "old trace";
    traceOnAndOff();
    EXPECT_EQ(fs::file_size(folder / "TraceAI.txt"), 0u);
    fs::remove_all(folder);
}

TEST_F(ChatCommandTest, UserCountUnderServiceFourIsRefused) {
    client.serviceType = 4;
    Command(6);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(chat.ui.back(), (ChatUi{1, "text 95", 0xFFFF, 0}));
    // The same command passes under service type 0, so the refusal above comes from the service
    // type alone.
    client.serviceType = 0;
    Command(6);
    EXPECT_EQ(Posted().front().first, 32);
}

TEST_F(ChatCommandTest, WebAddressesGoToTheBrowserAndUnknownIdsDoNothing) {
    Command(207, "https://example.org/tarnwick");
    EXPECT_EQ(chat.opened, std::vector<std::string>{"https://example.org/tarnwick"});
    for (const int id : {204, 216, 400, -1}) Command(id);
    // Still the one address from before, so none of the four ids opened anything; the checks below
    // cover lines and packets in the same way.
    EXPECT_EQ(chat.opened.size(), 1u);
    EXPECT_TRUE(chat.ui.empty());
    EXPECT_TRUE(Sent().empty());
}

} // namespace
