#include "platform/core/log.h"

#include <gtest/gtest.h>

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
    testing::internal::CaptureStderr();
    platform::LogLine("a\xB8\xF0");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<a\xB8\xF0>\n");
    platform::SetLogTextConverter(previous);
}

} // namespace
