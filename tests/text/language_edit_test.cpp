// The input line: caret, selection, deletion, typed characters, editing keys
// and the clipboard, on double-byte and single-byte code pages.
#include <gtest/gtest.h>

#include "platform/window/keys.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "text/key_state.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text_test_util.h"

using texttest::Encode;
namespace keys = platform::keys;

namespace {

struct PageCase {
    int codePage;
    const char* encoding;
    const char* wide;  // one character of two bytes in double-byte pages
};

const PageCase kPages[] = {
    {949, "CP949", "한"},
    {950, "BIG5", "功"},  // its trail byte is a backslash
    {1252, "CP1252", "é"},
};

class LanguageEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedCodePage = g_codePage;
        platform::SetProcessBackend(&m_backend);
        text::KeyState::SetModifiers(0);
    }
    void TearDown() override {
        platform::SetProcessBackend(nullptr);
        text::KeyState::SetModifiers(0);
        g_codePage = m_savedCodePage;
    }
    // A language object in `codePage` (English user, keyboard of the page).
    std::unique_ptr<CLanguage> Make(int codePage) {
        g_codePage = codePage;
        return std::make_unique<CLanguage>(0x0409, 0x0409);
    }
    void Press(CLanguage& lang, int key, uint16_t modifiers = 0) {
        text::KeyState::SetModifiers(modifiers);
        lang.OnKeyDown(key);
        text::KeyState::SetModifiers(0);
    }
    static std::pair<int, int> Selection(const CLanguage& lang) {
        int anchor = 0, caret = 0;
        lang.GetSelection(anchor, caret);
        return {anchor, caret};
    }

    platform::NullBackend m_backend;
    int m_savedCodePage = 0;
};

TEST_F(LanguageEditTest, CaretStepsOverWholeCharacters) {
    for (const PageCase& page : kPages) {
        SCOPED_TRACE(page.encoding);
        auto lang = Make(page.codePage);
        const std::string wide = Encode(page.encoding, page.wide);
        const int w = static_cast<int>(wide.size());
        lang->SetInputText(("a" + wide + "b" + wide).c_str());
        ASSERT_EQ(Selection(*lang), std::make_pair(2 + 2 * w, 2 + 2 * w));

        Press(*lang, keys::kLeft);
        EXPECT_EQ(Selection(*lang), std::make_pair(2 + w, 2 + w));
        Press(*lang, keys::kLeft);
        Press(*lang, keys::kLeft);
        EXPECT_EQ(Selection(*lang), std::make_pair(1, 1));
        Press(*lang, keys::kRight);
        EXPECT_EQ(Selection(*lang), std::make_pair(1 + w, 1 + w));

        // Backspace after the wide character erases all of its bytes.
        lang->OnChar(kCharBackspace);
        EXPECT_EQ(lang->GetInputText(), "ab" + wide);
        // Delete before it likewise.
        Press(*lang, keys::kRight);
        Press(*lang, keys::kDelete);
        EXPECT_EQ(lang->GetInputText(), "ab");
    }
}

TEST_F(LanguageEditTest, EditsAtTheEndsChangeNothing) {
    auto lang = Make(949);
    lang->SetInputText("abc");
    Press(*lang, keys::kDelete);  // at the end, nothing selected
    EXPECT_EQ(lang->GetInputText(), "abc");
    Press(*lang, keys::kHome);
    lang->OnChar(kCharBackspace);
    EXPECT_EQ(lang->GetInputText(), "abc");
    EXPECT_EQ(Selection(*lang), std::make_pair(0, 0));
    Press(*lang, keys::kLeft);
    EXPECT_EQ(Selection(*lang), std::make_pair(0, 0));
    Press(*lang, keys::kEnd);
    Press(*lang, keys::kRight);
    EXPECT_EQ(Selection(*lang), std::make_pair(3, 3));
}

