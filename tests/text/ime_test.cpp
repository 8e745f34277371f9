// IME composition, results and candidates, driven by a fake IME and by the
// platform's text events.
#include <gtest/gtest.h>

#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "render/text/text_codec.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/platform_ime.h"
#include "text_test_util.h"

using texttest::Encode;
using texttest::FakeIme;

namespace {

class ImeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedCodePage = g_codePage;
        g_codePage = 949;
        m_lang = std::make_unique<CLanguage>(0x0412, 0x0412);
        shell::Install<IImeContext>(&m_ime);
    }
    void TearDown() override {
        shell::Install<IImeContext>(nullptr);
        g_codePage = m_savedCodePage;
    }
    bool Send(ImeMessage message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        bool handled = false;
        EXPECT_EQ(m_lang->OnImeMessage(message, wParam, lParam, handled), 0);
        return handled;
    }
    std::string Shown() const {
        std::string shown;
        m_lang->GetDisplayText(shown);
        return shown;
    }

    FakeIme m_ime;
    std::unique_ptr<CLanguage> m_lang;
    int m_savedCodePage = 0;
};

TEST_F(ImeTest, CompositionReplacesTheSelectionAndShowsAtTheCaret) {
    m_lang->SetInputText("abcd");
    m_lang->SetSelection(1, 3);
    EXPECT_TRUE(Send(ImeMessage::StartComposition));
    EXPECT_EQ(m_lang->GetInputText(), "ad");

    m_ime.composition = u"하";
    EXPECT_TRUE(Send(ImeMessage::Composition, 0, kGcsCompStr));
    EXPECT_EQ(m_lang->GetCompositionString(), Encode("CP949", "하"));
    EXPECT_EQ(Shown(), "a" + Encode("CP949", "하") + "d");

    // The result and the end of the composition.
    m_ime.composition.clear();
    m_ime.result = u"한";
    EXPECT_TRUE(Send(ImeMessage::Composition, 0, kGcsCompStr | kGcsResultStr));
    EXPECT_TRUE(Send(ImeMessage::EndComposition));
    EXPECT_EQ(m_lang->GetInputText(), "a" + Encode("CP949", "한") + "d");
    EXPECT_EQ(m_lang->GetCompositionString(), "");
    int anchor = 0, caret = 0;
    m_lang->GetSelection(anchor, caret);
    EXPECT_EQ(caret, 3);
    EXPECT_EQ(anchor, 3);
}

TEST_F(ImeTest, OnlyImeMessagesAreHandled) {
    EXPECT_FALSE(Send(ImeMessage::Other));
    EXPECT_TRUE(Send(ImeMessage::Notify, 9));  // an unknown notification: handled, nothing done
    EXPECT_EQ(m_lang->GetCandidateCount(), 0);
}

TEST_F(ImeTest, OverlongImeStringsConvertToNothing) {
    // 129 Hangul syllables are 258 bytes: more than the conversion buffer.
    m_ime.composition = std::u16string(129, u'가');
    Send(ImeMessage::Composition, 0, kGcsCompStr);
    EXPECT_EQ(m_lang->GetCompositionString(), "");
    m_ime.result = std::u16string(129, u'가');
    Send(ImeMessage::Composition, 0, kGcsResultStr);
    EXPECT_EQ(m_lang->GetInputText(), "");

    // 128 syllables fit exactly (256 bytes); the result is cut to 255 bytes
    // and never in the middle of a character.
    m_ime.composition = std::u16string(128, u'가');
    Send(ImeMessage::Composition, 0, kGcsCompStr);
    EXPECT_EQ(m_lang->GetCompositionString().size(), 256u);
    m_ime.result = std::u16string(128, u'가');
    Send(ImeMessage::Composition, 0, kGcsResultStr);
    std::string expected;
    for (int i = 0; i < 127; ++i) expected += "가";
    EXPECT_EQ(m_lang->GetInputText(), Encode("CP949", expected));

    // Only the first 256 units of a longer IME string are taken.
    m_lang->ClearInput();
    m_ime.result = std::u16string(300, u'a');
    Send(ImeMessage::Composition, 0, kGcsResultStr);
    EXPECT_EQ(m_lang->GetInputText(), std::string(255, 'a'));
}

