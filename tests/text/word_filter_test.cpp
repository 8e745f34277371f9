// The forbidden-word filter (word files, testing and masking at any length)
// and the guild tips.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "text/language_globals.h"
#include "text/tip_list.h"
#include "text/word_filter.h"
#include "text_test_util.h"

using texttest::Encode;

namespace {

// Page 949 makes the filter treat lead and trail bytes as one character, so it is set before any
// word is loaded. Loaded feeds the word text straight from memory, without the file layer.
class WordFilterTest : public ::testing::Test {
protected:
    void SetUp() override { g_codePage = 949; }
    void TearDown() override { g_codePage = 0; }
    static std::unique_ptr<CBadWordFilter> Loaded(const std::string& file) {
        auto filter = std::make_unique<CBadWordFilter>();
        filter->LoadFromMemory(file.data(), file.size());
        return filter;
    }
    // Takes the text by value because MaskBadWords works in place; the caller's string stays as it
    // was for later comparison.
    static std::string Masked(const CBadWordFilter& filter, std::string text) {
        filter.MaskBadWords(text);
        return text;
    }
    static std::string Masked(const std::unique_ptr<CBadWordFilter>& filter, std::string text) {
        return Masked(*filter, std::move(text));
    }
};

TEST_F(WordFilterTest, FindsAndMasksWordsInsideLongerWords) {
    const auto filter = Loaded("abc\r\n");
    EXPECT_FALSE(filter->IsClean("xxABCxx"));
    EXPECT_TRUE(filter->HasBadWord("xxABCxx"));
    EXPECT_EQ(Masked(filter, "xxABCxx"), "xx***xx");
    // Masking also lowers the capitals it does not mask, so the result is not simply the input
    // with stars.
    EXPECT_EQ(Masked(filter, "XXABC"), "xx***");
    // The letters of a word must stand next to each other; an "x" between them prevents the match.
    EXPECT_TRUE(filter->IsClean("xxABxCx"));
    EXPECT_TRUE(filter->IsClean(""));
    EXPECT_EQ(Masked(filter, ""), "");
    // The overload for a char buffer writes into it, so this has to be an array and not a pointer
    // to a literal. The two words touch and are masked one after the other.
    char inPlace[] = "ABCabc";
    filter->MaskBadWords(inPlace);
    EXPECT_STREQ(inPlace, "******");
}

TEST_F(WordFilterTest, DoubleByteWordBecomesOneStarPerCharacter) {
    const std::string word = Encode("CP949", "나쁜");
    // Encode returns an empty string when the conversion fails; stopping here keeps that from
    // looking like a filter fault.
    ASSERT_EQ(word.size(), 4u);
    const auto filter = Loaded(word + "\r\n");
    const std::string text = "A" + word + "B";
    EXPECT_FALSE(filter->IsClean(text.c_str()));
    const std::string masked = Masked(filter, text);
    EXPECT_EQ(masked, "a**b");
    // Each of the two characters shrinks from two bytes to one star, so six bytes become four.
    EXPECT_EQ(masked.size(), text.size() - 2);
    // A trail byte that looks like a capital is left alone, and a word never
    // matches from the middle of a double-byte character.
    const std::string hangulWithTrailA = "\x81\x41";  // one CP949 character
    const auto aFilter = Loaded("a\r\n");
    // The trail byte 0x41 is "A" in ASCII. Lowering or matching byte by byte would find the word
    // "a" inside the character.
    EXPECT_TRUE(aFilter->IsClean(hangulWithTrailA.c_str()));
    EXPECT_EQ(Masked(aFilter, "A" + hangulWithTrailA), "*" + hangulWithTrailA);
}

TEST_F(WordFilterTest, WordsAreTriedInFileOrder) {
    // The first fitting word wins, not the longest: "ab" masks two letters, and the "c" left over
    // can no longer complete "abc".
    EXPECT_EQ(Masked(Loaded("ab\r\nabc\r\n"), "abcd"), "**cd");
    EXPECT_EQ(Masked(Loaded("abc\r\nab\r\n"), "abcd"), "***d");
}

TEST_F(WordFilterTest, WordFileGrammar) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> words;
    };
    // A carriage return or a "#" ends a word, and only an ended word is kept. A line feed throws
    // away what has been gathered, which is why only "three" survives in its row, and "two" in the
    // last row is lost for want of an end. Lines starting with "//" give nothing, even with a "#"
    // inside.
    const Case cases[] = {
        {"trimmed", "  foo  \r\n\tBar\r\n", {"foo", "bar"}},
        {"blank and comment lines", "   \r\n// no\r\n//x#y\r\nok\r\n", {"ok"}},
        {"hash inside a line", "a#b\r\n", {"a", "b"}},
        {"hash right after a word end", "a#\r\n", {"a"}},
        {"line feeds alone end no word", "one\ntwo\nthree\r\n", {"three"}},
        {"carriage returns alone", "one\rtwo\r", {"one", "two"}},
        {"last line without its end", "one\r\ntwo", {"one"}},
    };
    for (const Case& c : cases) {
        const auto filter = Loaded(c.file);
        // Copied into strings so that the comparison below is by text and not by pointer.
        std::vector<std::string> words(filter->GetWords().begin(), filter->GetWords().end());
        EXPECT_EQ(words, c.words) << c.name;
    }
}

