// Chat commands that need the user's character or reach past the game mode:
// head and body turns, the equipment display, the friends' greeting, the
// away, frame-skip and sound switches, the aura refresh, navigation, the
// build lines, and the sent whisper kept in a replay.
#include <algorithm>
#include <functional>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "game/game_chat_globals.h"
#include "game/game_chat_text.h"
#include "game_services_fixture.h"
#include "fake_route_finder.h"
#include "replay/memory_replay.h"
#include "shell/build_info.h"

using namespace gametest;

namespace {

// An actor in sight that keeps the messages it was sent.
class AuraActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
    // Notes the message and then passes it on to the real actor, because the test also reads the
    // aura state that the base class keeps.
    int SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4) override {
        got.push_back(message);
        return CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
    }
    std::vector<int> got;
};

// Gives each test a character and a known start. The whisper count, the away switch and the route
// requests live outside the fixture, so they are reset both before and after a test, and neither
// an earlier test nor a failed one can leak into the next.
class PlayerCommandTest : public GameServicesTest {
protected:
    PlayerCommandTest() {
        g_session.SetPlayerName("Ann");
        g_session.m_friendList.clear();
        g_silentWhisperCount = 0;
        g_isAwayOn = 0;
        gametest::g_routeFinder.m_requests.clear();
        mode->World()->CreatePlayer();
        player = mode->World()->m_player;
    }
    ~PlayerCommandTest() override {
        g_silentWhisperCount = 0;
        g_isAwayOn = 0;
        gametest::g_routeFinder.m_requests.clear();
    }
    // Sends the command with pointers into a local array, valid only during the call. It clears
    // the chat entries as well as the messages, so a test can compare chat.ui whole for the latest
    // command.
    void Command(int id, std::string a1 = {}, std::string a2 = {}, std::string a3 = {}) {
        const std::string args[3] = {std::move(a1), std::move(a2), std::move(a3)};
        ModeMsgs().clear();
        chat.ui.clear();
        mode->SendMsg(CGameMode::kMsgTypedChat, id, reinterpret_cast<intptr_t>(&args));
    }
    // The mode messages the command posted (the 42 itself left out).
    std::vector<std::pair<int, intptr_t>> Posted() {
        // Steps over the first entry, so it is valid only after Command, which guarantees that
        // there is one.
        return std::vector<std::pair<int, intptr_t>>(ModeMsgs().begin() + 1, ModeMsgs().end());
    }
    void AddFriends(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            MEMBER_INFO entry;
            entry.m_name = name;
            g_session.m_friendList.push_back(entry);
        }
    }
    // Borrowed from the world and valid as long as the world keeps this character.
    CPlayer* player = nullptr;
};

// The turn request 0x0951: u16 head direction, u8 body direction.
std::vector<uint8_t> TurnRequest(int head, int body) { return Packet(0x0951, {{2, uint32_t(head)}, {1, uint32_t(body)}}); }

TEST_F(PlayerCommandTest, TurnsChangeTheCharacterAndTellTheServer) {
    struct Case {
        int command;
        float rotation;
        int head;
        float newRotation;
        int newHead, body;
    };
    // The body value counts eighths of a turn from 180 degrees: 225 gives 1, 135 gives 7, and 315
    // is three eighths on and gives 3. Turning from 350 ends at 35, which is 215 degrees past 180
    // or 4.8 eighths, and is sent as 5. The head goes from 0 to 1 and then changes between 1 and
    // 2.
    const Case cases[] = {
        {110, 180, 0, 225, 0, 1},  // an eighth to the left
        {111, 180, 0, 135, 0, 7},  // and to the right
        {111, 0, 2, 315, 2, 3},    // below 0 comes round
        {110, 350, 1, 35, 1, 5},   // past 360 too
        {109, 180, 0, 180, 1, 0},  // the head shakes to one side,
        {109, 180, 1, 180, 2, 0},  // then to the other
        {109, 90, 2, 90, 1, 6},
    };
    for (const Case& c : cases) {
        // Written straight into the character, so no case depends on the turn before it.
        player->m_rotation = c.rotation;
        player->m_headDir = c.head;
        Command(c.command);
        EXPECT_FLOAT_EQ(player->m_rotation, c.newRotation) << c.command << " from " << c.rotation;
        EXPECT_EQ(player->m_headDir, c.newHead) << c.command << " from " << c.rotation;
        EXPECT_EQ(Sent(), TurnRequest(c.newHead, c.body)) << c.command << " from " << c.rotation;
    }
}