TEST_F(ImeTest, WithoutAnImeCompositionAndCandidatesEmpty) {
    m_ime.composition = u"하";
    Send(ImeMessage::Composition, 0, kGcsCompStr);
    shell::Install<IImeContext>(nullptr);
    Send(ImeMessage::Composition, 0, kGcsCompStr | kGcsResultStr);
    EXPECT_EQ(m_lang->GetCompositionString(), "");
    EXPECT_EQ(m_lang->GetInputText(), "");
    Send(ImeMessage::Notify, kImnOpenCandidate);
    EXPECT_EQ(m_lang->GetCandidateCount(), 0);
    m_lang->ClearInput();  // nothing to cancel
    EXPECT_EQ(m_ime.cancelCount, 0);
}

TEST_F(ImeTest, CandidatesInTheImesOrder) {
    m_ime.candidates = {u"韓", u"漢", u"寒"};
    m_ime.selection = 1;
    Send(ImeMessage::Notify, kImnOpenCandidate);
    ASSERT_EQ(m_lang->GetCandidateCount(), 3);
    EXPECT_EQ(m_lang->GetCandidateSelection(), 1);
    EXPECT_EQ(std::string(m_lang->GetCandidate(0)), Encode("CP949", "韓"));
    EXPECT_EQ(std::string(m_lang->GetCandidate(2)), Encode("CP949", "寒"));
    EXPECT_EQ(std::string(m_lang->GetCandidate(3)), "");
    EXPECT_EQ(std::string(m_lang->GetCandidate(-1)), "");

    m_ime.candidates = {u"가", u"나"};
    m_ime.selection = 0;
    Send(ImeMessage::Notify, kImnChangeCandidate);
    EXPECT_EQ(m_lang->GetCandidateCount(), 2);
    EXPECT_EQ(std::string(m_lang->GetCandidate(1)), Encode("CP949", "나"));

    EXPECT_TRUE(Send(ImeMessage::Notify, kImnCloseCandidate));
    EXPECT_EQ(m_lang->GetCandidateCount(), 0);
    EXPECT_EQ(std::string(m_lang->GetCandidate(0)), "");
}

TEST_F(ImeTest, CandidateBlockWithBadOffsetsReadsNothingOutside) {
    // An IME block that claims more candidates than it holds, and an offset
    // past its end.
    class BadIme final : public IImeContext {
    public:
        std::u16string GetCompositionString() override { return {}; }
        std::u16string GetResultString() override { return {}; }
        std::vector<uint8_t> GetCandidateList() override {
            std::vector<uint8_t> block = ime::BuildCandidateList({u"a"}, 0);
            block[8] = 50;     // count
            block[24] = 0xF0;  // offset of candidate 0 beyond the block
            return block;
        }
        void CancelComposition() override {}
    } bad;
    shell::Install<IImeContext>(&bad);
    Send(ImeMessage::Notify, kImnOpenCandidate);
    // Only as many candidates as the block has room for; those whose offset
    // points outside read as empty.
    EXPECT_LT(m_lang->GetCandidateCount(), 50);
    for (int i = 0; i < m_lang->GetCandidateCount(); ++i) EXPECT_STREQ(m_lang->GetCandidate(i), "");
}

TEST_F(ImeTest, ClearInputCancelsTheComposition) {
    m_lang->SetInputText("abc");
    m_ime.composition = u"하";
    Send(ImeMessage::Composition, 0, kGcsCompStr);
    m_ime.candidates = {u"가"};
    Send(ImeMessage::Notify, kImnOpenCandidate);
    m_lang->ClearInput();
    EXPECT_GE(m_ime.cancelCount, 2);  // SetInputText cleared once already
    EXPECT_EQ(m_lang->GetInputText(), "");
    EXPECT_EQ(m_lang->GetCompositionString(), "");
    EXPECT_EQ(m_lang->GetCandidateCount(), 0);
}