TEST_F(WordFilterTest, LoadingTwiceKeepsBothCopiesAndMissingFileChangesNothing) {
    texttest::TempDataFolder data;
    data.Write("manner.txt", "abc\r\nDEF\r\n");
    CBadWordFilter filter;
    EXPECT_FALSE(filter.Load("missing.txt"));
    EXPECT_TRUE(filter.IsClean("abc"));
    ASSERT_TRUE(filter.Load("manner.txt"));
    ASSERT_TRUE(filter.Load("manner.txt"));
    // Loading appends without looking for duplicates: two words, twice, make four. Index 3 is
    // therefore the second copy of "DEF", stored in lower case.
    EXPECT_EQ(filter.GetWords().size(), 4u);
    EXPECT_STREQ(filter.GetWords()[3], "def");
    EXPECT_EQ(Masked(filter, "xdefabc"), "x******");
}

// The old fixed work buffers held 259 bytes: long packet texts are tested
// and masked whole.
TEST_F(WordFilterTest, LongTextsAndWordsAreHandledWhole) {
    const std::string longWord(400, 'q');
    const auto filter = Loaded("abc\r\n" + longWord + "\r\n");
    std::string text(5000, 'x');
    // Puts the only match close to the end, at 4990 of 5000, so a walk that stopped early would
    // miss it.
    text.replace(4990, 3, "ABC");
    EXPECT_FALSE(filter->IsClean(text.c_str()));
    std::string expected(5000, 'x');
    expected.replace(4990, 3, "***");
    EXPECT_EQ(Masked(filter, text), expected);
    const std::string withLong = "y" + longWord + "y";
    EXPECT_EQ(Masked(filter, withLong), "y" + std::string(400, '*') + "y");
}

TEST_F(WordFilterTest, LoneLeadByteAtTheEndEndsTheWalk) {
    const auto filter = Loaded("zz\r\n");
    // 0xB0 announces a second byte that is not there. The walk must end at the terminator and not
    // step over it as if it were the trail byte.
    EXPECT_TRUE(filter->IsClean("ab\xB0"));
    EXPECT_EQ(Masked(filter, "AB\xB0"), "ab\xB0");
}

TEST(TipListTest, TipsAreCutAtHashesAndLineFeeds) {
    const std::string file = "first\n#\nsecond\nthird\n#";
    const std::vector<Tip> tips = ParseTipText(file.data(), file.size());
    // A "#" closes a tip, and text after the last one is dropped. The second tip starts with an
    // empty line because the line feed right after the first "#" belongs to it; the empty line at
    // its end is what stands between the last line feed and the closing "#".
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0], (Tip{"first", ""}));
    EXPECT_EQ(tips[1], (Tip{"", "second", "third", ""}));
    const std::string noHash = "a\nb\n";
    EXPECT_TRUE(ParseTipText(noHash.data(), noHash.size()).empty());
    const std::string crlf = "a\r\n#trailing\n";
    // Only line feeds cut lines, so the carriage return stays in the text, and "trailing" is lost
    // because no "#" follows it.
    EXPECT_EQ(ParseTipText(crlf.data(), crlf.size()), (std::vector<Tip>{{"a\r", ""}}));
}

TEST(TipListTest, GuildTipsLoadOnceFromTheProgramFolderOrTheFileLayer) {
    texttest::TempDataFolder data;
    // The length 8 counts the bytes of the literal: three letters, two line ends of two bytes each
    // and the "#".
    platform::WriteFile(data.Base() + "/GuildTip.txt", "one\r\n#\r\n", 8);
    g_serviceType = 0;
    CTipList tips;
    EXPECT_EQ(tips.GetGuildTips(), (std::vector<Tip>{{"one", ""}}));  // read as a text file
    platform::RemoveFile(data.Base() + "/GuildTip.txt");
    // The file is gone by now, so the one tip must come from the list kept by the first call.
    EXPECT_EQ(tips.GetGuildTips().size(), 1u);  // not read again

    g_serviceType = 1;
    data.Write("GuildTip.txt", "two\r\n#");
    CTipList fromData;
    EXPECT_EQ(fromData.LoadGuildTips(), 1);
    // Here the carriage return is kept, unlike in the tip read from the program folder above.
    EXPECT_EQ(fromData.GetGuildTips(), (std::vector<Tip>{{"two\r", ""}}));
    CTipList missing;
    // GuildTip.txt still lies in the data folder, but type 0 does not look there. The failed load
    // returns 0 and yet counts as loaded. This test has no fixture, so the line also leaves the
    // global at 0.
    g_serviceType = 0;
    EXPECT_EQ(missing.LoadGuildTips(), 0);
    EXPECT_TRUE(missing.IsLoaded());
    EXPECT_TRUE(missing.GetGuildTips().empty());
}

} // namespace