TEST_F(LanguageEditTest, HalfCharacterAtTheEndIsOneCharacter) {
    // A line that ends with the lead byte of a double-byte character alone.
    for (const PageCase& page : kPages) {
        if (page.codePage == 1252) continue;
        SCOPED_TRACE(page.encoding);
        auto lang = Make(page.codePage);
        const std::string wide = Encode(page.encoding, page.wide);
        const std::string line = "x" + wide + wide.substr(0, 1);
        lang->SetInputText(line.c_str());
        Press(*lang, keys::kLeft);
        EXPECT_EQ(Selection(*lang).second, 3);
        Press(*lang, keys::kRight);
        EXPECT_EQ(Selection(*lang).second, 4);
        lang->OnChar(kCharBackspace);
        EXPECT_EQ(lang->GetInputText(), "x" + wide);
        lang->OnChar(kCharBackspace);
        EXPECT_EQ(lang->GetInputText(), "x");
    }
}

TEST_F(LanguageEditTest, TypedCharacters) {
    auto lang = Make(949);
    // Control characters never reach the line.
    for (unsigned c : {9u, 10u, 13u, 27u, 0u, 31u}) lang->OnChar(c);
    EXPECT_EQ(lang->GetInputText(), "");
    // A double-byte character arrives as two character messages.
    const std::string han = Encode("CP949", "한");
    lang->OnChar('a');
    lang->OnChar(static_cast<unsigned char>(han[0]));
    lang->OnChar(static_cast<unsigned char>(han[1]));
    EXPECT_EQ(lang->GetInputText(), "a" + han);
    lang->OnChar(kCharBackspace);
    EXPECT_EQ(lang->GetInputText(), "a");
}

