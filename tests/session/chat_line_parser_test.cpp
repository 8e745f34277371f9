/*
 * Feeds whole chat lines to ParseChatCommand and IsEmotionMessage and checks what comes back and
 * what reaches the rest of the client. The parser hands out a command id, three argument strings
 * and a return value, while side effects go through the installed ISessionWindows and the current
 * mode. Both are replaced by recorders that append each call they log to a string, so one
 * comparison covers the content and the order of the calls. The windows and the mode manager are
 * global, which is why the fixture resets them after each test.
 */
#include "session/session.h"
#include "session/session_windows.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "chat_test_messages.h"

namespace {

// Only the interface message and the chat message are logged; the other overrides do nothing or
// answer false.
class RecordingChatWindows final : public ISessionWindows {
public:
    void SendUiMessage(int message, intptr_t a, intptr_t b, intptr_t c) override {
        // The first argument is read as a pointer to text, so this recorder suits only messages
        // that carry a string there. A plain number would be taken as an address.
        log += "ui" + std::to_string(message) + ":" + reinterpret_cast<const char*>(a) + ":" + std::to_string(b) +
               ":" + std::to_string(c) + " ";
    }
    void SendWindowMessage(int, int, intptr_t, intptr_t) override {}
    void InvalidateWindow(int) override {}
    void RedrawPlayerInfoWnds() override {}
    void SetChatMsg(const char* text) override { log += std::string("chat[") + text + "] "; }
    bool IsGameMode() override { return false; }
    void RefreshGameHpDisplay(int32_t) override {}
    void ApplyBasicInfoLayout() override {}
    void RefreshItemWindows() override {}
    void RefreshExchangeWindow() override {}
    bool HasStatusIcon(int) override { return false; }
    void ShowAmmoState(bool) override {}
    std::string log;
};

class RecordingGameMode final : public CMode {
public:
    intptr_t SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        // An entry is the message number and its four arguments joined by colons and closed by a
        // blank.
        log += std::to_string(msg) + ":" + std::to_string(a) + ":" + std::to_string(b) + ":" + std::to_string(c) +
               ":" + std::to_string(d) + " ";
        return 0;
    }
    std::string log;
};

struct ChatParserTest : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<CSession>();
        session->m_chatMessageText = &ChatTestMessage;
        session->InitChatCommandTables(0);
        // The installed pointer refers to a member of this fixture, so it must be taken out again
        // before the fixture goes.
        shell::Install<ISessionWindows>(&windows);
    }
    void TearDown() override {
        shell::Install<ISessionWindows>(nullptr);
        // A test may have put a local object here that no longer exists at this point. Clearing
        // pointer and type keeps the next test from reaching it.
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
    }
    std::unique_ptr<CSession> session;
    RecordingChatWindows windows;
};