// Tries both limits of the time window. Five steps of 301 ms make 1505 ms and count, of 300 ms
// 1500 ms and don't; 599 ms makes 2995 ms and counts, 600 ms 3000 ms and doesn't. The last case
// repeats a good pace with another job and must stay silent.
TEST_F(PlayerCommandTest, SixQuickHeadShakesOfJobSixTellTheServer) {
    struct Case {
        int job;
        uint32_t stepMs;
        bool told;
    };
    // Six shakes span five steps: 1501 ms up to 2999 ms counts.
    for (const Case& c : {Case{6, 301, true}, Case{6, 300, false}, Case{6, 599, true}, Case{6, 600, false},
                          Case{4, 301, false}}) {
        g_session.m_job = c.job;
        // The shakes of the case before would otherwise be counted together with the new ones.
        std::fill(std::begin(mode->m_headTurnTimes), std::end(mode->m_headTurnTimes), 0u);
        bool told = false;
        for (int i = 0; i < 6; ++i) {
            clock.Advance(c.stepMs);
            Command(109);
            const auto posted = Posted();
            // Looks through all the messages posted by this shake, since the shake may post others
            // besides 170. The value is replaced each time, so after the loop it speaks for the
            // sixth shake.
            told = std::any_of(posted.begin(), posted.end(), [](auto& m) { return m.first == 170; });
            if (i < 5) EXPECT_FALSE(told) << c.job << " " << c.stepMs << " shake " << i;
        }
        EXPECT_EQ(told, c.told) << c.job << " " << c.stepMs;
        // The newest stored time is cleared once the server has been told, so this series can't
        // simply be carried on.
        if (told) EXPECT_EQ(mode->m_headTurnTimes[5], 0u);
    }
}

TEST_F(PlayerCommandTest, EquipmentDisplayAsksForTheOpposite) {
    for (const int shown : {0, 1}) {
        // Set by hand on each pass, so the posted value is compared with a known state: 0 asks for
        // 1, and 1 asks for 0.
        g_session.m_equipOpenToOthers = shown;
        Command(184);
        EXPECT_EQ(Posted(), (std::vector<std::pair<int, intptr_t>>{{254, shown ? 0 : 1}}));
    }
    // Put back because the session is shared with other tests.
    g_session.m_equipOpenToOthers = 0;
}

TEST_F(PlayerCommandTest, TheGreetingIsWhisperedToEveryFriend) {
    struct Case {
        std::string argument, line, tag;
        int service;
        std::string whispered, shown;
    };
    // The argument is only the first word, "well", yet "well met" is whispered, so the text comes
    // from the stored line. With neither, "*^_^*" is used. In the shown line the tag appears only
    // under service type 3 and only with a typed text.
    const Case cases[] = {
        {"well", "well met", "", 0, "(Hi) well met", "[ To Friends ] : (Hi) well met"},
        {"well", "well met", "|01", 0, "(Hi) well met", "[ To Friends ] : (Hi) well met"},
        {"well", "well met", "|01", 3, "(Hi) well met", "[ To Friends ] : (Hi) |01well met"},
        {"", "", "|01", 3, "(Hi) *^_^*", "[ To Friends ] : (Hi) *^_^*"},
    };
    // Three friends: the repeat check would refuse the third same whisper.
    AddFriends({"Brannoch", "Wren", "Tamsin"});
    for (const Case& c : cases) {
        g_silentWhisperCount = 0;
        // All cases but the last whisper the same text, so the last line is forgotten to let each
        // begin afresh.
        mode->m_lastChatLine.clear();
        client.serviceType = c.service;
        chat.fontEscape = c.tag;
        chat.stored = c.line;
        Command(150, c.argument);
        std::vector<uint8_t> expected;
        for (const char* name : {"Brannoch", "Wren", "Tamsin"}) {
            // In the packet the tag stands before "(Hi)", while the shown line has it behind. The
            // whispers are expected in the order of the friend list.
            const std::vector<uint8_t> whisper = game::WhisperPacket(name, c.tag + c.whispered);
            expected.insert(expected.end(), whisper.begin(), whisper.end());
        }
        EXPECT_EQ(Sent(), expected) << c.shown;
        EXPECT_EQ(chat.ui.back(), (ChatUi{1, c.shown, 0x1EFFFF, 0})) << c.shown;
        // One for each friend. This count lets the answers to these whispers be told from answers
        // to ordinary ones.
        EXPECT_EQ(g_silentWhisperCount, 3) << c.shown;
    }
    chat.fontEscape.clear();
    client.serviceType = 0;
}

