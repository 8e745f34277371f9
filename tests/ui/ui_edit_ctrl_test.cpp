// The edit field with the language object's input line, a fake IME, fixed
// six-pixel fonts and a fake clock: trimming, scrolling, Enter, focus walks,
// masks, the caret blink, read-only fields and the IME popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "text/ime_context.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ime_windows.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "ui/manager/window_id.h"

namespace {

// Drives edit fields without a message loop: tests send keys, messages, clicks and focus changes
// by direct call, then check the field's state, the text runs it drew or the pixels of its
// surface. Typed bytes go to the language object, whose one input line serves whichever field has
// the focus, so a test focuses a field before typing. Fakes installed by the fixture stand in for
// the window services and the IME, and the form records what its fields report. Widths are
// multiples of this constant, which keeps expected positions exact.
constexpr int kW = FixedWidthFonts::kCharWidth;

// Composition typed through the IME.
class FakeIme final : public IImeContext {
public:
    // Set this before sending the language object a composition message: the message carries only
    // flags, and the text is fetched from here.
    std::u16string composition;
    std::u16string GetCompositionString() override { return composition; }
    std::u16string GetResultString() override { return {}; }
    std::vector<uint8_t> GetCandidateList() override { return {}; }
    void CancelComposition() override { composition.clear(); }
};

// The window manager's popups by id, for the IME placement.
struct PopupServices final : FakeWindowServices {
    std::map<int, UIWindow*> popups;
    UIWindow* FindWindowById(int id) override {
        // An unregistered id gives null, which is what fields get in the tests that leave the map
        // empty.
        auto it = popups.find(id);
        return it == popups.end() ? nullptr : it->second;
    }
};

// A parent that reads the focused field's text when it gets Enter.
class Form : public UIWindow {
public:
    // Keeps the message and its first argument only. For Enter the text is copied during the call,
    // because a plain field empties itself once the parent has returned. The cast skips senders
    // that are not edit fields, null included.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        messages.push_back({message, a});
        if (message == kMsgEnter)
            if (auto* edit = dynamic_cast<UIEditCtrl*>(sender)) textsOnEnter.push_back(edit->GetText());
        return 0;
    }
    struct Msg {
        int message;
        intptr_t a;
        bool operator==(const Msg&) const = default;
    };
    std::vector<Msg> messages;
    std::vector<std::string> textsOnEnter;
};

// The client code page, set before the language object reads it.
struct Korean {
    Korean() { g_codePage = 949; }
    // The code page is a global that outlives the fixture, so it is put back to 0 for tests that
    // run later in the same program.
    ~Korean() { g_codePage = 0; }
};

// GoogleTest builds a new fixture for each test, so the input line, the clock, the recorded
// messages and the fields never carry over.
class EditCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        shell::Install<IImeContext>(&ime);
        g_language = &language;
        form.Create(640, 480);
    }
    void TearDown() override {
        // The globals point at members of this fixture, so they are cleared here, before those
        // members are destroyed.
        g_language = nullptr;
        shell::Install<IImeContext>(nullptr);
        shell::Install<IWindowServices>(nullptr);
    }
    // Fields join the form in call order, which the group walk and the replay records depend on.
    // By default they overlap at 0,0; that does no harm, since tests call a field directly instead
    // of finding it by position. The height of 18 enters the IME placement arithmetic.
    template <typename Edit = UIEditCtrl>
    Edit* AddEdit(int width = 100, int x = 0, int y = 0) {
        auto* edit = new Edit;
        edit->Create(width, 18);
        edit->Move(x, y);
        form.AddChild(edit);
        return edit;
    }
    void Type(const std::string& bytes) {
        // Plain char may be signed; without the cast a byte such as 0xB0 could arrive as a
        // negative number.
        for (char c : bytes) language.OnChar(static_cast<unsigned char>(c));
    }
    // The texts drawn by the field's last draw.
    std::vector<TextRun> Draw(UIEditCtrl& edit) {
        // Clearing first limits the result to this draw. It is returned by value, so a later draw
        // does not change a result a test still holds.
        fonts.runs.clear();
        edit.OnDraw();
        return fonts.runs;
    }
    static bool Drew(const std::vector<TextRun>& runs, const std::u16string& text) {
        return std::any_of(runs.begin(), runs.end(), [&](const TextRun& r) { return r.text == text; });
    }

    // Members are built in declaration order, so this one must stay above the language object for
    // the code page to be set in time.
    Korean korean;
    FixedWidthFonts fonts;
    PopupServices services;
    FakeIme ime;
    CLanguage language{0x0412, 0x0412};
    Form form;
};

