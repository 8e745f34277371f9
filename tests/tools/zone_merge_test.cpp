// The zone script's item merge lines: the offer and the answer go out as
// the client reads them; a bad line says what it expects.
#include <gtest/gtest.h>

#include "packets/zone_list_packets.h"
#include "packets/zone_social_packets.h"
#include "testserver/char_script.h"
#include "testserver/script_rules.h"

namespace {

using testserver::ParseZoneScript;

// Each line is parsed alone and must yield exactly one timed packet with the same bytes as the
// builder's. The cases cover the edges: no index at all, 1000 indexes, and the highest count and
// result that fit their fields, 65535 and 255.
TEST(ZoneMerge, TheLinesSendTheOfferAndTheAnswer) {
    const std::vector<int16_t> many(1000, 7);
    std::string manyLine = "at 0 merge-offer";
    for (size_t i = 0; i < many.size(); ++i) manyLine += " 7";
    const struct {
        std::string line;
        packets::Bytes packet;
    } cases[] = {
        {"at 0 merge-offer 2 7\n", packets::MergeItemList({2, 7})},
        {"at 0 merge-offer\n", packets::MergeItemList({})},
        {manyLine + "\n", packets::MergeItemList(many)},
        {"at 0 merge-result 2 8 0\n", packets::MergeResult(2, 8, 0)},
        {"at 0 merge-result 65535 65535 255\n", packets::MergeResult(65535, 65535, 255)},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = ParseZoneScript(c.line, &error);
        // This must stop the test, since the next lines dereference the script; the same goes for
        // the size check before timed[0].
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->rules.timed.size(), 1u) << c.line.substr(0, 40);
        EXPECT_EQ(script->rules.timed[0].packet.bytes, c.packet) << c.line.substr(0, 40);
    }
    // The builders are on both sides of the comparison above, so the sizes are pinned apart from
    // them: two 16-bit indexes make 8 bytes, and a result makes 7.
    EXPECT_EQ(packets::MergeItemList({2, 7}).size(), 8u);
    EXPECT_EQ(packets::MergeResult(2, 8, 0).size(), 7u);
}

TEST(ZoneMerge, ABadLineIsRefused) {
    std::string tooMany = "at 0 merge-offer";
    // One index more than the 1000 the line accepts.
    for (int i = 0; i < 1001; ++i) tooMany += " 7";
    const struct {
        std::string line;
        const char* error;
    } cases[] = {
        {"at 0 merge-offer x\n", "line 1: expected: merge-offer <inventory index> ... (at most 1000)"},
        {"at 0 merge-offer 32768\n", "line 1: expected: merge-offer <inventory index> ... (at most 1000)"},
        {tooMany + "\n", "line 1: expected: merge-offer <inventory index> ... (at most 1000)"},
        {"at 0 merge-result 2 8\n", "line 1: expected: merge-result <inventory index> <new count> <result 0|1|2>"},
        {"at 0 merge-result 2 65536 0\n", "line 1: expected: merge-result <inventory index> <new count> <result 0|1|2>"},
        {"at 0 merge-result 2 8 256\n", "line 1: expected: merge-result <inventory index> <new count> <result 0|1|2>"},
    };
    // The numeric cases are each one past a limit: 32768 for a signed 16-bit index, 65536 for the
    // count, 256 for the result. The script must be refused and the message must match whole, line
    // number included.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseZoneScript(c.line, &error)) << c.line.substr(0, 40);
        EXPECT_EQ(error, c.error) << c.line.substr(0, 40);
    }
}

} // namespace