TEST_F(PlayerCommandTest, TheGreetingCountStopsAtForty) {
    // Friends are not checked for equal names here, so 45 entries of one name are the shortest way
    // past the limit.
    for (int i = 0; i < 45; ++i) AddFriends({"Brannoch"});
    Command(150);
    // Only the total size is compared: all 45 whispers leave although the count ends at 40.
    EXPECT_EQ(Sent().size(), 45 * game::WhisperPacket("Brannoch", "(Hi) *^_^*").size());
    EXPECT_EQ(g_silentWhisperCount, 40);
}

// Each delivered or unanswered greeting takes one off the count, so later
// whispers count toward the repeat check again.
TEST_F(PlayerCommandTest, WhisperResultsLowerTheGreetingCount) {
    AddFriends({"Brannoch", "Wren"});
    Command(150);
    Sent();
    struct Case {
        int result, count;
    };
    // The count starts at 2, one for each friend. Results 0 and 1 take one off, while 2 and 3
    // leave it alone. The final 0 arrives when the count is already 0 and must not bring it below.
    for (const Case& c : {Case{2, 2}, Case{0, 1}, Case{3, 1}, Case{1, 0}, Case{0, 0}}) {
        Deliver(Packet(0x09DF, {{1, uint32_t(c.result)}, {4, 150001}}));
        // Deliver only puts the bytes on the connection; the result is handled when the packets
        // are pumped.
        mode->PumpPackets();
        EXPECT_EQ(g_silentWhisperCount, c.count) << "result " << c.result;
    }
}

TEST_F(PlayerCommandTest, WhispersSkipTheRepeatCheckWhileAway) {
    // Going through both states shows the difference: away, all three equal whispers are sent, and
    // otherwise the third is refused.
    for (const int away : {1, 0}) {
        g_isAwayOn = away;
        mode->m_lastChatLine.clear();
        // The repeat check keeps both the last line and a counter, so both are cleared between the
        // two passes.
        mode->m_sameChatCount = 0;
        size_t sent = 0;
        for (int i = 0; i < 3; ++i) {
            // Stored anew for each whisper, so that all three start from the same text.
            chat.stored = "back soon";
            mode->SendMsg(CGameMode::kMsgWhisper, reinterpret_cast<intptr_t>("Wren"));
            sent += Sent().empty() ? 0 : 1;
        }
        EXPECT_EQ(sent, away ? 3u : 2u) << away;
    }
}

TEST_F(PlayerCommandTest, SwitchesKeptOutsideTheSession) {
    struct Case {
        int command;
        // A function and not a value, because the switch has to be read before and after each
        // command.
        std::function<int()> value;
        int onText, offText;
    };
    const Case cases[] = {
        {10, [this] { return int(chat.frameSkip); }, 29, 30},
        {194, [this] { return chat.buttonSoundOnly; }, 1498, 1499},
    };
    for (const Case& c : cases)
        for (int flip = 0; flip < 2; ++flip) {
            // The value before the command decides the text: a switch that was on must answer with
            // its off text. Two flips bring it back to where it began.
            const int before = c.value();
            Command(c.command);
            EXPECT_NE(c.value(), before) << c.command;
            EXPECT_EQ(chat.ui.back(), (ChatUi{1, "text " + std::to_string(before ? c.offText : c.onText), 0x64FFFF, 0}))
                << c.command;
        }
    // Without sound the button switch still answers.
    chat.hasSound = false;
    Command(194);
    EXPECT_EQ(chat.Lines(), std::vector<std::string>{"text 1498"});
    chat.hasSound = true;
}

TEST_F(PlayerCommandTest, TheAwaySwitchOpensItsWindowWhenItTurnsOn) {
    Command(152);
    EXPECT_EQ(g_isAwayOn, 1);
    EXPECT_EQ(windows.opened.back(), 116);
    EXPECT_TRUE(chat.Lines().empty());
    // Remembered so that turning the switch off can be shown to open nothing; that side answers
    // with a chat line instead.
    const size_t opened = windows.opened.size();
    Command(152);
    EXPECT_EQ(g_isAwayOn, 0);
    EXPECT_EQ(windows.opened.size(), opened);
    EXPECT_EQ(chat.Lines(), std::vector<std::string>{"text 943"});
}

