// Conversions between code pages, UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include "files/file_error.h"
#include "platform/core/log.h"
#include "render/text/text_codec.h"
#include "../../text/text_test_util.h"

using texttest::Encode;

TEST(TextCodecTest, RoundTripsThroughEachPage) {
    struct Case {
        int codePage;
        const char* encoding;
        const char* utf8;
    };
    const Case cases[] = {
        {949, "CP949", "서버 연결 실패"},
        {950, "BIG5", "伺服器連線失敗"},
        {932, "CP932", "サーバー"},
        {936, "CP936", "服务器"},
        {1251, "CP1251", "Сервер"},
        {1252, "CP1252", "déjà vu"},
        {874, "CP874", "เซิร์ฟเวอร์"},
    };
    for (const Case& c : cases) {
        std::string bytes = text::Utf8ToCodePage(c.codePage, c.utf8);
        EXPECT_EQ(bytes, Encode(c.encoding, c.utf8)) << c.utf8;
        EXPECT_EQ(text::CodePageToUtf8(c.codePage, bytes), c.utf8);
        EXPECT_EQ(text::Utf16ToCodePage(c.codePage, text::CodePageToUtf16(c.codePage, bytes)), bytes);
    }
}

TEST(TextCodecTest, CharactersThePageLacksBecomeQuestionMarks) {
    // Korean text in the Western page, Cyrillic in Korean's neighbour pages.
    EXPECT_EQ(text::Utf8ToCodePage(1252, "a한b"), "a?b");
    EXPECT_EQ(text::Utf16ToCodePage(1252, u"x\u4E2Dy"), "x?y");
    EXPECT_EQ(text::Utf8ToCodePage(1256, "ok"), "ok");
}

TEST(TextCodecTest, BrokenInputIsPassedOver) {
    // A stray trail byte and a half character at the end.
    std::string bytes = Encode("CP949", "가나");
    std::string broken = bytes + std::string(1, bytes[0]);
    EXPECT_EQ(text::CodePageToUtf8(949, broken), "가나");
    EXPECT_EQ(text::Utf8ToUtf16("a\xFF" "b"), u"ab");
}

TEST(TextCodecTest, VietnameseKeepsItsLastCharacter) {
    // The Vietnamese page holds back a base letter that a tone mark may follow.
    std::string bytes = text::Utf8ToCodePage(1258, "Việt");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(text::CodePageToUtf8(1258, bytes), "Việt");
    EXPECT_EQ(text::CodePageToUtf8(1258, "ab"), "ab");
}

TEST(TextCodecTest, Utf16AndUtf8) {
    EXPECT_EQ(text::Utf8ToUtf16("한글 ok"), u"한글 ok");
    EXPECT_EQ(text::Utf16ToUtf8(u"한글 ok"), "한글 ok");
    // Characters outside the basic plane take two units.
    EXPECT_EQ(text::Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

// The log is UTF-8: a missing file's name, held in CP949 as the data names
// it, is converted at the log's door; a line that is UTF-8 already passes
// as it is.
TEST(TextCodecTest, LogLinesNameCp949FilesInUtf8) {
    text::InstallLogConversion();
    const std::string name = Encode("CP949", "모래 우물.spr");
    testing::internal::CaptureStderr();
    ShowFileError("Spr :: Cannot find File : " + name);
    platform::LogLine("net: 모래 우물");
    platform::LogLine("plain");
    const std::string log = testing::internal::GetCapturedStderr();
    platform::SetLogTextConverter(nullptr);
    EXPECT_EQ(log, "Error: Spr :: Cannot find File : 모래 우물.spr\nnet: 모래 우물\nplain\n");
}
