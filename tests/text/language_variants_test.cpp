// The traditional-Chinese phonetic reading, its composition trimming, and
// the Thai object's lexicon.
#include <gtest/gtest.h>

#include <string>

#include "lexicon/lexicon_writer.h"
#include "platform/core/fs.h"
#include "text/ime_context.h"
#include "text/language_variants.h"
#include "text/thai_lexicon.h"
#include "text_test_util.h"

namespace {

// Feeds key codes and IME messages to a traditional-Chinese language object and checks the fixed
// eight-byte reading, the list of kept keys and the converted composition string. The message
// tests put a fake IME behind the IImeContext interface, which has to be installed before the
// first message and removed before the fake is destroyed. The Thai tests load lexicon images first
// straight from memory, then through a file that the language object picks up while it is
// constructed.
constexpr int kSpace = 0x20;
constexpr int kBackspace = 8;

// Copies a fixed number of bytes, because empty slots are NUL and a plain C-string copy would stop
// at the first one.
std::string Reading(CLanguageTC& tc) { return std::string(tc.GetReadingString(), CLanguageTC::kReadingBytes); }

class LanguageTCTest : public ::testing::Test {
protected:
    void Type(std::initializer_list<int> keys) {
        for (int key : keys) tc.OnImeKeyDown(key);
    }
    CLanguageTC tc{0x0404, 0x0404};
};

TEST_F(LanguageTCTest, ReadingSlotsFollowTheKeyGroups) {
    EXPECT_EQ(tc.GetReadingLength(), 0);
    EXPECT_EQ(Reading(tc), std::string(8, '\0'));
    Type({'1', 'U', '3'});
    // '1' fills bytes 0-1, 'U' bytes 2-3 and '3' bytes 6-7; the unused third slot stays zero, so
    // the length of 3 counts keys, not bytes.
    EXPECT_EQ(Reading(tc), std::string("\xA3\x74\xA3\xB8\0\0\xA3\xBE", 8));
    EXPECT_EQ(tc.GetReadingLength(), 3);
    // The key's low 8 bits count: 0x1BA is the ; key, a final.
    tc.OnImeKeyDown(0x1BA);
    EXPECT_EQ(Reading(tc).substr(4, 2), "\xA3\xB5");
}

TEST_F(LanguageTCTest, KeyEditing) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::vector<uint8_t> left;
        int length;
    };
    // The length is not always the number of keys left: a lone space is kept but gives 0, while
    // '1' and space give 2. In the last row 0x0D drops the earlier space, leaving 'Q' in front.
    const Case cases[] = {
        {"a second initial replaces the first", {'1', 'Q'}, {'Q'}, 1},
        {"backspace removes the last key", {'1', 'U', kBackspace}, {'1'}, 1},
        {"backspace on nothing", {kBackspace}, {}, 0},
        {"one key without a group", {kSpace}, {kSpace}, 0},
        {"a key without a group after an initial", {'1', kSpace}, {'1', kSpace}, 2},
        {"keys without a group replace each other", {kSpace, 'Q', 0x0D}, {'Q', 0x0D}, 2},
    };
    for (const Case& c : cases) {
        CLanguageTC fresh(0x0404, 0x0404);
        for (int key : c.keys) fresh.OnImeKeyDown(key);
        EXPECT_EQ(fresh.GetReadingKeys(), c.left) << c.name;
        EXPECT_EQ(fresh.GetReadingLength(), c.length) << c.name;
    }
    Type({'1', kSpace});
    EXPECT_EQ(Reading(tc), std::string("\xA3\x74\0\0\0\0\0\0", 8));
}

TEST_F(LanguageTCTest, CompositionUpdatesKeepTheLastKeyAndTheEndClearsAll) {
    texttest::FakeIme ime;
    shell::Install<IImeContext>(&ime);
    bool handled = false;
    Type({'1', 'U', '3'});
    ime.composition = u"x";
    tc.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
    EXPECT_EQ(tc.GetReadingKeys(), (std::vector<uint8_t>{'3'}));
    Type({'1', kSpace});
    EXPECT_EQ(tc.GetReadingKeys().size(), 3u);
    // The last key is now the space, which has no group, so this update leaves nothing, whereas
    // '3' survived the one before.
    tc.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
    EXPECT_TRUE(tc.GetReadingKeys().empty());
    Type({'1'});
    tc.OnImeMessage(ImeMessage::EndComposition, 0, 0, handled);
    EXPECT_TRUE(tc.GetReadingKeys().empty());
    // The fake lives on this stack frame, so the global pointer is cleared first; failed EXPECTs
    // do not return early and cannot skip this.
    shell::Install<IImeContext>(nullptr);
}

