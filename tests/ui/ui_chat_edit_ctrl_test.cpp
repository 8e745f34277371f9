// The chat line's recall of sent lines, the whisper box's names and the
// multi-line mail editor, driven by scripted keys on the language object's
// input line with fixed six-pixel fonts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/window/keys.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_edit_ctrl3.h"
#include "ui/controls/ui_scroll_bar.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"

namespace {

namespace keys = platform::keys;

// Sends what its chat line holds on Enter and keeps it, as the chat windows do.
class ChatForm : public UIWindow {
public:
    // Messages other than Enter are ignored, and an empty line is neither sent nor stored. The
    // line is taken before StoreHistory, which may put the next recalled line into the control.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        if (message != kMsgEnter) return 0;
        if (auto* chat = dynamic_cast<UIChatEditCtrl*>(sender)) {
            const std::string line = chat->GetText();
            if (line.empty()) return 0;
            sent.push_back(line);
            chat->StoreHistory();
        }
        return 0;
    }
    void OnLBtnDown(int x, int y) override { presses.push_back({x, y}); }
    std::vector<std::string> sent;
    std::vector<std::pair<int, int>> presses;
};

// One scripted step: a typed text, Enter, Up, Down, or n numbered lines sent.
struct Step {
    enum Kind { kType, kEnter, kUp, kDown, kSendLines, kCaretToEnd } kind;
    std::string text;
    int count = 0;
};
Step Type(std::string text) { return {Step::kType, std::move(text)}; }
Step Send(int n) { return {Step::kSendLines, {}, n}; }
const Step kEnter{Step::kEnter, {}}, kUp{Step::kUp, {}}, kDown{Step::kDown, {}}, kToEnd{Step::kCaretToEnd, {}};

std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back("line" + std::to_string(i));
    return lines;
}

class EditKeysTest : public ::testing::Test {
protected:
    // No input method: nothing is composed.
    EditKeysTest() {
        // The controls take typed text through g_language and the focus through the services, so
        // both globals point at the fixture's members before the form is created.
        shell::Install<IWindowServices>(&services);
        g_language = &language;
        form.Create(640, 480);
    }
    // Takes the focus away first, while the language object and services are still in place for
    // what a control does on losing it; the whisper box, for one, stores its name then.
    ~EditKeysTest() override {
        services.SetFocusWindow(nullptr);
        g_language = nullptr;
        shell::Install<IWindowServices>(nullptr);
    }
    // The form gets the control and the focus moves to it. The focus matters: TypeBytes feeds the
    // language object without naming a control, so the text goes to the one in focus.
    template <typename Edit>
    Edit* Add(int width, int height) {
        auto* edit = new Edit;
        edit->Create(width, height);
        form.AddChild(edit);
        services.SetFocusWindow(edit);
        return edit;
    }
    void TypeBytes(const std::string& bytes) {
        // Without the cast, a byte from 0x80 up would reach OnChar as a negative number where char
        // is signed.
        for (char c : bytes) language.OnChar(static_cast<unsigned char>(c));
    }
    void Run(UIEditCtrl& edit, const std::vector<Step>& steps) {
        // Counts within one Run: a second kSendLines in the same steps goes on from the first, but
        // a new Run starts again at line1.
        int numbered = 0;
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::kType: TypeBytes(step.text); break;
            case Step::kEnter: edit.SendMsg(nullptr, UIWindow::kMsgEnter); break;
            case Step::kUp: edit.SendMsg(nullptr, UIEditCtrl::kMsgUp); break;
            case Step::kDown: edit.SendMsg(nullptr, UIEditCtrl::kMsgDown); break;
            case Step::kCaretToEnd: language.OnKeyDown(keys::kEnd); break;
            case Step::kSendLines:
                for (int i = 0; i < step.count; ++i) {
                    TypeBytes("line" + std::to_string(++numbered));
                    edit.SendMsg(nullptr, UIWindow::kMsgEnter);
                }
                break;
            }
        }
    }
    // The mail editor's key: the key message, then the character a
    // Backspace also brings.
    void Key(UIEditCtrl3& edit, int key) {
        EXPECT_EQ(edit.SendMsg(nullptr, UIEditCtrl3::kMsgKeyDown, key), UIEditCtrl3::kKeyTaken);
        if (key == keys::kBack) language.OnChar(kCharBackspace);
    }
    int Caret() const {
        int anchor = 0, caret = 0;
        language.GetSelection(anchor, caret);
        return caret;
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    CLanguage language{0x0409, 0x0409};
    ChatForm form;
};