TEST_F(ChatParserTest, LinesGiveIdArgumentsAndOffset) {
    const struct {
        const char* line;
        // 0 stands for ordinary chat text and 3 for a line that fits no command. A known word with
        // the wrong number of arguments also ends at 3, as "/deal a b" does. Words match in either
        // case, so "/WHO" gives 6 like "/who".
        int id;
        // How arguments are cut depends on the command. "/ex  Orwick Vale" loses only one
        // separating blank and keeps the second, whereas "/item Gold  Acorn" is rejoined with
        // single blanks. "/shift" drops words after the third, and "/mapmove" with only one
        // coordinate replaces both with "0".
        const char* args[3];
        // For the chat prefixes this is the byte offset of the text after the word and its blanks:
        // "/b   word" gives 2 + 3 = 5. A Korean letter counts as two bytes, so its line gives 3 +
        // 1 = 4.
        int result;
    } cases[] = {
        {"hello there", 0, {"", "", ""}, 0},
        {" /who", 0, {"", "", ""}, 0},  // the slash must be the first byte
        {"    ", 3, {"", "", ""}, -1},
        {"", 3, {"", "", ""}, -1},
        {"/b   word", 1, {"", "", ""}, 5},
        {"/b", 1, {"", "", ""}, 2},
        {"/\xa4\xd0 word", 1, {"", "", ""}, 4},  // "/ㅠ"
        {"/lb  x", 87, {"", "", ""}, 5},
        {"/kill Someone", 4, {"", "", ""}, 6},
        {"/WHO", 6, {"", "", ""}, -1},
        {"/who", 6, {"", "", ""}, -1},
        {"/DEAL Tamsin", 25, {"Tamsin", "", ""}, -1},
        {"/deal", 3, {"", "", ""}, -1},
        {"/deal a b", 3, {"", "", ""}, -1},
        {"/ex", 15, {"", "", ""}, -1},
        {"/ex  Orwick Vale", 18, {" Orwick Vale", "", ""}, -1},
        {"/\xc2\xf7\xb4\xdc Orwick", 18, {"Orwick", "", ""}, -1},  // "/차단"
        {"/gc  hi all", 57, {" hi all", "", ""}, -1},
        {"/guildchat x", 57, {"x", "", ""}, -1},
        {"/in\tBram", 19, {"Bram", "", ""}, -1},
        {"/cl hey", 213, {"hey", "", ""}, -1},
        {"/clanchat hey", 213, {"hey", "", ""}, -1},
        {"/gc", 3, {"", "", ""}, -1},
        {"/mapmove fenmoor 40", 49, {"fenmoor", "0", "0"}, -1},
        {"/mm fenmoor 40 52", 49, {"fenmoor", "40", "52"}, -1},
        {"/shift a b c d e", 96, {"a", "b", "c"}, -1},
        {"/shift a", 96, {"a", "", ""}, -1},
        {"/str+", 3, {"", "", ""}, -1},
        {"/str+ 5", 136, {"", "", ""}, 0},
        {"/item Gold  Acorn", 48, {"Gold Acorn", "", ""}, -1},
        {"/recruit", 195, {"", "", ""}, -1},
        {"/recruit now", 3, {"", "", ""}, -1},
        {"/cmt a b c", 63, {"a", "b", "c"}, -1},
        {"/cmt a b", 3, {"", "", ""}, -1},
        {"/navi fenmoor 10", 208, {"fenmoor", "10", ""}, -1},
        {"/navi2 fenmoor 10 12", 209, {"fenmoor", "10", "12"}, -1},
        {"/web http://x", 3, {"", "", ""}, -1},  // "//" ends the words
        {"/web page", 207, {"page", "", ""}, 0},
        {"/showname", 107, {"", "", ""}, 0},
        {"/stillcmd", 215, {"", "", ""}, -1},
        {"/emo546", 31, {"", "", ""}, -1},
        {"/HELP", 14, {"", "", ""}, -1},
        {"/nosuch", 3, {"", "", ""}, -1},
        {"/v", 12, {"0", "", ""}, -1},  // no sound manager: volume 0
        {"/bv 90", 13, {"90", "", ""}, -1},
    };
    for (const auto& c : cases) {
        // The strings are new for each line because a command may append to what they already
        // hold.
        std::string args[3];
        // No row expects -99, so a parser that left the id unset would show up.
        int id = -99;
        EXPECT_EQ(session->ParseChatCommand(c.line, id, args), c.result) << c.line;
        EXPECT_EQ(id, c.id) << c.line;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(args[k], c.args[k]) << c.line << " argument " << k;
    }
    int id = -99;
    std::string args[3];
    // A null line is answered like an empty one.
    EXPECT_EQ(session->ParseChatCommand(nullptr, id, args), -1);
    EXPECT_EQ(id, 3);
}

TEST_F(ChatParserTest, RedAppendsAndHelloAndInviteSetTheChatMessage) {
    std::string args[3] = {"kept ", "", ""};
    int id = 0;
    EXPECT_EQ(session->ParseChatCommand("/red one two", id, args), -1);
    EXPECT_EQ(id, 20);
    // Each word is appended with a blank behind it, hence the trailing one: "kept " + "one " +
    // "two ".
    EXPECT_EQ(args[0], "kept one two ");

    std::string hello[3];
    // The argument takes just the first word, while the chat message gets all the words, rejoined
    // with single blanks and one at the end.
    EXPECT_EQ(session->ParseChatCommand("/hi Wren  and all", id, hello), -1);
    EXPECT_EQ(id, 150);
    EXPECT_EQ(hello[0], "Wren");

    std::string invite[3];
    // Without a name the command still gives its id, but the argument stays empty and a prompt
    // from the message texts is shown.
    EXPECT_EQ(session->ParseChatCommand("/invite", id, invite), -1);
    EXPECT_EQ(id, 183);
    EXPECT_EQ(invite[0], "");
    std::string named[3];
    session->ParseChatCommand("/guildinvite Wren Ashdown", id, named);
    EXPECT_EQ(id, 210);
    EXPECT_EQ(named[0], "Wren Ashdown");
    std::string guild[3];
    session->ParseChatCommand("/guildinvite", id, guild);
    // Of the five lines parsed only three leave an entry: "/red" and the invitation with a name
    // show nothing.
    EXPECT_EQ(windows.log, "chat[Wren and all ] chat[Name to invite?] chat[Name to invite to the guild?] ");
}