TEST_F(EditCtrlTest, TextLongerThanTheMaximumIsCutAtACharacterAndPadded) {
    struct Case {
        std::string text, kept;
    };
    // With a maximum of 10, the first text has nine letters and then a two-byte character whose
    // first byte would be the tenth. Half a character must not stay, so a space takes its place
    // and the length is still 10. The last text is 12 bytes, and its cut at 10 falls between
    // characters, leaving five without padding.
    const Case cases[] = {
        {"abcdefghi\xb0\xa1xyz", "abcdefghi "},  // a double-byte character at bytes 10-11
        {"abcdefghijkl", "abcdefghij"},
        {"abcdefghij", "abcdefghij"},
        {"abc", "abc"},
        {"\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1", "\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1"},
    };
    UIEditCtrl* edit = AddEdit();
    edit->m_maxLength = 10;
    for (const Case& c : cases) {
        edit->SetText(c.text.c_str());
        EXPECT_EQ(edit->GetText(), c.kept) << c.text;
        EXPECT_EQ(edit->m_caret, static_cast<int>(c.kept.size()));
    }
    // The setter limits the value, whereas assigning the member directly, as above, does not go
    // through it.
    edit->SetMaxLength(400);
    EXPECT_EQ(edit->m_maxLength, UIEditCtrl::kMaxSetLength);
}

TEST_F(EditCtrlTest, ALongTextScrollsSoItsEndFitsAndBack) {
    UIEditCtrl* edit = AddEdit(100);
    services.SetFocusWindow(edit);
    Type(std::string(30, 'x'));
    auto runs = Draw(*edit);
    // The 14 last characters fit: 3 + 14 * 6 <= 100 - 12.
    EXPECT_EQ(edit->m_firstVisible, 16);
    ASSERT_FALSE(runs.empty());
    // The whole line is drawn shifted left, not cut at the first visible character: 3 - 16 * 6 =
    // -93. A fifteenth visible character would have ended at 93, past the limit of 88.
    EXPECT_EQ(runs.front().x, 3 - 16 * kW);

    // One left: the text before the caret does not fit, nothing moves.
    language.SetSelection(29, 29);
    Draw(*edit);
    EXPECT_EQ(edit->m_firstVisible, 16);
    // Fifteen further left the text before the caret fits: back by the move.
    language.SetSelection(14, 14);
    // The caret went from 29 to 14, a move of 15, so the offset drops from 16 to 1.
    Draw(*edit);
    EXPECT_EQ(edit->m_firstVisible, 1);
    // Another move of 14 from offset 1 would give -13; the offset has to stop at 0.
    language.SetSelection(0, 0);
    runs = Draw(*edit);
    EXPECT_EQ(edit->m_firstVisible, 0);
    EXPECT_EQ(runs.front().x, 3);
}

TEST_F(EditCtrlTest, EnterGivesTheParentTheTextThenEmptiesTheField) {
    UIEditCtrl* edit = AddEdit();
    services.SetFocusWindow(edit);
    Type("Velmora");
    edit->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(form.textsOnEnter, std::vector<std::string>{"Velmora"});
    EXPECT_STREQ(edit->GetText(), "");
    // The text exists twice, in the field and in the shared input line, and Enter has to empty
    // both.
    EXPECT_TRUE(language.GetInputText().empty());
    // Up and Down are not the plain field's.
    form.messages.clear();
    edit->SendMsg(nullptr, UIEditCtrl::kMsgUp);
    EXPECT_TRUE(form.messages.empty());
}

TEST_F(EditCtrlTest, EnterInTheLastFieldOfAGroupFocusesTheFirst) {
    // Three fields in the order name, locked, town. Enter in the first must pass over the second,
    // and Enter in the last must wrap round to the first.
    auto* name = AddEdit<UIEditCtrl2>();
    auto* locked = AddEdit<UIEditCtrl2>();
    locked->m_readOnly = true;
    auto* town = AddEdit<UIEditCtrl2>();
    services.SetFocusWindow(name);
    Type("Orsk");
    name->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(services.focus, town);  // the read-only field is skipped
    // Unlike the plain field, this kind keeps its text after Enter.
    EXPECT_STREQ(name->GetText(), "Orsk");
    town->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(services.focus, name);
    EXPECT_EQ(form.messages.size(), 2u);  // Enter still reaches the parent
    EXPECT_EQ(form.textsOnEnter, (std::vector<std::string>{"Orsk", ""}));
}