TEST_F(LanguageEditTest, ShiftSelectsAndTypingReplacesTheSelection) {
    auto lang = Make(949);
    const std::string han = Encode("CP949", "한");
    lang->SetInputText(("ab" + han + "cd").c_str());
    Press(*lang, keys::kLeft);
    Press(*lang, keys::kLeft);
    // Shift+Home selects everything before the caret; a typed character replaces it.
    Press(*lang, keys::kHome, platform::kModShift);
    EXPECT_EQ(Selection(*lang), std::make_pair(4, 0));
    lang->OnChar('Z');
    EXPECT_EQ(lang->GetInputText(), "Zcd");

    // Shift+Left over a wide character selects both bytes; Shift+End grows the selection.
    lang->SetInputText(("x" + han).c_str());
    Press(*lang, keys::kLeft, platform::kModShift);
    EXPECT_EQ(Selection(*lang), std::make_pair(3, 1));
    Press(*lang, keys::kHome);
    Press(*lang, keys::kRight, platform::kModShift);
    Press(*lang, keys::kEnd, platform::kModShift);
    EXPECT_EQ(Selection(*lang), std::make_pair(0, 3));
    int start = 0, end = 0;
    lang->GetSelectionRange(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    // Delete without Shift only deletes the selection.
    m_backend.clipboard = "kept";
    Press(*lang, keys::kDelete);
    EXPECT_EQ(lang->GetInputText(), "");
    EXPECT_EQ(m_backend.clipboard, "kept");
}

TEST_F(LanguageEditTest, ClipboardKeys) {
    auto lang = Make(949);
    lang->SetInputText(Encode("CP949", "가나다").c_str());
    lang->SetSelection(2, 4);  // the middle character

    // Ctrl with any key but C, V and X does nothing.
    Press(*lang, keys::kLeft, platform::kModCtrl);
    Press(*lang, keys::kHome, platform::kModCtrl);
    EXPECT_EQ(Selection(*lang), std::make_pair(2, 4));

    Press(*lang, 'C', platform::kModCtrl);
    EXPECT_EQ(m_backend.clipboard, "나");  // the desktop's text is UTF-8

    // Shift+Delete cuts.
    Press(*lang, keys::kDelete, platform::kModShift);
    EXPECT_EQ(lang->GetInputText(), Encode("CP949", "가다"));
    EXPECT_EQ(m_backend.clipboard, "나");

    // Shift+Insert and Ctrl+V paste at the caret.
    Press(*lang, keys::kInsert, platform::kModShift);
    EXPECT_EQ(lang->GetInputText(), Encode("CP949", "가나다"));
    m_backend.clipboard = "ok";
    Press(*lang, 'V', platform::kModCtrl);
    EXPECT_EQ(lang->GetInputText(), Encode("CP949", "가나ok다"));

    // Ctrl+X cuts the selection.
    lang->SetSelection(0, 2);
    Press(*lang, 'X', platform::kModCtrl);
    EXPECT_EQ(m_backend.clipboard, "가");
    EXPECT_EQ(lang->GetInputText(), Encode("CP949", "나ok다"));

    // Copy with nothing selected leaves the clipboard as it was.
    lang->SetSelection(1, 1);
    Press(*lang, 'C', platform::kModCtrl);
    EXPECT_EQ(m_backend.clipboard, "가");
}

TEST_F(LanguageEditTest, PasswordModeCopiesStars) {
    auto lang = Make(949);
    lang->SetInputText(("pw" + Encode("CP949", "한")).c_str());
    lang->SetPasswordMode(true);
    lang->SetSelection(0, 4);
    lang->CopyToClipboard();
    EXPECT_EQ(m_backend.clipboard, "****");  // one per selected byte, never the text
    lang->CutToClipboard();
    EXPECT_EQ(m_backend.clipboard, "****");
    EXPECT_EQ(lang->GetInputText(), "");
}

TEST_F(LanguageEditTest, PasteInsertsTheWholeTextWhateverItsLength) {
    auto lang = Make(949);
    lang->SetInputText("[]");
    lang->SetSelection(1, 1);
    std::string longText;
    for (int i = 0; i < 5000; ++i) longText += "글";
    m_backend.clipboard = longText;
    lang->PasteFromClipboard();
    const std::string bytes = Encode("CP949", longText);
    EXPECT_EQ(lang->GetInputText(), "[" + bytes + "]");
    EXPECT_EQ(Selection(*lang), std::make_pair(1 + 10000, 1 + 10000));
}

TEST_F(LanguageEditTest, WithoutADesktopClipboardDoesNothingButCutStillDeletes) {
    platform::SetProcessBackend(nullptr);
    auto lang = Make(949);
    lang->SetInputText("abc");
    lang->SetSelection(0, 1);
    lang->PasteFromClipboard();
    EXPECT_EQ(lang->GetInputText(), "abc");
    lang->CutToClipboard();
    EXPECT_EQ(lang->GetInputText(), "bc");
}

TEST_F(LanguageEditTest, SelectionIsClampedToTheLine) {
    auto lang = Make(949);
    lang->SetInputText("0123456789");
    lang->SetSelection(-5, 1000);
    EXPECT_EQ(Selection(*lang), std::make_pair(0, 10));
    lang->SetSelection(1000, -1);
    EXPECT_EQ(Selection(*lang), std::make_pair(10, 0));
}

TEST_F(LanguageEditTest, LineMovesForMultiLineControls) {
    auto lang = Make(949);
    lang->SetInputText("0123456789");
    lang->SetSelection(5, 5);
    lang->MoveCaretForward(3);
    EXPECT_EQ(Selection(*lang), std::make_pair(8, 8));
    lang->MoveCaretForward(3);  // would pass the end: stays
    EXPECT_EQ(Selection(*lang), std::make_pair(8, 8));
    text::KeyState::SetModifiers(platform::kModShift);
    lang->MoveCaretBack(6);  // Shift held: the anchor stays
    EXPECT_EQ(Selection(*lang), std::make_pair(8, 2));
    lang->MoveCaretBack(3);  // would pass the start: stays
    EXPECT_EQ(Selection(*lang), std::make_pair(8, 2));
    text::KeyState::SetModifiers(0);
    lang->SetSelection(3, 10);
    lang->MoveCaretForward(1);  // at the end nothing happens, the anchor neither
    EXPECT_EQ(Selection(*lang), std::make_pair(3, 10));
}

} // namespace