TEST_F(PlayerCommandTest, SoundOnPlaysEverySoundAgain) {
    client.soundOn = 0;
    // Set by hand before each command: turning the sound on must clear it, turning it off must
    // leave it.
    chat.buttonSoundOnly = 1;
    Command(11);
    EXPECT_EQ(client.soundOn, 1);
    EXPECT_EQ(chat.buttonSoundOnly, 0);
    chat.buttonSoundOnly = 1;
    Command(11);  // off leaves the button sounds alone
    EXPECT_EQ(client.soundOn, 0);
    EXPECT_EQ(chat.buttonSoundOnly, 1);
}

TEST_F(PlayerCommandTest, TheLightMapSwitchKeepsItsOppositeSilently) {
    const int before = g_lightmapOn;
    for (int flip = 0; flip < 2; ++flip) {
        Command(118);
        // The session keeps the reverse of the global switch, so it reads 0 while light maps are
        // on. Both flips are checked, and after the second the global is back at its first value.
        EXPECT_EQ(g_session.m_gameByteFlags[0], g_lightmapOn ? 0 : 1);
    }
    EXPECT_EQ(g_lightmapOn, before);
    EXPECT_TRUE(chat.ui.empty());
}

// Gives two actors in sight the same refresh. The one of level 99 must lose its aura through
// message 109 and get it back through 125, ending with the aura shown again; the one whose level
// was never set must receive no message at all.
TEST_F(PlayerCommandTest, TheAuraSwitchRefreshesTheAurasOfActorsWithALevel) {
    auto* levelled = new AuraActor;
    levelled->m_id = 110007;
    levelled->m_level = 99;
    auto* unlevelled = new AuraActor;
    unlevelled->m_id = 110008;
    mode->World()->AddActor(levelled);
    mode->World()->AddActor(unlevelled);
    levelled->m_auraShown = 99;  // shown: only a removal lets it show again
    Command(106);
    EXPECT_GT(std::count(levelled->got.begin(), levelled->got.end(), 109), 0);  // the aura removed
    EXPECT_EQ(std::count(levelled->got.begin(), levelled->got.end(), 125), 1);  // and asked for again
    EXPECT_EQ(levelled->m_auraShown, 99);
    EXPECT_TRUE(unlevelled->got.empty());
    // The second use puts the switch back for the tests that follow.
    Command(106);
}

TEST_F(PlayerCommandTest, NavigationTowardATypedCell) {
    struct Case {
        int command;
        std::string cell, options;
        bool asked;
        int32_t flags = 0, x = 0, y = 0;
    };
    // Each coordinate may run from 0 to 500, so 500 passes and 501 does not. The options of 209
    // add up as bits: the first gives 2, the second 1 and the third 4, so 1/1/1 makes 7. Command
    // 208 takes no options and uses 5, which is the second and third together. A wrong number of
    // parts, an empty part or a value such as 2 refuses the whole command.
    const Case cases[] = {
        {208, "100/100", "", true, 5, 100, 100},
        {208, "0/500", "", true, 5, 0, 500},
        {208, "501/20", "", false},
        {208, "-1/20", "", false},
        {208, "100", "", false},
        {208, "/20", "", false},
        {208, "12a/4", "", false},
        {208, "1/2/3", "", false},
        {209, "10/20", "1/1/1", true, 7, 10, 20},
        {209, "10/20", "1/0/0", true, 2, 10, 20},  // scroll
        {209, "10/20", "0/1/0", true, 1, 10, 20},  // zelk
        {209, "10/20", "0/0/1", true, 4, 10, 20},  // plane
        {209, "10/20", "1/1/2", false},
        {209, "10/20", "1/1", false},
        {209, "10/20", "1/1/1/1", false},
        {209, "10/20", "1//1", false},
        {209, "999/20", "1/1/1", false},
    };
    for (const Case& c : cases) {
        gametest::g_routeFinder.m_requests.clear();
        Command(c.command, "tarnwick", c.cell, c.options);
        if (!c.asked) {
            // A refusal has two sides: no request reaches the route finder, and the one line shown
            // says so.
            EXPECT_TRUE(gametest::g_routeFinder.m_requests.empty()) << c.cell << " " << c.options;
            EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{1, "text 2315", 0x62B0FF, 0}})) << c.cell << " " << c.options;
            continue;
        }
        ASSERT_EQ(gametest::g_routeFinder.m_requests.size(), 1u) << c.cell << " " << c.options;
        const NAVI_REQUEST& r = gametest::g_routeFinder.m_requests.front();
        // Apart from the cell and the flags, these fields are the same for both commands.
        EXPECT_EQ(r.m_mapName, "tarnwick");
        EXPECT_EQ(r.m_type, 0);
        EXPECT_EQ(r.m_flags, c.flags) << c.cell << " " << c.options;
        EXPECT_EQ(r.m_flagByte, 1);
        EXPECT_EQ(r.m_x, c.x);
        EXPECT_EQ(r.m_y, c.y);
        EXPECT_EQ(r.m_id, 1002);
        EXPECT_TRUE(chat.ui.empty());
    }
}