TEST_F(EditCtrlTest, PasswordShowsOneMaskPerByteAndLeavesNothingInTheInputLine) {
    UIEditCtrl* password = AddEdit();
    password->m_passwordChar = '*';
    UIEditCtrl* other = AddEdit();
    // Four bytes but three characters, as b0 a1 is one character in this code page; the mask
    // counts bytes.
    password->SetText("a\xb0\xa1z");
    EXPECT_TRUE(Drew(Draw(*password), u"****"));

    services.SetFocusWindow(password);
    EXPECT_TRUE(language.IsPasswordMode());
    // Taking the focus selects the line, so typing now would replace the secret instead of adding
    // to it.
    language.SetSelection(4, 4);  // past the whole-line selection
    Type("9");
    EXPECT_TRUE(Drew(Draw(*password), u"*****"));

    // Losing the focus to no field at all: the secret leaves the shared line.
    services.SetFocusWindow(nullptr);
    EXPECT_TRUE(language.GetInputText().empty());
    EXPECT_FALSE(language.IsPasswordMode());
    // Only the shared line is emptied; the field keeps its own copy, with the byte typed last.
    EXPECT_STREQ(password->GetText(), "a\xb0\xa1z9");
    services.SetFocusWindow(other);
    EXPECT_FALSE(language.IsPasswordMode());
}

TEST_F(EditCtrlTest, CaretBlinksWithAOneSecondPeriod) {
    UIEditCtrl* edit = AddEdit();
    services.SetFocusWindow(edit);
    Type("ab");
    const std::u16string caret = u"|";
    struct Case {
        uint32_t now;
        bool visible;
    };
    // The cases sit on both edges of each half: shown for the first 500 ms of a second, hidden for
    // the rest.
    for (const Case& c : {Case{1000, true}, Case{1499, true}, Case{1500, false}, Case{1999, false}, Case{2000, true}}) {
        services.now = c.now;
        const auto runs = Draw(*edit);
        EXPECT_EQ(Drew(runs, caret), c.visible) << c.now;
        if (c.visible) {
            const auto it = std::find_if(runs.begin(), runs.end(), [&](const TextRun& r) { return r.text == caret; });
            // Two characters end at 3 + 2 * 6 = 15, and the caret is drawn two pixels before that,
            // at 13.
            EXPECT_EQ(it->x, 3 + 2 * kW - 2);
        }
    }
    // Hidden while the chat window's edit has the focus with its line hidden.
    services.now = 1000;
    // The clock is in the visible half, so only the chat state can hide the caret here.
    services.chatEditFocused = true;
    EXPECT_FALSE(Drew(Draw(*edit), caret));
    services.chatInputShown = true;
    EXPECT_TRUE(Drew(Draw(*edit), caret));
}

TEST_F(EditCtrlTest, SelectionIsHighlightedWithTheChip) {
    UIEditCtrl* edit = AddEdit();
    services.SetFocusWindow(edit);
    edit->SetText("abcd");  // focused: the whole line is selected
    const auto runs = Draw(*edit);
    EXPECT_FALSE(Drew(runs, u"|"));
    const uint32_t* px = edit->GetSurface()->Pixels();
    // The four selected characters cover x 3 to 26. The samples are at x 9, inside, and x 29, just
    // beyond.
    const int stride = edit->GetSurface()->Width();
    // Without a skin the chip reads red; white outside the selection.
    EXPECT_EQ(px[5 * stride + 3 + kW], 0xFFFF0000u);
    EXPECT_EQ(px[5 * stride + 3 + 4 * kW + 2], 0xFFFFFFFFu);
}

TEST_F(EditCtrlTest, ReadOnlyFieldNeverTakesTheFocusAndIsDarker) {
    UIEditCtrl* edit = AddEdit();
    edit->m_readOnly = true;
    edit->m_plainBox = 0;
    edit->SetFrameColor(10, 20, 30);
    EXPECT_FALSE(edit->CanGetFocus());
    edit->OnLBtnDown(5, 5);
    EXPECT_EQ(services.focus, nullptr);
    edit->OnDraw();
    const uint32_t* px = edit->GetSurface()->Pixels();
    const int stride = edit->GetSurface()->Width();
    EXPECT_EQ(px[0], 0xFF0A141Eu);                   // the frame
    EXPECT_EQ(px[5 * stride + 50], 0xFFE1E1E1u);     // 255 - 30 each
    edit->m_tooltip = "Name";
    // The tooltip text is set, so the missing balloon comes from the field being read-only.
    edit->OnMouseHover(1, 1);
    EXPECT_TRUE(services.balloons.empty());
}

