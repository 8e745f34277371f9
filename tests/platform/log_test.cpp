#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(Log, TellsUtf8FromOtherBytes) {
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "Error: data\\sprite\\a.spr", true},
        {"two-byte character", "caf\xC3\xA9", true},
        {"three-byte character", "\xEB\xAA\xA8\xEB\x9E\x98", true},
        {"four-byte character", "\xF0\x9F\x99\x82", true},
        {"CP949 syllables", "\xB8\xF0\xB7\xA1", false},
        {"lead byte at the end", "ok\xEB\xAA", false},
        {"overlong form", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lone continuation byte", "\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::IsUtf8(c.bytes), c.utf8) << c.what;
}

std::string Marked(std::string_view line) { return "<" + std::string(line) + ">"; }

TEST(Log, OnlyLinesThatAreNotUtf8GoThroughTheConverter) {
    const platform::LogTextConverter previous = platform::SetLogTextConverter(nullptr);
    EXPECT_EQ(platform::LogText("\xB8\xF0"), "\xB8\xF0");  // none installed: as it comes
    platform::SetLogTextConverter(&Marked);
    EXPECT_EQ(platform::LogText("\xB8\xF0"), "<\xB8\xF0>");
    EXPECT_EQ(platform::LogText("caf\xC3\xA9"), "caf\xC3\xA9");
    platform::FlushLogRepeats();
    testing::internal::CaptureStderr();
    platform::LogLine("a\xB8\xF0");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<a\xB8\xF0>\n");
    platform::SetLogTextConverter(previous);
}

// A line that comes again and again, as in a loop, is written once and
// then counted; another line in between does not break the count; the
// count comes out when asked (and when the program ends).
TEST(Log, ALineRepeatedInALoopIsWrittenOnceWithACount) {
    platform::FlushLogRepeats();
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 300; ++frame) {
        platform::LogLine("Error: Cannot find File : sprite\\pointer.spr\n");
        platform::LogLine("Error: Cannot find File : sprite\\pointer.act");
    }
    platform::LogLine("the only one");
    platform::FlushLogRepeats();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Cannot find File : sprite\\pointer.spr\n"
              "Error: Cannot find File : sprite\\pointer.act\n"
              "the only one\n"
              "Error: Cannot find File : sprite\\pointer.spr (299 more times)\n"
              "Error: Cannot find File : sprite\\pointer.act (299 more times)\n");
    // Once counted, the line is written again the next time it comes.
    testing::internal::CaptureStderr();
    platform::LogLine("the only one");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "the only one\n");
    // Many different lines: each is written; memory stays bounded.
    platform::FlushLogRepeats();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) platform::LogLine("line " + std::to_string(i));
    const std::string all = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1000);
}

} // namespace
