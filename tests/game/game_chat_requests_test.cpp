// Chat requests: the stored line goes out as each chat packet, the repeat
// check, the flood control's bursts, fast lines and near-identical strikes,
// whispers, broadcasts, group chat limits and the canned lines.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "../effects/quiet_effect_game.h"
#include "actors/able_to_make_effect.h"
#include "chat/canned_line_writer.h"
#include "effects/classic/qvn_effect.h"
#include "game/game_chat_text.h"
#include "game_fakes.h"
#include "text/language_globals.h"

using namespace gametest;

namespace {

// Sends chat lines through the mode's SendMsg and compares the bytes that come out with packets
// built from the expected text. A test puts a line in chat.stored or passes a value as the
// message's first parameter, then reads the outcome with Sent(), while notices to the player show
// up in chat.ui. Time is the fake clock, so the gap between two lines is exact and the flood
// control can be driven to its limits. The constructor enters the game before it sets the
// session's name, account and code page, which the expected packets and cuts depend on.
class ChatRequestTest : public GameModeTest {
protected:
    ChatRequestTest() {
        Enter();
        g_session.SetPlayerName("Ann");
        g_session.m_aid = 2000001;
        g_session.m_isClanMember = 0;
        g_session.m_isGreetingPending = 0;
        g_codePage = 949;
    }
    // The code page is a global, so it is put back to 0 to keep 949 from reaching tests outside
    // this fixture.
    ~ChatRequestTest() override { g_codePage = 0; }

    // Types a line and sends it as normal speech `seconds` apart from the last.
    std::vector<uint8_t> Say(const std::string& line, uint32_t afterMs = 0) {
        // The time passes before the line is stored, so afterMs is the gap in milliseconds between
        // the previous line and this one.
        clock.Advance(afterMs);
        chat.stored = line;
        mode->SendMsg(CGameMode::kMsgNormalChat);
        return Sent();
    }
    static std::vector<uint8_t> Speech(const std::string& text) { return game::ChatTextPacket(0x00F3, text); }
    // Each pair is a field's width in bytes and its value, after the two-byte id: 2 + 4 + 1 + 2
    // makes nine bytes, with the account first.
    static std::vector<uint8_t> Ban() { return game::FixedPacket(0x0149, {{4, 2000001}, {1, 2}, {2, 10}}); }
    // The request precedes the line that caused it in the same bytes, so a prefix check is enough.
    // The size test keeps std::equal from reading past a short or empty result.
    static bool StartsWithBan(const std::vector<uint8_t>& bytes) {
        const std::vector<uint8_t> ban = Ban();
        return bytes.size() >= ban.size() && std::equal(ban.begin(), ban.end(), bytes.begin());
    }
    // Compares backwards from the last byte, so whatever precedes the tail, such as a ban request,
    // does not matter.
    static bool Ends(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& tail) {
        return bytes.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), bytes.rbegin());
    }
};

TEST_F(ChatRequestTest, NormalSpeechCarriesTheNameAndEmptiesTheStoredLine) {
    const std::vector<uint8_t> sent = Say("abc");
    EXPECT_EQ(sent, Speech("Ann : abc"));
    EXPECT_EQ(sent[2], 14);  // "Ann : abc", its zero and the four header bytes
    EXPECT_TRUE(chat.stored.empty());
    // The font escape goes between the name and the typed text, not in front of the name.
    chat.fontEscape = "|03";
    EXPECT_EQ(Say("hi", 1000), Speech("Ann : |03hi"));
    // An empty stored line sends nothing at all, not a packet with the bare name.
    EXPECT_TRUE(Say("", 1000).empty());
}

TEST_F(ChatRequestTest, TheThirdIdenticalLineInARowIsRefused) {
    EXPECT_EQ(Say("hello", 1000), Speech("Ann : hello"));
    EXPECT_EQ(Say("hello", 1000), Speech("Ann : hello"));
    // Two equal lines pass and the third is dropped, yet it still empties the stored line, so the
    // refused text does not linger for the next send.
    EXPECT_TRUE(Say("hello", 1000).empty());
    EXPECT_TRUE(chat.stored.empty());
    ASSERT_GE(chat.ui.size(), 2u);
    // The refusal makes two interface calls, message 3 and then the notice in text 49, hence the
    // look at the last two entries.
    EXPECT_EQ(chat.ui[chat.ui.size() - 2].message, 3);
    EXPECT_EQ(chat.ui.back(), (ChatUi{1, "text 49", 0xFF, 0}));
    // A different line starts the count again.
    EXPECT_EQ(Say("other", 1000), Speech("Ann : other"));
    EXPECT_EQ(Say("hello", 1000), Speech("Ann : hello"));
}