TEST_F(ChatParserTest, MinEffectTogglesBothSwitchesAndShowsALine) {
    std::string args[3];
    int id = 0;
    EXPECT_EQ(session->ParseChatCommand("/mineffect", id, args), 0);
    EXPECT_EQ(id, 20);
    EXPECT_EQ(session->m_isMinEffect, 1);
    EXPECT_EQ(session->m_isMinEffectOption, 1);
    // The typed word is lower-cased before it is looked up, so it meets the stub's "/lesseffect"
    // and undoes the first toggle.
    EXPECT_EQ(session->ParseChatCommand("/LessEffect", id, args), 0);  // message 698's word
    EXPECT_EQ(session->m_isMinEffect, 0);
    EXPECT_EQ(session->m_isMinEffectOption, 0);
    EXPECT_EQ(windows.log, "ui1:Few effects:6619135:0 ui1:All effects:6619135:0 ");
}

TEST_F(ChatParserTest, StatRaiseReachesTheGameModeWithASaturatedNumber) {
    std::string args[3];
    int id = 0;
    // The id and the return value do not depend on a game mode being there; only the message does.
    EXPECT_EQ(session->ParseChatCommand("/str+ 3", id, args), 0);  // no game mode: nothing sent
    RecordingGameMode game;
    g_modeMgr.m_curMode = &game;
    g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    session->ParseChatCommand("/str+ 3", id, args);
    session->ParseChatCommand("/luk+ -7x", id, args);
    session->ParseChatCommand("/dex+ 99999999999999", id, args);
    session->ParseChatCommand("/vit+ -99999999999999", id, args);
    session->ParseChatCommand("/int+ x", id, args);
    session->ParseChatCommand("/agi+ 1", id, args);
    EXPECT_EQ(id, 136);
    // Each entry holds message 30, a number from 13 to 18 for the stat, and the amount. Reading
    // stops at the first character that is no digit, so "-7x" gives -7 and "x" gives 0, while
    // numbers too long for an int stop at its limits.
    EXPECT_EQ(game.log, "30:13:3:0:0 30:18:-7:0:0 30:17:2147483647:0:0 30:15:-2147483648:0:0 30:16:0:0:0 "
                        "30:14:1:0:0 ");
}

TEST(SaturatingAtoi, ReadsLikeAtoiWithinTheIntRange) {
    // The pairs around the limits differ by one: 2147483647 is read exactly and 2147483648 is held
    // at the same value, where plain atoi has no defined result.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42}, {"  -17abc", -17}, {"+8", 8}, {"", 0}, {"x9", 0},
                 {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
                 {"-2147483649", INT_MIN}, {"999999999999999999999999", INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(SaturatingAtoi(c.text), c.value) << c.text;
}

TEST_F(ChatParserTest, EmotionLinesAreRecognisedByTheirLowerCasedFirstWord) {
    EXPECT_FALSE(session->IsEmotionMessage("/sit"));  // no data scripts loaded: no emotions
    CLuaBridge& lua = *session->LuaBridge();
    lua.Open();
    // luaL_dostring returns 0 when the script loaded and ran. The function answers 0 for "/zero"
    // and -1 for unknown words, so the caller has to test for a negative number, not for zero.
    ASSERT_EQ(luaL_dostring(lua.GetState(),
                            "function ReqEmotionByMsgStr(word)\n"
                            "  if word == '/sit' then return 3 end\n"
                            "  if word == '/zero' then return 0 end\n"
                            "  return -1\n"
                            "end"),
              0);
    // Blanks before the word are skipped here, unlike in ParseChatCommand, where " /who" is
    // ordinary text. Only the first word counts, and "//" ends the words before "/sit" is reached.
    const struct {
        const char* line;
        bool emotion;
    } cases[] = {{"/sit", true},         {"/SIT down please", true}, {"  /Sit", true}, {"/zero", true},
                 {"/stand", false},      {"sit", false},              {"", false},      {"   ", false},
                 {"// /sit", false},     {nullptr, false}};
    // The failure text needs its own branch for the null line, since a null char pointer must not
    // be streamed.
    for (const auto& c : cases)
        EXPECT_EQ(session->IsEmotionMessage(c.line), c.emotion) << (c.line ? c.line : "(null)");
}

} // namespace