TEST_F(EditKeysTest, ChatLineRecallsSentLines) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string shown;
        std::vector<std::string> history;
    };
    // Thirty lines are kept, so the 31st pushes out line1. After two sent lines, four Ups show
    // line2, line1 and then line1 twice more. The draft is not part of the history: it comes back
    // when Down passes the newest line.
    const Case cases[] = {
        {"31 lines keep the last 30", {Send(31)}, "", Numbered(2, 31)},
        {"Up from the typing line shows the newest", {Send(31), Type("draft"), kUp}, "line31", Numbered(2, 31)},
        {"Up stops at the oldest", {Send(2), kUp, kUp, kUp, kUp}, "line1", Numbered(1, 2)},
        {"Down past the newest brings back the typed text",
         {Send(3), Type("draft"), kUp, kUp, kDown, kDown},
         "draft",
         Numbered(1, 3)},
        {"Down while typing changes nothing", {Send(3), Type("draft"), kDown}, "draft", Numbered(1, 3)},
        {"Up with no history keeps the typed text", {Type("draft"), kUp}, "draft", {}},
        {"an empty line is not kept", {Send(1), kEnter, kEnter}, "", Numbered(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* chat = Add<UIChatEditCtrl>(200, 18);
        Run(*chat, c.steps);
        EXPECT_EQ(chat->GetText(), c.shown);
        EXPECT_EQ(chat->History(), c.history);
        // The form's list holds a plain pointer, so the control must lose the focus and leave the
        // list before it is deleted.
        services.SetFocusWindow(nullptr);
        form.m_children.remove(chat);
        delete chat;
    }
}

TEST_F(EditKeysTest, ARecalledLineSentReplacesItsEntryAndShowsTheNext) {
    auto* chat = Add<UIChatEditCtrl>(200, 18);
    // Six Ups from the typing line go from line10 back to line5.
    Run(*chat, {Send(10), kUp, kUp, kUp, kUp, kUp, kUp});
    ASSERT_EQ(chat->GetText(), std::string("line5"));
    Run(*chat, {kToEnd, Type("!"), kEnter});
    std::vector<std::string> expected = Numbered(1, 10);
    // Index 4 is line5's own entry: the edited line takes its place instead of being appended, so
    // the ten entries stay ten.
    expected[4] = "line5!";
    EXPECT_EQ(chat->History(), expected);
    EXPECT_EQ(form.sent.back(), "line5!");
    // The next line stays in the input line, ready to be sent in turn.
    EXPECT_EQ(chat->GetText(), std::string("line6"));
    EXPECT_EQ(language.GetInputText(), "line6");
    Run(*chat, {kEnter});
    EXPECT_EQ(form.sent.back(), "line6");
    EXPECT_EQ(chat->GetText(), std::string("line7"));
    // A full history being walked does not lose its oldest line.
    EXPECT_EQ(chat->History().size(), 10u);
}

TEST_F(EditKeysTest, APressOnTheChatLineAlsoReachesItsWindow) {
    auto* chat = Add<UIChatEditCtrl>(200, 18);
    chat->Move(10, 90);
    services.SetFocusWindow(nullptr);
    // A read-only line takes no focus, yet the press still goes to the parent. Both presses arrive
    // in the parent's coordinates: (10 + 4, 90 + 5) = (14, 95).
    chat->m_readOnly = true;
    chat->OnLBtnDown(4, 5);
    EXPECT_EQ(services.focus, nullptr);
    chat->m_readOnly = false;
    chat->OnLBtnDown(4, 5);
    EXPECT_EQ(services.focus, chat);
    EXPECT_EQ(form.presses, (std::vector<std::pair<int, int>>{{14, 95}, {14, 95}}));
}

TEST_F(EditKeysTest, WhisperBoxKeepsEachNameOnce) {
    auto* whisper = Add<UIWhisperEditCtrl>(120, 18);
    // Serves to take the focus away, which is when the whisper box stores its text. The second
    // Ysolde and the empty text add nothing.
    auto* other = Add<UIChatEditCtrl>(120, 18);
    for (const char* name : {"Ysolde", "Brannock", "Ysolde", ""}) {
        services.SetFocusWindow(whisper);
        whisper->SetText(name);
        services.SetFocusWindow(other);
    }
    EXPECT_EQ(whisper->Names(), (std::vector<std::string>{"Ysolde", "Brannock"}));
    // The empty box put the walk after the newest name.
    EXPECT_EQ(whisper->NamePosition(), 2);
    services.SetFocusWindow(whisper);
    // The walk starts at 2, one past the last name, so Up goes to index 1. Two more Ups reach
    // index 0 and stay there; two Downs pass the last name again and leave the box empty.
    Run(*whisper, {kUp});
    EXPECT_EQ(whisper->GetText(), std::string("Brannock"));
    Run(*whisper, {kUp, kUp});
    EXPECT_EQ(whisper->GetText(), std::string("Ysolde"));
    Run(*whisper, {kDown, kDown});
    EXPECT_EQ(whisper->GetText(), std::string(""));
    // A name stored from outside joins the list once.
    whisper->StoreName("Corvina");
    whisper->StoreName("Corvina");
    EXPECT_EQ(whisper->Names().size(), 3u);
}

TEST_F(EditKeysTest, MailEditorStepsOverLineBreaks) {
    struct Case {
        const char* name;
        std::string typed;
        std::vector<int> keys;  // key messages; 18 and 19 are Up and Down
        std::string text;
        // A byte offset into text, where a line break counts as two bytes: the second line of
        // "ab\r\ncd" starts at 4.
        int caret;
    };
    // Up and Down reach the editor as messages of their own and not as kMsgKeyDown, so the table
    // marks them with negative numbers, which the loop below translates.
    constexpr int kUpMsg = -1, kDownMsg = -2;
    // In the row that comes back, the text ends at 9 and Left goes to 8, column 2 of the line
    // starting at 6. Up gives 0 + 2 = 2 and Down 6 + 2 = 8. In the wrapped row the letters fill
    // ten and four, so Up from 14, column 4, gives 4.
    const Case cases[] = {
        {"Enter breaks the line", "ab\ncd", {}, "ab\r\ncd", 6},
        {"Backspace at a line's start joins the lines", "ab\n", {keys::kBack}, "ab", 2},
        {"Backspace inside a line takes one byte", "ab\ncd", {keys::kBack}, "ab\r\nc", 5},
        {"Left at a line's start steps over the break", "ab\n", {keys::kLeft}, "ab\r\n", 2},
        {"Right before the break steps over it", "ab\ncd", {keys::kHome, keys::kLeft, keys::kRight}, "ab\r\ncd", 4},
        {"Home and End stay in the line", "ab\ncdef", {keys::kHome, keys::kRight, keys::kEnd}, "ab\r\ncdef", 8},
        {"Up keeps the column", "abcd\nxy", {kUpMsg}, "abcd\r\nxy", 2},
        {"Up then Down comes back", "abcd\nxyz", {keys::kLeft, kUpMsg, kDownMsg}, "abcd\r\nxyz", 8},
        {"Up from below a final break goes to the last line", "abc\n", {kUpMsg}, "abc\r\n", 0},
        {"Down to a shorter line stops at its end", "abcd\nxy", {kUpMsg, keys::kEnd, kDownMsg}, "abcd\r\nxy", 8},
        // Ten characters fit a line of the 66-pixel editor (60 for text).
        {"Up crosses a wrapped line", "abcdefghijklmn", {kUpMsg}, "abcdefghijklmn", 4},
        {"Down on the last line does nothing", "abcdefghijklmn", {kDownMsg}, "abcdefghijklmn", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* mail = Add<UIEditCtrl3>(66, 70);
        // The table's \n stands for the Enter message; the editor puts in the \r\n itself.
        for (char ch : c.typed) {
            if (ch == '\n')
                mail->SendMsg(nullptr, UIWindow::kMsgEnter);
            else
                TypeBytes(std::string(1, ch));
        }
        for (int key : c.keys) {
            mail->OnDraw();  // the lines are laid out at every draw
            if (key == kUpMsg || key == kDownMsg)
                mail->SendMsg(nullptr, key == kUpMsg ? UIEditCtrl::kMsgUp : UIEditCtrl::kMsgDown);
            else
                Key(*mail, key);
        }
        EXPECT_EQ(language.GetInputText(), c.text);
        EXPECT_EQ(Caret(), c.caret);
        services.SetFocusWindow(nullptr);
        form.m_children.remove(mail);
        delete mail;
    }
}

TEST_F(EditKeysTest, MailScrollBarShowsOneLineOverTheFitOnlyOnceScrolled) {
    // Two lines fit the 28-pixel editor; each line break makes a line.
    struct Case {
        const char* name;
        std::string text;
        bool focused;  // the caret at the end: the view follows it down
        bool active;
        int firstVisible;
    };
    // Three lines are one over the fit: with the first line at the top the bar stays off, but a
    // caret on the third moves the view to 3 - 2 = 1 and the bar comes on. Four lines turn it on
    // even unscrolled.
    const Case cases[] = {
        {"lines that fit", "a\r\nb", true, false, 0},
        {"one line over, not scrolled", "a\r\nb\r\nc", false, false, 0},
        {"one line over, following the caret", "a\r\nb\r\nc", true, true, 1},
        {"two lines over", "a\r\nb\r\nc\r\nd", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* mail = Add<UIEditCtrl3>(120, 28);
        // Add has given the editor the focus, so rows without it must take it back before the
        // draw.
        if (!c.focused) services.SetFocusWindow(nullptr);
        mail->SetText(c.text.c_str());
        if (c.focused) language.SetSelection(int(c.text.size()), int(c.text.size()));
        mail->OnDraw();
        EXPECT_EQ(mail->m_scrollActive != 0, c.active);
        EXPECT_EQ(mail->m_firstVisibleLine, c.firstVisible);
        EXPECT_EQ(mail->m_scrollBar->IsActive(), c.active);
        services.SetFocusWindow(nullptr);
        form.m_children.remove(mail);
        delete mail;
    }
}

TEST_F(EditKeysTest, MailWheelAndPagesScrollWithinTheLines) {
    auto* mail = Add<UIEditCtrl3>(120, 28);
    services.SetFocusWindow(nullptr);
    mail->SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6");
    mail->OnDraw();
    ASSERT_TRUE(mail->m_scrollActive);
    // Six lines and two rows make 4 the highest first line. The wheel goes from 0 to 3, the page
    // down is held at 4, and the request for -10 ends at 0. SendMsg returns the distance really
    // moved: 1, then -4.
    mail->OnWheel(-120);  // down three lines
    EXPECT_EQ(mail->m_firstVisibleLine, 3);
    EXPECT_EQ(mail->SendMsg(nullptr, 10), 1);  // a page down: one line left
    EXPECT_EQ(mail->m_firstVisibleLine, 4);
    EXPECT_EQ(mail->m_scrollBar->GetPos(), 4);
    EXPECT_EQ(mail->SendMsg(nullptr, 7, -10), -4);  // clamped at the top
    fonts.runs.clear();
    mail->OnDraw();
    ASSERT_EQ(fonts.runs.size(), 2u);
    EXPECT_EQ(fonts.runs[0].text, u"1");
    EXPECT_EQ(fonts.runs[1].y, 14);
}

TEST_F(EditKeysTest, MailTextOverTheMaximumIsCutInTheInputLineToo) {
    auto* mail = Add<UIEditCtrl3>(120, 28);
    mail->m_maxLength = 5;
    TypeBytes("abcdefg");
    // By the end of the draw the limit has cut both m_text and the language object's line. If that
    // line kept "fg", later typing would be added after text that isn't shown.
    mail->OnDraw();
    EXPECT_EQ(mail->m_text, "abcde");
    // Typing on does not pile up behind the cut.
    EXPECT_EQ(language.GetInputText(), "abcde");
}

} // namespace