TEST_F(ChatRequestTest, ElevenLinesInTenSecondsAskForTheBanAfterTheEleventh) {
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Say("line " + std::to_string(i), 900), Speech("Ann : line " + std::to_string(i))) << i;
    const std::vector<uint8_t> sent = Say("line 11", 900);
    std::vector<uint8_t> expected = Ban();
    const std::vector<uint8_t> line = Speech("Ann : line 11");
    // The line that trips the limit is still sent; the request merely goes ahead of it.
    expected.insert(expected.end(), line.begin(), line.end());
    EXPECT_EQ(sent, expected);
}

TEST_F(ChatRequestTest, ElevenLongLinesInThirtySecondsAreTooFast) {
    for (int i = 0; i < 10; ++i) Say(std::string(19, 'a' + i) + "!", 2500);
    EXPECT_TRUE(chat.Lines().empty());
    const std::vector<uint8_t> sent = Say(std::string(20, 'z'), 2500);
    EXPECT_EQ(chat.ui.back(), (ChatUi{1, "TOO FAST CHATTING!", 0x6E96FF, 0}));
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 9), Ban());
    EXPECT_TRUE(Ends(sent, Speech("Ann : " + std::string(20, 'z'))));
}

TEST_F(ChatRequestTest, NearIdenticalLinesStrikeAndTheThirdStrikeAsksForTheBan) {
    struct Case {
        std::string a, b;
        bool banned;
    };
    // Lines of six bytes or fewer are never similar: "hello" is a form of "hello!".
    for (const Case& c : {Case{"hello there", "hello theree", true}, Case{"hello!", "hello", false}}) {
        // Strikes outlast a case, so they are cleared here for the second pair to start from none.
        mode->m_floodStrikeCount = 0;
        // Alternating the two forms avoids three equal lines in a row, which would be refused
        // before they could show a strike. Gaps of 3,000 ms spread five lines over 12 seconds, too
        // slow for the burst limits.
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(StartsWithBan(Say(i % 2 ? c.b : c.a, 3000))) << c.a << " line " << i;
        EXPECT_EQ(StartsWithBan(Say(c.a, 3000)), c.banned) << c.a;
        // 100 seconds put the next case well outside both the ten and the thirty second spans.
        clock.Advance(100000);
    }
}

TEST_F(ChatRequestTest, AnAdministratorIsNeverBanned) {
    // The administrator list is keyed by account id, so this must equal the m_aid set in the
    // constructor.
    names.admins.insert(2000001);
    for (int i = 1; i <= 11; ++i) Say("line " + std::to_string(i), 100);
    // Twelve lines within 1.1 seconds exceed the burst limit, so a bare speech packet here shows
    // that the request was held back.
    EXPECT_EQ(Say("line 12", 100), Speech("Ann : line 12"));
}

TEST_F(ChatRequestTest, WhispersGoToTheNameButNeverToOneself) {
    chat.stored = "psst";
    // The target travels as a pointer in an integer parameter, so the characters must stay alive
    // during the call, as a literal's do.
    mode->SendMsg(CGameMode::kMsgWhisper, reinterpret_cast<intptr_t>("Ann"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(chat.stored.empty());

    // The refused whisper emptied the stored line, so it has to be filled again.
    chat.stored = "psst";
    mode->SendMsg(CGameMode::kMsgWhisper, reinterpret_cast<intptr_t>("Brannoch"));
    const std::vector<uint8_t> sent = Sent();
    EXPECT_EQ(sent, game::WhisperPacket("Brannoch", "psst"));
    // 29 bytes are fixed and the rest is the text: "psst" gives 33, the value also found in the
    // length field at byte 2. The name starts at byte 4, right behind the header.
    ASSERT_EQ(sent.size(), 29u + 4);
    EXPECT_EQ(sent[2], 33);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[4])), "Brannoch");
    EXPECT_EQ(mode->m_whisperTarget, "Brannoch");
    EXPECT_EQ(mode->m_lastWhisperText, "psst");
}

TEST_F(ChatRequestTest, BroadcastsByKind) {
    struct Case {
        int kind;
        uint16_t id;
        std::string text;
    };
    // Even kinds use 0x0099 and odd ones 0x019C. The text changes by pairs: the name with no space
    // before the colon, then the bare line, then the "blue" prefix.
    for (const Case& c : {Case{0, 0x0099, "Ann: ab"}, Case{1, 0x019C, "Ann: ab"}, Case{2, 0x0099, "ab"},
                          Case{3, 0x019C, "ab"}, Case{4, 0x0099, "blueab"}, Case{5, 0x019C, "blueab"}}) {
        chat.stored = "ab";
        mode->SendMsg(CGameMode::kMsgBroadcast, c.kind);
        const std::vector<uint8_t> sent = Sent();
        EXPECT_EQ(sent, game::ChatTextPacket(c.id, c.text)) << c.kind;
        EXPECT_TRUE(chat.stored.empty());
    }
    chat.stored = "ab";
    mode->SendMsg(CGameMode::kMsgBroadcast, 4);
    // "blueab" is 6 bytes, and its zero and the four header bytes make 11.
    EXPECT_EQ(Sent()[2], 11);
}