// The desktop's text events, as the window procedure passes them on.
TEST_F(ImeTest, PlatformEventsDriveTheComposition) {
    text::PlatformIme ime;
    shell::Install<IImeContext>(&ime);
    auto event = [](platform::EventType type, const char* text) {
        platform::Event e;
        e.type = type;
        e.text = text;
        return e;
    };
    m_lang->SetInputText("ab");
    m_lang->SetSelection(0, 2);

    // Composition steps; the first replaces the selection.
    auto out = ime.OnEvent(*m_lang, event(platform::EventType::TextEditing, "ㅎ"));
    EXPECT_TRUE(out.imeHandled);
    EXPECT_TRUE(ime.IsComposing());
    EXPECT_EQ(m_lang->GetInputText(), "");
    ime.OnEvent(*m_lang, event(platform::EventType::TextEditing, "한"));
    EXPECT_EQ(Shown(), Encode("CP949", "한"));

    // The result ends the composition and lands in the line.
    out = ime.OnEvent(*m_lang, event(platform::EventType::TextInput, "한"));
    EXPECT_TRUE(out.imeHandled);
    EXPECT_TRUE(out.typedBytes.empty());
    EXPECT_FALSE(ime.IsComposing());
    EXPECT_EQ(m_lang->GetInputText(), Encode("CP949", "한"));
    EXPECT_EQ(m_lang->GetCompositionString(), "");

    // An empty composition event afterwards changes nothing.
    out = ime.OnEvent(*m_lang, event(platform::EventType::TextEditing, ""));
    EXPECT_FALSE(out.imeHandled);

    // Typed characters outside a composition come back as code-page bytes,
    // one character message per byte.
    out = ime.OnEvent(*m_lang, event(platform::EventType::TextInput, "a글"));
    EXPECT_FALSE(out.imeHandled);
    EXPECT_EQ(out.typedBytes, "a" + Encode("CP949", "글"));

    // A composition given up (empty editing text) leaves the line as it was.
    ime.OnEvent(*m_lang, event(platform::EventType::TextEditing, "ㄱ"));
    out = ime.OnEvent(*m_lang, event(platform::EventType::TextEditing, ""));
    EXPECT_TRUE(out.imeHandled);
    EXPECT_FALSE(ime.IsComposing());
    EXPECT_EQ(Shown(), Encode("CP949", "한"));

    // Other events are not text.
    out = ime.OnEvent(*m_lang, event(platform::EventType::KeyDown, "x"));
    EXPECT_FALSE(out.imeHandled);
    EXPECT_TRUE(out.typedBytes.empty());
}

// The desktop types no character for Backspace: its key down stands for the
// backspace character, which deletes before the caret; inside a composition
// the input method keeps the key.
TEST_F(ImeTest, BackspaceKeyTypesTheBackspaceCharacter) {
    text::PlatformIme ime;
    shell::Install<IImeContext>(&ime);
    platform::Event back;
    back.type = platform::EventType::KeyDown;
    back.key = platform::keys::kBack;
    m_lang->SetInputText("abc");
    m_lang->SetSelection(3, 3);
    auto out = ime.OnEvent(*m_lang, back);
    EXPECT_EQ(out.typedBytes, "\b");
    for (char c : out.typedBytes) m_lang->OnChar(static_cast<unsigned char>(c));
    EXPECT_EQ(m_lang->GetInputText(), "ab");

    platform::Event edit;
    edit.type = platform::EventType::TextEditing;
    edit.text = "\xe3\x84\xb1";
    ime.OnEvent(*m_lang, edit);
    ASSERT_TRUE(ime.IsComposing());
    EXPECT_TRUE(ime.OnEvent(*m_lang, back).typedBytes.empty());
}

TEST_F(ImeTest, ResultCutKeepsWholeCharactersOnEachPage) {
    struct Case {
        int codePage;
        char16_t unit;
        size_t units;
        size_t expectedBytes;
    };
    const Case cases[] = {
        {950, u'中', 128, 254},   // 256 bytes: cut to 255 would split the last character
        {950, u'中', 127, 254},
        {1252, u'é', 256, 255},   // single bytes: cut at 255
        {1252, u'é', 257, 255},   // units beyond 256 are not taken
        {949, u'한', 129, 0},     // 258 bytes do not fit: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " x" << c.units);
        g_codePage = c.codePage;
        CLanguage lang(0x0409, 0x0409);
        m_ime.result = std::u16string(c.units, c.unit);
        bool handled = false;
        lang.OnImeMessage(ImeMessage::Composition, 0, kGcsResultStr, handled);
        EXPECT_EQ(lang.GetInputText().size(), c.expectedBytes);
    }
}

TEST_F(ImeTest, TraditionalChineseComposition) {
    g_codePage = 950;
    CLanguage lang(0x0404, 0x0404);
    m_ime.result = u"中文";
    bool handled = false;
    lang.OnImeMessage(ImeMessage::Composition, 0, kGcsResultStr, handled);
    EXPECT_EQ(lang.GetInputText(), Encode("BIG5", "中文"));
    lang.MoveCaretPrev();
    int anchor = 0, caret = 0;
    lang.GetSelection(anchor, caret);
    EXPECT_EQ(caret, 2);
}

} // namespace