TEST_F(LanguageTCTest, ConvertedCompositionLosesATrailingQuestionMarkAndNul) {
    texttest::FakeIme ime;
    shell::Install<IImeContext>(&ime);
    bool handled = false;
    // The explicit count keeps the NUL in the string. Both end characters go here, but "?" with
    // NUL alone stays, as does "ab?" without a NUL.
    ime.composition = std::u16string(u"a?\0", 3);
    tc.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
    EXPECT_EQ(tc.GetCompositionString(), "a");
    ime.composition = std::u16string(u"?\0", 2);
    tc.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
    EXPECT_EQ(tc.GetCompositionString(), std::string("?\0", 2));
    ime.composition = u"ab?";
    tc.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
    EXPECT_EQ(tc.GetCompositionString(), "ab?");
    shell::Install<IImeContext>(nullptr);
}

TEST(ThaiLexiconTest, LoadsOnlyWholeFilesWithAMatchingCheck) {
    using lexicon::LexiconFile;
    using lexicon::WriteLexicon;
    const std::vector<uint8_t> body{1, 2, 3, 4, 5};
    struct Case {
        const char* name;
        LexiconFile file;
        bool loads;
    };
    // The third and fourth fields force a check value and a body length. 6 is one more than the
    // five bytes present; 0xFFFFFFF0 would wrap in a 32-bit sum, as 0xFFFFFFF0 + 0x20 gives 0x10.
    const Case cases[] = {
        {"good", {3, 7, {}, {}, body}, true},
        {"empty body", {0, 0, {}, {}, {}}, true},
        {"bad check value", {3, 7, 12, {}, body}, false},
        {"body longer than the file", {3, 7, {}, 6, body}, false},
        {"huge body length", {3, 7, {}, 0xFFFFFFF0u, body}, false},
        // 2 x 0x80000000 wraps to 0 in 32 bits: not a match.
        {"check value that only matches after wrapping", {0x80000000u, 5, 5, {}, body}, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = WriteLexicon(c.file);
        CThaiLexicon lex;
        EXPECT_EQ(lex.LoadFromMemory(bytes.data(), bytes.size()), c.loads) << c.name;
        EXPECT_EQ(lex.IsLoaded(), c.loads) << c.name;
        if (c.loads) {
            EXPECT_EQ(lex.Body(), c.file.body) << c.name;
            EXPECT_EQ(lex.WordCount(), c.file.wordCount) << c.name;
        }
    }
    const std::vector<uint8_t> shortHeader(279, 0);
    CThaiLexicon lex;
    EXPECT_FALSE(lex.LoadFromMemory(shortHeader.data(), shortHeader.size()));
}

TEST(ThaiLexiconTest, TheThaiObjectLoadsTheLexiconBesideTheDataFolder) {
    texttest::TempDataFolder data;
    {
        CLanguageTH th(0x041E, 0x041E);  // without the file: a plain language object
        ASSERT_NE(g_thaiWordBreak.GetLexicon(), nullptr);
        EXPECT_FALSE(g_thaiWordBreak.GetLexicon()->IsLoaded());
        EXPECT_EQ(th.InsertText("ab"), 2);
        EXPECT_EQ(th.GetInputText(), "ab");
    }
    const std::vector<uint8_t> bytes = lexicon::WriteLexicon({2, 3, {}, {}, {9, 9}});
    // Must be written before the next object is constructed, since the lexicon is expected to be
    // loaded right after that.
    platform::WriteFile(data.Base() + "/ftwrk.lex", bytes.data(), bytes.size());
    CLanguageTH th(0x041E, 0x041E);
    ASSERT_NE(g_thaiWordBreak.GetLexicon(), nullptr);
    EXPECT_TRUE(g_thaiWordBreak.GetLexicon()->IsLoaded());
    EXPECT_EQ(g_thaiWordBreak.GetLexicon()->Body(), (std::vector<uint8_t>{9, 9}));
}

} // namespace