TEST_F(EditCtrlTest, TooltipShowsAboveTheField) {
    UIEditCtrl* edit = AddEdit(100, 30, 40);
    edit->m_tooltip = "Account name";
    edit->OnMouseHover(1, 1);
    ASSERT_EQ(services.balloons.size(), 1u);
    // The balloon is 10 right of the field's corner and 20 above it: 30 + 10 and 40 - 20.
    EXPECT_EQ(services.balloons[0], (FakeWindowServices::Balloon{"Account name", 40, 20, 0xFFFFFFFFu}));
}

TEST_F(EditCtrlTest, ImeCompositionKeepsItsPopupsOnScreen) {
    UIWindow candidates, keystrokes;
    candidates.m_w = 120;
    candidates.m_h = 212;
    keystrokes.m_w = 40;
    keystrokes.m_h = 10;
    // The candidate window is too big for the space by the field: from x 580 it would reach 700,
    // and from y 464 it would reach 676. It must therefore move left to 520 and go above the
    // field, at 222. The keystroke window ends at 638 and 474, so it stays where it is first
    // placed.
    services.popups = {{window_ids::kCandidateWnd, &candidates}, {window_ids::kKeyStrokeWnd, &keystrokes}};
    UIEditCtrl* low = AddEdit(100, 580, 440);  // near the bottom-right corner
    services.SetFocusWindow(low);
    Type("ab");
    ime.composition = u"\xAC00";
    bool handled = false;
    language.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
    ASSERT_FALSE(language.GetCompositionString().empty());
    const auto runs = Draw(*low);
    EXPECT_TRUE(Drew(runs, u"ab\xAC00"));
    EXPECT_EQ(candidates.m_x, 640 - 120);
    EXPECT_EQ(candidates.m_y, 440 + 18 + 6 - 12 - 18 - 212);
    EXPECT_EQ(keystrokes.m_x, 580 + 3 * kW);  // after the composition
    EXPECT_EQ(keystrokes.m_y, 440 + 18 + 6);
}

TEST_F(EditCtrlTest, VariableFieldCommitsOnEnterAndOnLeaving) {
    auto* amount = AddEdit<UIEditCtrlVarId>();
    amount->m_id = 77;
    services.SetFocusWindow(amount);
    Type("12");
    amount->SendMsg(nullptr, UIWindow::kMsgEnter);
    services.SetFocusWindow(nullptr);
    // Exactly two commands, one for Enter and one for leaving. The list also shows that the form
    // gets no Enter message from this kind of field.
    EXPECT_EQ(form.messages, (std::vector<Form::Msg>{{UIWindow::kMsgCommand, 77}, {UIWindow::kMsgCommand, 77}}));
    EXPECT_STREQ(amount->GetText(), "12");  // Enter keeps the line
}

TEST_F(EditCtrlTest, BitmapFieldTakesThePictureSizeAndDrawsOnIt) {
    CBitmapRes picture;
    picture.m_width = 50;
    picture.m_height = 16;
    picture.m_pixels.assign(50 * 16, 0xFF00FF00u);
    services.bitmaps["field.bmp"] = &picture;
    auto* edit = new UIBitmapEditCtrl;
    // The picture has to come before Create, since it supplies the size passed there. AddEdit is
    // not used because it would impose its own size.
    edit->SetBitmap("field.bmp");
    EXPECT_EQ(edit->m_w, 50);
    EXPECT_EQ(edit->m_h, 16);
    edit->Create(edit->m_w, edit->m_h);
    form.AddChild(edit);
    edit->SetText("hi");
    const auto runs = Draw(*edit);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].y, 3);
    // Pixel 40 of the top row lies right of the short text, so the picture shows there.
    EXPECT_EQ(edit->GetSurface()->Pixels()[40], 0xFF00FF00u);
}

} // namespace

namespace {

// Reads the lowest byte first. The bytes are widened before shifting, as a high byte shifted by 24
// could overflow a signed int. No bounds check: the caller makes sure that four bytes exist at the
// offset.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// An edit-text record's data from its count on: the count, then per text
// its length and bytes.
std::vector<uint8_t> EditTexts(uint32_t count, const std::vector<std::pair<uint32_t, std::string>>& texts) {
    std::vector<uint8_t> data;
    const auto put = [&data](uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(uint8_t(v >> (8 * i)));
    };
    put(count);
    for (const auto& [length, text] : texts) {
        put(length);
        data.insert(data.end(), text.begin(), text.end());
    }
    return data;
}

} // namespace

