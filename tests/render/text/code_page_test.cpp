// Character steps through multibyte text, charsets and code pages.
#include <gtest/gtest.h>

#include <cstring>

#include "render/text/charset.h"
#include "render/text/code_page.h"
#include "render/text/language_values.h"
#include "../../text/text_test_util.h"

using texttest::Encode;

namespace {

// Offsets of every character start, found with CharNextEx.
std::vector<size_t> Starts(int codePage, const std::string& s) {
    std::vector<size_t> starts;
    const char* p = s.c_str();
    while (*p != '\0') {
        starts.push_back(static_cast<size_t>(p - s.c_str()));
        p = CharNextEx(codePage, p);
    }
    return starts;
}

} // namespace

TEST(CodePageTest, StepsOverDoubleByteCharactersOfEachPage) {
    struct Case {
        int codePage;
        const char* encoding;
        const char* utf8;
        std::vector<size_t> starts;
    };
    const Case cases[] = {
        // Korean: two-byte characters with trail bytes below 0x80 as well (UHC).
        {949, "CP949", "a한b", {0, 1, 3}},
        {949, "CP949", "똠x", {0, 2}},
        // Traditional Chinese: a trail byte that is '\\' (0x5C) stays inside its character.
        {950, "BIG5", "功a", {0, 2}},
        {950, "BIG5", "中文", {0, 2}},
        // Japanese: katakana half-width (0xB1) is a single byte, kanji two.
        {932, "CP932", "ｱ漢", {0, 1}},
        // Western: every byte is a character, also those above 0x80.
        {1252, "CP1252", "été", {0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::string bytes = Encode(c.encoding, c.utf8);
        ASSERT_FALSE(bytes.empty()) << c.utf8;
        EXPECT_EQ(Starts(c.codePage, bytes), c.starts) << c.encoding << " " << c.utf8;
        // Stepping back from the end visits the same starts in reverse.
        std::vector<size_t> back;
        const char* p = bytes.c_str() + bytes.size();
        while (p != bytes.c_str()) {
            p = CharPrevEx(c.codePage, bytes.c_str(), p);
            back.insert(back.begin(), static_cast<size_t>(p - bytes.c_str()));
        }
        EXPECT_EQ(back, c.starts) << c.encoding << " " << c.utf8;
    }
}

TEST(CodePageTest, LeadByteBeforeTheEndIsACharacterOfItsOwn) {
    // A half character: the lead byte of "한" without its trail byte.
    std::string half = Encode("CP949", "a한").substr(0, 2);
    EXPECT_EQ(CharNextEx(949, half.c_str() + 1), half.c_str() + 2);
    EXPECT_EQ(NextCharOffset(949, half.data(), half.size(), 1), 2u);
    EXPECT_EQ(PrevCharOffset(949, half.data(), half.size(), 2), 1u);
    // At the terminating NUL the pointer stays.
    EXPECT_EQ(CharNextEx(949, half.c_str() + 2), half.c_str() + 2);
    EXPECT_EQ(CharPrevEx(949, half.c_str(), half.c_str()), half.c_str());
}

TEST(CodePageTest, CutNeverSplitsACharacter) {
    std::string s = Encode("CP949", "a한글");  // 1 + 2 + 2 bytes
    EXPECT_EQ(CutAtCharBoundary(949, s.data(), s.size(), 2), 1u);
    EXPECT_EQ(CutAtCharBoundary(949, s.data(), s.size(), 3), 3u);
    EXPECT_EQ(CutAtCharBoundary(949, s.data(), s.size(), 4), 3u);
    EXPECT_EQ(CutAtCharBoundary(949, s.data(), s.size(), 10), 5u);
    EXPECT_EQ(CutAtCharBoundary(1252, s.data(), s.size(), 2), 2u);
}

TEST(CodePageTest, CodePageZeroFollowsTheClientCodePage) {
    const int saved = g_codePage;
    g_codePage = 0;
    EXPECT_EQ(text::ResolveCodePage(0), 1252);
    EXPECT_FALSE(text::IsLeadByte(0, 0xB0));
    g_codePage = 949;
    EXPECT_EQ(text::ResolveCodePage(0), 949);
    EXPECT_TRUE(text::IsLeadByte(0, 0xB0));
    EXPECT_EQ(text::ResolveCodePage(1251), 1251);
    g_codePage = saved;
}

TEST(CharsetTest, CharsetOfLanguageIds) {
    struct Case {
        uint32_t langId;
        int charset;
        int codePage;
    };
    const Case cases[] = {
        {0x0412, 129, 949},   // Korean
        {0x0404, 136, 950},   // Chinese, Taiwan (sublanguage 1)
        {0x0804, 134, 936},   // Chinese, PRC (sublanguage 2)
        {0x0C04, 0, 1252},    // Chinese, Hong Kong (sublanguage 3): not in the table
        {0x0419, 204, 1251},  // Russian
        {0x0402, 204, 1251},  // Bulgarian
        {0x0401, 178, 1256},  // Arabic
        {0x0411, 128, 932},   // Japanese
        {0x041E, 222, 874},   // Thai
        {0x042A, 163, 1258},  // Vietnamese
        {0x041F, 162, 1254},  // Turkish
        {0x0415, 238, 1250},  // Polish
        {0x0408, 161, 1253},  // Greek
        {0x040D, 177, 1255},  // Hebrew
        {0x0425, 186, 1257},  // Estonian
        {0x0409, 0, 1252},    // English: charset 0
        {0x0407, 0, 1252},    // German
        {0x12345412, 129, 949},  // only the low 16 bits count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCharsetFromLangId(c.langId), c.charset) << std::hex << c.langId;
        EXPECT_EQ(GetCodePageFromCharset(c.charset), c.codePage) << std::hex << c.langId;
        EXPECT_EQ(GetCodePageFromLangId(c.langId), c.codePage) << std::hex << c.langId;
    }
    EXPECT_EQ(GetCodePageFromCharset(255), 1252);
}

TEST(CharsetTest, LanguageOfLocaleNames) {
    EXPECT_EQ(text::LangIdFromLocaleName("ko_KR.UTF-8"), 0x0412);
    EXPECT_EQ(text::LangIdFromLocaleName("zh_TW.UTF-8"), 0x0404);
    EXPECT_EQ(text::LangIdFromLocaleName("zh_CN"), 0x0804);
    EXPECT_EQ(text::LangIdFromLocaleName("de_DE@euro"), 0x0407);
    EXPECT_EQ(text::LangIdFromLocaleName("tr"), 0x041F);
    EXPECT_EQ(text::LangIdFromLocaleName("C"), 0x0409);
    EXPECT_EQ(text::LangIdFromLocaleName(""), 0x0409);
    EXPECT_EQ(text::LangIdFromLocaleName("xx_YY"), 0x0409);
    // "kok" (Konkani) is not Korean.
    EXPECT_EQ(text::LangIdFromLocaleName("kok_IN"), 0x0409);
}