TEST_F(PlayerCommandTest, TheBuildLines) {
    Command(206);
    // The date, time and serial are read from the build itself, but the version is written out
    // here and has to be changed together with the program's.
    EXPECT_EQ(chat.Lines(), (std::vector<std::string>{"build : " + shell::BuildDateText() + " - " + shell::BuildTimeText(),
                                                      "ver : 14.2.3", shell::BuildSerialText()}));
    // Without this, an empty serial would match itself in the comparison above.
    EXPECT_FALSE(shell::BuildSerialText().empty());
}

// The recorder's client event 906 of the whisper just sent.
std::vector<uint8_t> WhisperEvent(const std::string& name, const std::string& text) {
    // The record has a fixed size of 254 bytes. Starting from zeros supplies the padding and the
    // closing zero of both strings, which the copies below don't write.
    std::vector<uint8_t> record(254, 0);
    const uint8_t head[] = {0xAE, 0x08, 0x8A, 0x03, 254, 0};
    std::copy(std::begin(head), std::end(head), record.begin());
    // The name has the 25 bytes from 6 to 30 and the text the rest from 31 on. Neither copy checks
    // a length, so callers must pass strings that fit.
    std::copy(name.begin(), name.end(), record.begin() + 6);
    std::copy(text.begin(), text.end(), record.begin() + 31);
    return record;
}

TEST_F(PlayerCommandTest, SentWhispersGoToTheReplayWhileItsChatIsRecorded) {
    MemoryReplay& replay = MemoryReplay::Instance();
    struct Case {
        int state;
        bool chatRecorded;
        std::string text;
        bool recorded;
    };
    // From offset 31 the text ends at 252, which leaves the last two of the 254 bytes zero.
    const std::string longest(221, 'w');
    const Case cases[] = {
        {2, true, "psst", true},
        {2, true, longest, true},  // the longest whisper, whole and terminated
        {2, false, "psst", false},
        {1, true, "psst", false},
    };
    for (const Case& c : cases) {
        // The replay is shared by all tests, so it is emptied before each case; otherwise the
        // count of 1 below would include older records.
        replay.Clear();
        replay.SetState(c.state);
        replay.m_chatShown = c.chatRecorded;
        mode->m_lastChatLine.clear();
        chat.stored = c.text;
        mode->SendMsg(CGameMode::kMsgWhisper, reinterpret_cast<intptr_t>("Brannoch"));
        // Checked in each case, recorded or not: recording must not change what goes to the
        // server.
        EXPECT_EQ(Sent(), game::WhisperPacket("Brannoch", c.text));
        if (!c.recorded) {
            EXPECT_TRUE(replay.m_records.empty()) << c.state << " " << c.chatRecorded;
            continue;
        }
        ASSERT_EQ(replay.m_records.size(), 1u);
        EXPECT_EQ(replay.m_records[0].kind, 42);
        EXPECT_EQ(replay.m_records[0].bytes, WhisperEvent("Brannoch", c.text));
    }
    // A whisper that is not sent is not recorded.
    replay.Clear();
    replay.SetState(2);
    chat.stored = "psst";
    // "Ann" is the character's own name, set in the constructor, and a whisper to oneself is
    // refused. The recorder is on at this point, so the empty list is due to the refusal.
    mode->SendMsg(CGameMode::kMsgWhisper, reinterpret_cast<intptr_t>("Ann"));
    EXPECT_TRUE(replay.m_records.empty());
    replay.Clear();
    // Put back because the last case would otherwise decide what later tests record.
    replay.m_chatShown = true;
}

} // namespace
