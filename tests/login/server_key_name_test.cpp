/*
 * Checks how a server name becomes a single key component: separators and control bytes turn into
 * underscores, and names holding the test server's name share one part.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/server_key_name.h"

namespace {

TEST(ServerKeyName, OneSafeComponent) {
    // The explicit length of 8 keeps the bytes behind the NUL in the input, so the case shows that
    // the result ends there.
    struct Case { std::string in, out; } cases[] = {
        {"Glimmerfen", "Glimmerfen"},
        {"", "_"},
        {".", "_"},
        {"..", "_"},
        {"...", "..."},
        {"a/b\\c:d", "a_b_c_d"},
        {std::string("tab\there\x7f", 9), "tab_here_"},
        {std::string("cut\0rest", 8), "cut"},
        {"\xc7\xd1\xb1\xdb", "\xc7\xd1\xb1\xdb"},  // code-page bytes stay
    };
    for (const Case& c : cases) EXPECT_EQ(login::SafeServerKeyName(c.in), c.out) << c.in;
}

TEST(ServerKeyName, TestServersShareTheirName) {
    EXPECT_EQ(login::ServerSettingsPart(std::string("West ") + login::kTestServerName), login::kTestServerName);
    EXPECT_EQ(login::ServerSettingsPart("West/1"), "West_1");
    EXPECT_EQ(std::string(login::kTestServerName).size(), 8u);
}

} // namespace
