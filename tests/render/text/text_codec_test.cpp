// Conversions between code pages, UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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

// A conversion that stopped part-way (half a character at the end of the
// input, a letter the page holds back for a tone mark) leaves nothing
// behind for the next conversion of the same pages, on any thread.
TEST(TextCodecTest, EachConversionStartsAfresh) {
    const std::string korean = Encode("CP949", "가나");
    const std::string halfCharacter = korean + std::string(1, korean[0]);
    const std::string vietnamese = text::Utf8ToCodePage(1258, "Việt");
    ASSERT_FALSE(vietnamese.empty());
    struct Case {
        int codePage;
        std::string first, second;
        const char* secondUtf8;
    };
    const Case cases[] = {
        {949, halfCharacter, korean, "가나"},
        {949, halfCharacter, "ok", "ok"},
        {1258, "a", vietnamese, "Việt"},
        {1258, vietnamese, "ab", "ab"},
    };
    const auto convertAll = [&](std::vector<std::string>& out) {
        for (const Case& c : cases) {
            text::CodePageToUtf8(c.codePage, c.first);
            out.push_back(text::CodePageToUtf8(c.codePage, c.second));
            text::CodePageToUtf16(c.codePage, c.first);
            out.push_back(text::Utf16ToUtf8(text::CodePageToUtf16(c.codePage, c.second)));
        }
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.insert(expected.end(), 2, c.secondUtf8);

    std::vector<std::string> here;
    convertAll(here);
    convertAll(here);
    std::vector<std::string> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(here, twice);

    std::vector<std::string> other[2];
    std::thread first([&] { for (int i = 0; i < 50; ++i) convertAll(other[0]); });
    std::thread second([&] { for (int i = 0; i < 50; ++i) convertAll(other[1]); });
    first.join();
    second.join();
    for (const std::vector<std::string>& results : other) {
        ASSERT_EQ(results.size(), expected.size() * 50);
        for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], expected[i % expected.size()]) << i;
    }
}