// Recorded only while recording and with the window's flag 6; masked
// fields give length 0; a window without fields writes nothing.
TEST_F(EditCtrlTest, EditTextsAreRecordedForTheReplayWithoutMaskedOnes) {
    form.m_id = 31;
    UIEditCtrl* first = AddEdit();
    UIEditCtrl* second = AddEdit();
    second->SetText("abc");
    EXPECT_EQ(form.RecordReplayEditTexts(), 0);  // not recording
    services.replayRecording = true;
    EXPECT_EQ(form.RecordReplayEditTexts(), 0);  // flag 6 off
    // Each pair is a flag and a window id; 32 is the window without fields used below, so its
    // missing record is not due to the flag.
    services.replayFlags = {{6, 31}, {6, 32}};
    EXPECT_EQ(form.RecordReplayEditTexts(), 25);
    // Recording the four masked bytes would make the size 29; it stays 25.
    first->SetText("pin1");
    first->m_passwordChar = '*';
    EXPECT_EQ(form.RecordReplayEditTexts(), 25);
    Form empty;
    empty.m_id = 32;
    // The answer is the 14 bytes that come before any text entry, although no record is written.
    EXPECT_EQ(empty.RecordReplayEditTexts(), 14);
    ASSERT_EQ(services.replayRecords.size(), 2u);
    // Both records must be identical, since the first field is empty in one and masked in the
    // other. The layout is 14 bytes up to and including the count of fields, then a length for
    // each field followed by its bytes; the masked field still counts.
    for (const auto& [bytes, kind] : services.replayRecords) {
        ASSERT_EQ(bytes.size(), 25u);
        EXPECT_EQ(kind, 41);
        EXPECT_EQ(bytes[0] | bytes[1] << 8, 0x08AE);
        EXPECT_EQ(bytes[2] | bytes[3] << 8, 902);
        EXPECT_EQ(bytes[4] | bytes[5] << 8, 25);
        EXPECT_EQ(Le32(bytes, 6), 31u);
        EXPECT_EQ(Le32(bytes, 10), 2u);
        EXPECT_EQ(Le32(bytes, 14), 0u);
        EXPECT_EQ(Le32(bytes, 18), 3u);
        EXPECT_EQ(std::string(bytes.begin() + 22, bytes.end()), "abc");
    }
}

// Restoring: a length of 0 leaves its field; counts and lengths that lie
// about the bytes left stop the reading there; a text past 259 bytes is cut.
TEST_F(EditCtrlTest, EditTextsRestoreFromAReplayRecordWithinItsBytes) {
    UIEditCtrl* first = AddEdit();
    UIEditCtrl* second = AddEdit();
    // Assigned directly to avoid the setter's limit, so that the 260-byte text is cut by the
    // restore and not by the field.
    first->m_maxLength = second->m_maxLength = 400;
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int read;
        std::string first, second;
    };
    std::vector<uint8_t> shortLength = EditTexts(2, {{0, ""}, {3, "abc"}});
    shortLength.pop_back();  // one byte short
    // The number is the count of bytes consumed. A text that is cut still counts in full, 4 + 4 +
    // 260 = 268. A length past the end uses up all 14 bytes but changes no field. With three texts
    // for two fields, reading stops after the second, at 4 + 5 + 5 = 14.
    const Case cases[] = {
        {"the recorded pair", EditTexts(2, {{0, ""}, {3, "abc"}}), 15, "keep", "abc"},
        {"count 0", EditTexts(0, {}), 0, "keep", "keep"},
        {"count past the bytes", EditTexts(9, {{3, "abc"}}), 0, "keep", "keep"},
        {"length past the end", shortLength, 14, "keep", "keep"},
        {"a 260-byte text", EditTexts(1, {{260, std::string(260, 'q')}}), 268, std::string(259, 'q'), "keep"},
        {"three texts for two fields", EditTexts(3, {{1, "x"}, {1, "y"}, {1, "z"}}), 14, "x", "y"},
        {"only the count", EditTexts(1, {}), 0, "keep", "keep"},
    };
    for (const Case& c : cases) {
        // Both fields are reset for each case, so "keep" afterwards proves that the restore did
        // not touch them.
        first->SetText("keep");
        second->SetText("keep");
        EXPECT_EQ(form.RestoreEditTexts(c.data.data(), c.data.size()), c.read) << c.what;
        EXPECT_EQ(first->GetText(), c.first) << c.what;
        EXPECT_EQ(second->GetText(), c.second) << c.what;
    }
    EXPECT_EQ(form.RestoreEditTexts(nullptr, 0), 0);
}
