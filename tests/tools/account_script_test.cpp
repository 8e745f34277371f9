// The scripted account server's text form: every shipped script reads, the
// answers are built as the client reads them, faults name their line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "login/account_packets.h"
#include "platform/core/fs.h"
#include "testserver/account_script.h"

namespace {

// Without QV_SOURCE_DIR the path is relative, so the test must then be started from the top of the
// source tree.
std::string ScriptFolder() {
    const char* source = std::getenv("QV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tools/testserver/scripts";
}

TEST(AccountScript, EveryShippedScriptReadsAndAnswers) {
    int count = 0;
    // Every entry of the folder is read as a script, so a newly added file must also keep the
    // conventions checked below: version 1 and a single account with this token and password.
    for (const auto& entry : std::filesystem::directory_iterator(ScriptFolder())) {
        auto text = platform::ReadTextFile(entry.path().string());
        ASSERT_TRUE(text);
        std::string error;
        auto script = testserver::ParseAccountScript(*text, &error);
        ASSERT_TRUE(script) << entry.path() << ": " << error;
        EXPECT_EQ(script->version, 1u);
        // The manual run's script speaks to the sample world's client information.
        EXPECT_EQ(script->clientType, entry.path().filename() == "sample-login.txt" ? 1 : 31) << entry.path();
        ASSERT_EQ(script->accounts.size(), 1u);
        EXPECT_EQ(script->accounts[0].token, "tok-77a1");
        EXPECT_EQ(script->accounts[0].password, "harbourfog");
        EXPECT_FALSE(script->answer.empty());
        ++count;
    }
    // An empty folder would pass the loop without checking anything; the count rules that out.
    EXPECT_GE(count, 8);
}

TEST(AccountScript, ServerListAnswerAsTheClientReadsIt) {
    // The first server uses quotes for a name with a space, the optional fields and a trailing
    // comment. The second leaves the options out, so its defaults are tested too.
    auto script = testserver::ParseAccountScript(
        "server 10.0.4.9 6121 \"Tarnwick Vale\" users 120 type 1 new # the first\n"
        "server 127.0.0.1 6122 Corvel\n"
        "answer accept sex 11\n");
    ASSERT_TRUE(script);
    // The bytes go through the client's own reader, so a change to the packet layout on one side
    // alone shows up here.
    const auto accepted = login::ReadAccountAccepted(script->answer.data(), script->answer.size());
    ASSERT_TRUE(accepted);
    // The number does not arrive as written: 11 in the script is 1 once the client has read it.
    EXPECT_EQ(accepted->sex, 1);
    ASSERT_EQ(accepted->servers.size(), 2u);
    const auto& first = accepted->servers[0];
    EXPECT_EQ(first.name, "Tarnwick Vale");
    EXPECT_EQ(first.ip[0], 10);
    EXPECT_EQ(first.ip[3], 9);
    EXPECT_EQ(first.port, 6121);
    EXPECT_EQ(first.userCount, 120);
    EXPECT_EQ(first.type, 1);
    EXPECT_EQ(first.isNew, 1);
    EXPECT_EQ(accepted->servers[1].isNew, 0);
}

TEST(AccountScript, EachAnswerKind) {
    struct Case {
        const char* line;
        // Only the first bytes of the packet, low byte first: 5015 is 0x1397 and appears as 0x97,
        // 0x13, and -2 as 0xfe followed by 0xff bytes. The notice carries its own total length, 2
        // + 2 + 4 = 8, with no terminator after "shut".
        std::vector<uint8_t> head;
        size_t size;
    } cases[] = {
        {"answer refuse 0x6a 5 \"closed\"", {0x6a, 0x00, 5, 'c'}, 23},
        {"answer refuse 0x83e 5015", {0x3e, 0x08, 0x97, 0x13, 0, 0}, 26},
        {"answer refuse 0x9a5 99", {0xa5, 0x09, 99}, 7},
        {"answer disconnect 3", {0x81, 0x00, 3}, 3},
        {"answer question", {0xbe, 0x01}, 2},
        {"answer notice \"shut\"", {0xf1, 0x01, 8, 0, 's'}, 8},
        {"answer play-time -2 -2", {0xb5, 0x01, 0xfe, 0xff, 0xff, 0xff}, 18},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = testserver::ParseAccountScript(c.line, &error);
        ASSERT_TRUE(script) << c.line << ": " << error;
        // Must stop the test on a mismatch: std::equal below takes no end for the answer and would
        // read past a shorter one.
        ASSERT_EQ(script->answer.size(), c.size) << c.line;
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), script->answer.begin())) << c.line;
    }
}

TEST(AccountScript, FaultsNameTheirLine) {
    // Messages are compared whole, so rewording one in the parser means changing it here. The
    // numbers sit outside their ranges: 300 does not fit a byte, nor 70000 a 16-bit port. "2x"
    // shows that a number with anything after it is refused. The last message names no line, since
    // a missing answer belongs to the script as a whole.
    const std::pair<const char*, const char*> cases[] = {
        {"answer accept\nanswer question\n", "line 2: a script has one answer"},
        {"version\nanswer accept\n", "line 1: expected one number after version"},
        {"client-type 300\nanswer accept\n", "line 1: expected one number after client-type"},
        {"account wenlow secret x\nanswer accept\n",
         "line 1: expected: account <name> password|token <text> [id <account id>]"},
        {"account wenlow password x id\nanswer accept\n",
         "line 1: expected: account <name> password|token <text> [id <account id>]"},
        {"account wenlow password x id 2x\nanswer accept\n",
         "line 1: expected: account <name> password|token <text> [id <account id>]"},
        {"server 10.0.4 6121 A\nanswer accept\n", "line 1: bad server address or port"},
        {"server 10.0.4.9 70000 A\nanswer accept\n", "line 1: bad server address or port"},
        {"server 10.0.4.9 6121 \"A\nanswer accept\n", "line 1: unclosed quote"},
        {"challenge-key 5a1\nanswer accept\n", "line 1: bad key byte 5a1"},
        {"answer refuse 0x6b 5\n", "line 1: expected: answer refuse 0x6a|0x83e|0x9a5 <code> [text]"},
        {"banner hi\n", "line 1: unknown directive banner"},
        {"# nothing\n", "no answer"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(testserver::ParseAccountScript(text, &error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

} // namespace