TEST_F(ChatRequestTest, GroupChatNeedsItsGroupAndKeepsItsLimits) {
    const std::string name = "Ann : ";
    struct Case {
        int msg;
        int guild, clan;
        size_t lineBytes;
        uint16_t id;  // 0: nothing sent
    };
    for (const Case& c : {Case{66, 0, 0, 10, 0x0108}, Case{129, 0, 0, 10, 0}, Case{129, 7, 0, 10, 0x017E},
                          Case{129, 7, 0, 1019 - name.size(), 0x017E}, Case{129, 7, 0, 1020 - name.size(), 0},
                          Case{286, 0, 0, 10, 0}, Case{286, 0, 1, 220 - name.size(), 0x098D},
                          Case{286, 0, 1, 221 - name.size(), 0}, Case{255, 0, 0, 10, 0x02DB}}) {
        chat.guildId = c.guild;
        g_session.m_isClanMember = c.clan;
        const std::string line(c.lineBytes, char('a' + c.lineBytes % 26));
        chat.stored = line;
        // Several cases send the same ten letters, and without this the repeat check could refuse
        // one for the wrong reason.
        mode->m_lastChatLine.clear();
        mode->SendMsg(c.msg);
        const std::vector<uint8_t> sent = Sent();
        if (c.id == 0) EXPECT_TRUE(sent.empty()) << c.msg << " " << c.lineBytes;
        else EXPECT_EQ(sent, game::ChatTextPacket(c.id, name + line)) << c.msg << " " << c.lineBytes;
    }
}

TEST_F(ChatRequestTest, LongLinesAreCutAtAWholeCharacter) {
    // "Ann : " and 239 letters leave one byte of the 246 for a two-byte character.
    const std::string line = std::string(239, 'a') + "\xB0\xA1";
    // 6 + 239 is 245 bytes, so half of the pair would still fit. Code page 949 reads the two bytes
    // as one character, and both are left out.
    EXPECT_EQ(Say(line), Speech("Ann : " + std::string(239, 'a')));
    // The whisper's 222 bytes likewise.
    chat.stored = std::string(219, 'b') + "\xB0\xA1\xB0\xA1";
    mode->SendMsg(CGameMode::kMsgWhisper, reinterpret_cast<intptr_t>("Brannoch"));
    // 219 letters and the first pair make 221 bytes; the second pair would end at 223, so it goes
    // entirely.
    EXPECT_EQ(Sent(), game::WhisperPacket("Brannoch", std::string(219, 'b') + "\xB0\xA1"));
}

TEST_F(ChatRequestTest, CannedLinesComeFromTheWriterFiles) {
    std::vector<std::string> lines;
    for (int i = 0; i <= 117; ++i) lines.push_back("Wave " + std::to_string(i) + "\tto all");
    struct Case {
        int service, which;
        std::string file;
        bool enciphered;
    };
    // The service type decides both the folder and whether the file is read as enciphered, and the
    // second parameter picks which of the two files is used.
    for (const Case& c : {Case{0, 0, "KQ_narfef.txt", true}, Case{0, 1, "JX_dolfupada.txt", true},
                          Case{10, 0, "english\\KQ_narfef.txt", false}, Case{18, 1, "JX_dolfupada.txt", false}}) {
        client.serviceType = c.service;
        // With just the expected file present, a lookup under another path would find nothing and
        // fail the size check below.
        chat.files.clear();
        chat.files[c.file] = chatdata::WriteCannedLines(lines, c.enciphered);
        chat.stored = "typed";
        mode->SendMsg(CGameMode::kMsgCannedLine, c.which);
        const std::vector<uint8_t> sent = Sent();
        ASSERT_GT(sent.size(), 5u) << c.file;
        // Strips the four header bytes and the closing zero to leave the text.
        const std::string text(sent.begin() + 4, sent.end() - 1);
        const int n = std::atoi(text.c_str() + std::string("Ann : Wave ").size());
        EXPECT_EQ(text, "Ann : Wave " + std::to_string(n) + "to all") << c.file;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, c.which == 0 ? 114 : 117);
        EXPECT_TRUE(chat.stored.empty());
    }
    chat.files.clear();
    mode->SendMsg(CGameMode::kMsgCannedLine, 0);
    EXPECT_TRUE(Sent().empty());
}

