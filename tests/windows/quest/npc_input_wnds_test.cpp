// The number and text inputs and the skill rename on their own: what OK and
// Enter send, the number reading and its 32-bit bounds, the forbidden-word
// refusal and the empty texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "text/word_filter.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "windows/quest/npc_input_wnds.h"
#include "windows/window_harness.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

constexpr int kKeeper = 110001, kOk = 147;

class NpcInputWndTest : public ::testing::Test {
protected:
    // The tests clear this record through the reference between their cases.
    std::vector<ModeMsg>& Sent() { return harness.services.modeMessagesWith; }

    BuiltInMessages messages;
    WindowHarness harness;
};

TEST_F(NpcInputWndTest, NumberInputSendsTheNumberReadFromItsText) {
    struct Case {
        const char* typed;  // null: the text the window opens with
        intptr_t sent;
    };
    // The number is read from the front of the text: "12ab" gives 12, while "ab" has no leading
    // digits and gives 0, which is sent like any other number.
    const Case cases[] = {{nullptr, 0}, {"12ab", 12}, {"ab", 0}, {"3", 3}, {"-15", -15}};
    for (const Case& c : cases) {
        Sent().clear();
        harness.services.closedIds.clear();
        // The services keep a plain pointer to the focused edit, which was destroyed with the last
        // case's window. It is cleared before the next Create sets the focus again.
        harness.services.focus = nullptr;  // the last case's window is gone
        UINpcEditDialogWnd input;
        input.Create(176, 46);
        // The id is -1 until the message below sets it, so that 0 stays usable as an id.
        EXPECT_EQ(input.m_npcId, -1);
        EXPECT_EQ(harness.services.focus, input.m_edit);
        input.SendMsg(nullptr, UINpcEditDialogWnd::kMsgNpcId, kKeeper);
        if (c.typed) input.m_edit->SetText(c.typed);
        input.SendMsg(nullptr, UIWindow::kMsgEnter);
        EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{99, kKeeper, c.sent}})) << (c.typed ? c.typed : "fresh");
        EXPECT_EQ(harness.services.closedIds, std::vector<int>{56});
    }
}

TEST_F(NpcInputWndTest, NumberReadingStopsAtTheFirstOtherCharacterAndHoldsTheRange) {
    struct Case {
        const char* text;
        int32_t number;
    };
    // Leading spaces are passed over, then one sign is taken, then digits up to the first other
    // character; in "--3" the second sign already ends the number, giving 0. Values out of range
    // stop at the nearest bound. The 20-digit texts do not fit in 64 bits either, so a wider type
    // alone would not hold them.
    const Case cases[] = {
        {"0", 0},          {"  42", 42},      {"+7x", 7},
        {"-0", 0},         {"--3", 0},        {"4 5", 4},
        {"2147483647", INT32_MAX},  {"2147483648", INT32_MAX},  {"99999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"-2147483649", INT32_MIN}, {"-99999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNpcNumber(c.text), c.number) << c.text;
}

TEST_F(NpcInputWndTest, EmptyTextOtherButtonsAndEscSendNothing) {
    UINpcEditDialogWnd input;
    input.Create(176, 46);
    // An empty text is not read as 0: OK sends nothing and the window stays open.
    input.m_edit->SetText("");
    input.SendMsg(nullptr, UIWindow::kMsgCommand, kOk);
    // With a valid number in the edit, it is Esc and button 148 themselves that send nothing, and
    // not the lack of a text.
    input.m_edit->SetText("5");
    input.SendMsg(nullptr, UIWindow::kMsgEsc);
    input.SendMsg(nullptr, UIWindow::kMsgCommand, 148);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(harness.services.closedIds.empty());
}

TEST_F(NpcInputWndTest, TextInputRefusesAForbiddenWordInRedThenSendsTheCorrectedText) {
    const char words[] = "frogspawn\r\n";
    // The filter is global and its list stays until it is cleared, beyond this window and this
    // test.
    g_badWordFilter.LoadFromMemory(words, std::strlen(words));
    UINpcTextEditDialogWnd input;
    input.Create(346, 46);
    input.SendMsg(nullptr, UINpcEditDialogWnd::kMsgNpcId, 0);  // no actor: id 0 is answered as it is
    input.m_edit->SetText("a jar of frogspawn");
    input.SendMsg(nullptr, UIWindow::kMsgEnter);
    // A refusal sends nothing, turns the text red and leaves the window open, so the text can be
    // corrected and sent with the same Enter.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(input.m_edit->m_textColor.r, 255);
    EXPECT_EQ(input.m_edit->m_textColor.g, 0);
    EXPECT_TRUE(harness.services.closedIds.empty());

    input.m_edit->SetText("a lantern");
    input.SendMsg(nullptr, UIWindow::kMsgEnter);
    // The filter is cleared before the ASSERT below, which leaves the test when it fails and would
    // otherwise leave the word in place for later tests.
    g_badWordFilter.Clear();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].message, 165);
    EXPECT_EQ(Sent()[0].a, 0);
    EXPECT_EQ(harness.services.closedIds, std::vector<int>{100});
}

TEST_F(NpcInputWndTest, TextInputAnswersTheReplayTextWhilePlayingBack) {
    harness.services.replayPlaying = true;
    UINpcTextEditDialogWnd input;
    input.Create(346, 46);
    input.SendMsg(nullptr, UINpcEditDialogWnd::kMsgNpcId, kKeeper);
    // Nothing is typed before OK. During playback the window puts its own fixed text into the edit
    // and answers all the same; the test compares that text byte by byte.
    input.SendMsg(nullptr, UIWindow::kMsgCommand, kOk);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].a, kKeeper);
    EXPECT_STREQ(input.m_edit->GetText(), "\xC0\xD3\xBD\xC3");
}

TEST_F(NpcInputWndTest, SkillRenameSendsANameAndClosesOnAnyOk) {
    struct Case {
        const char* name;
        int skillId;  // -1: no skill given
        const char* typed;
        bool sent;
    };
    const Case cases[] = {
        {"a new name", 28, "Bright Heal", true},
        {"an emptied edit", 28, "", false},
        {"no skill given", -1, "Bright Heal", false},
    };
    for (const Case& c : cases) {
        Sent().clear();
        harness.services.closedIds.clear();
        harness.services.focus = nullptr;  // the last case's window is gone
        UISkillNameChangeWnd rename;
        rename.Create(280, 48);
        // For -1 the message is left out altogether, so the window keeps the state it has after
        // Create.
        if (c.skillId != -1) rename.SendMsg(nullptr, UISkillNameChangeWnd::kMsgSkillId, c.skillId);
        EXPECT_EQ(std::string(rename.m_edit->GetText()), rename.m_skillName) << c.name;
        rename.m_edit->SetText(c.typed);
        // Esc comes first, while a name may be in the edit, to show that only OK closes the
        // window.
        rename.SendMsg(nullptr, UIWindow::kMsgEsc);
        EXPECT_TRUE(harness.services.closedIds.empty()) << c.name;
        rename.SendMsg(nullptr, UIWindow::kMsgCommand, kOk);
        EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.name;
        // The third value is taken from the reply itself, so only the message and the skill id are
        // compared. The size check above has to come first, as the unsent cases have no entry to
        // read.
        if (c.sent) EXPECT_EQ(Sent()[0], (ModeMsg{98, c.skillId, Sent()[0].b})) << c.name;
        // OK closes the window in every case, also when there was nothing to send.
        EXPECT_EQ(harness.services.closedIds, std::vector<int>{55}) << c.name;
    }
}

} // namespace