// The game mode as the classic effects reach it in the client: their mode
// messages go to this mode, and the user is the session's account.
class ModeEffectGame final : public QuietEffectGame {
public:
    explicit ModeEffectGame(CGameMode& mode) : m_mode(mode) {}
    void SendModeMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3) override { m_mode.SendMsg(message, p1, p2, p3); }
    uint32_t OwnAccountId() override { return uint32_t(g_session.m_aid); }

private:
    // Held by reference, so the mode must outlive this object; in the test below the fixture owns
    // it.
    CGameMode& m_mode;
};

// Effect 295 over a 50-step life on one actor: the user's character says one
// joke line; another player or a monster makes no one speak; a file that is
// empty or missing says nothing and is logged once.
TEST_F(ChatRequestTest, TheSaidLineEffectSpeaksOnceAndOnlyForTheUsersOwnCharacter) {
    ModeEffectGame effects(*mode);
    client.serviceType = 1;
    std::vector<std::string> lines;
    for (int i = 0; i <= 117; ++i) lines.push_back("Joke " + std::to_string(i) + "\tnow");
    const std::vector<uint8_t> jokes = chatdata::WriteCannedLines(lines, false);
    struct Case {
        const char* who;
        bool playerCharacter;
        uint32_t actorId;
        // No value means the file does not exist, while an empty vector is a file with no bytes;
        // the two are logged differently.
        std::optional<std::vector<uint8_t>> file;
        bool speaks;
    };
    // The monster with the user's id shows that a matching id is not enough without the player
    // flag. The two failing files come twice each, to prove that the second failure adds no log
    // line.
    const Case cases[] = {
        {"the user", true, 2000001, jokes, true},
        {"another player", true, 2000002, jokes, false},
        {"a monster", false, 900, jokes, false},
        {"a monster with the user's id", false, 2000001, jokes, false},
        {"an empty file", true, 2000001, std::vector<uint8_t>{}, false},
        {"an empty file again", true, 2000001, std::vector<uint8_t>{}, false},
        {"no file", true, 2000001, std::nullopt, false},
        {"no file again", true, 2000001, std::nullopt, false},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        chat.files.clear();
        if (c.file) chat.files["JX_dolfupada.txt"] = *c.file;
        CAbleToMakeEffect actor;
        actor.m_isPc = c.playerCharacter ? 1 : 0;
        actor.m_id = c.actorId;
        CQvnEffect effect;
        effect.Init(&actor, 295, C3dVector{});
        effect.SetLifetime(50);
        // The call that returns false is a step too but does not enter the loop body, so counting
        // starts at 1: 49 true results and the last false one make 50.
        int steps = 1;
        while (effect.OnProcess()) ++steps;
        EXPECT_EQ(steps, 50);
        const std::vector<uint8_t> sent = Sent();
        if (!c.speaks) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // 0x00F3, the length (text, its zero and the four header bytes),
        // "Ann : ", the line without its tab, the zero.
        ASSERT_GT(sent.size(), 5u);
        const int n = std::atoi(reinterpret_cast<const char*>(sent.data()) + 4 + std::string("Ann : Joke ").size());
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 117);
        const std::string text = "Ann : Joke " + std::to_string(n) + "now";
        // "Ann : Joke 7now" is 15 bytes, so its length byte is 20. Comparing everything sent with
        // one packet also proves that the effect spoke once in its whole life.
        std::vector<uint8_t> expected = {0xF3, 0x00, uint8_t(text.size() + 5), 0x00};
        expected.insert(expected.end(), text.begin(), text.end());
        expected.push_back(0);
        EXPECT_EQ(sent, expected);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    auto count = [&log](const std::string& what) {
        size_t n = 0;
        // Each search resumes one byte after the last hit, so the loop moves on and ends at npos.
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("JX_dolfupada.txt has no text on the line picked"), 1u) << log;
    EXPECT_EQ(count("JX_dolfupada.txt cannot be read"), 1u) << log;
}

// Kinds other than the two files name no file and say nothing.
TEST_F(ChatRequestTest, ALineOfAnotherKindIsNeverSaid) {
    std::vector<std::string> lines(120, "Boo");
    // Both files exist and hold text on every line, so the silence comes from the kind and not
    // from a failed read.
    chat.files["KQ_narfef.txt"] = chatdata::WriteCannedLines(lines, true);
    chat.files["JX_dolfupada.txt"] = chatdata::WriteCannedLines(lines, true);
    for (int kind : {2, -1, 166}) {
        mode->SendMsg(CGameMode::kMsgCannedLine, kind);
        EXPECT_TRUE(Sent().empty()) << kind;
    }
}

} // namespace
