// The entry scrambler: known answers for the block transform (computed by an
// independent script from the constant tables), the block plan of full mode,
// head and name mode, and the writer's inverse steps.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/pak_encoder.h"
#include "files/pak_scrambler.h"

namespace {

// Turns two digits at a time into a byte. A single digit left at the end is dropped, and text that
// is not hexadecimal makes stoul throw.
std::vector<uint8_t> Hex(const std::string& h) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(uint8_t(std::stoul(h.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(PakScrambler, TransformBlockKnownAnswers) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"0000000000000000", "420490100420008d"},
        {"0102030405060708", "6e0a50482c092e45"},
        {"51756f7276616e65", "079fef1ab29a80ca"},
        {"ffffffffffffffff", "b1eb4b2b9bfffdfb"},
    };
    for (const auto& c : cases) {
        const auto in = Hex(c.in);
        uint8_t out[8];
        CPakScrambler::TransformBlock(in.data(), out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 8), Hex(c.out)) << c.in;
        uint8_t back[8];
        // Runs the writer's inverse on the result, so each row checks both directions.
        archive::UntransformBlock(out, back);
        EXPECT_EQ(std::vector<uint8_t>(back, back + 8), in) << c.in;
    }
}

TEST(PakScrambler, CycleFromDigitCount) {
    const struct {
        uint32_t compressedSize;
        unsigned cycle;
    } cases[] = {{0, 1}, {9, 1}, {99, 1}, {100, 4}, {9999, 5}, {10000, 14}, {99999, 14},
                 {1000000, 22}, {4294967295u, 25}};
    // The cycle depends on the number of decimal digits, not on the size itself: 10000 and 99999
    // both have five digits and share cycle 14. The largest 32-bit size has ten digits and gives
    // 25.
    for (const auto& c : cases)
        EXPECT_EQ(CPakScrambler::Cycle(CPakScrambler::DigitCount(c.compressedSize)), c.cycle)
            << c.compressedSize;
}

TEST(PakScrambler, FullModePlanWithCycleFour) {
    FullModePlan plan(3); // 100 to 999 bytes: cycle 4
    std::string steps;
    // The plan keeps its own counters, so it must be asked once per block and in order. Its
    // answers 0, 1 and 2 index the letters for transform, shuffle and copy. Stopping at block 47
    // leaves the shuffle at 49 just outside.
    for (int d = 0; d < 48; ++d) steps += "TSC"[plan.Next()];
    // 0..19 transformed; then every 4th; of the others the eighth is
    // shuffled (block 30), then every seventh of them (39, then 49).
    EXPECT_EQ(steps.substr(0, 20), std::string(20, 'T'));
    EXPECT_EQ(steps.substr(20), "TCCCTCCCTCSCTCCCTCCSTCCCTCCC");
}

TEST(PakScrambler, FullModeShufflesBytesAndSubstitutesTheLast) {
    // 31 blocks with a cycle of 25 (ten digits): block 28 is the eighth of the
    // untransformed ones.
    std::vector<uint8_t> src(31 * 8, 0xAA), dst(src.size());
    // The bytes are all different, so the result shows where each one went. The first output byte
    // is the fourth input byte, 0x13, and the last input byte, 0x83, is replaced by 0x81 and lands
    // in second place.
    const uint8_t block[8] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x83};
    std::memcpy(&src[28 * 8], block, 8);
    size_t n = 0;
    ASSERT_TRUE(CPakScrambler::DecodeFull(src.data(), src.size(), dst.data(), &n, 10));
    EXPECT_EQ(n, src.size());
    EXPECT_EQ(std::vector<uint8_t>(&dst[28 * 8], &dst[29 * 8]), Hex("1381161015121411"));
    // Block 27 is only the seventh untransformed one, since 20 to 24, 26 and 27 come before the
    // shuffle, so it is copied unchanged.
    EXPECT_EQ(std::vector<uint8_t>(&dst[27 * 8], &dst[28 * 8]), std::vector<uint8_t>(8, 0xAA));
    EXPECT_FALSE(CPakScrambler::DecodeFull(nullptr, 8, dst.data(), &n, 1));
    EXPECT_FALSE(CPakScrambler::DecodeFull(src.data(), 8, dst.data(), nullptr, 1));
}

TEST(PakScrambler, HeadModeTransformsOnlyTheFirst160Bytes) {
    std::vector<uint8_t> src(400), dst(400);
    // A pattern that varies from byte to byte, so a block copied from the wrong offset is noticed.
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 7);
    size_t n = 0;
    ASSERT_TRUE(CPakScrambler::DecodeHead(src.data(), src.size(), dst.data(), &n));
    EXPECT_EQ(n, 400u);
    for (size_t b = 0; b < 20; ++b) {
        uint8_t expect[8];
        CPakScrambler::TransformBlock(&src[b * 8], expect);
        EXPECT_EQ(0, std::memcmp(expect, &dst[b * 8], 8)) << b;
    }
    // The first 20 blocks of 8 bytes make up the 160; the remaining 240 bytes must be plain
    // copies.
    EXPECT_EQ(0, std::memcmp(&src[160], &dst[160], 240));
}

TEST(PakScrambler, NameModeWorksOnWholeBlocks) {
    // 10 name bytes: two blocks (16 bytes of the buffer) are transformed.
    uint8_t src[24] = "data\\x.spr";
    uint8_t dst[24];
    // The marker value shows how far the decoder writes. Ten bytes round up to 16, so both buffers
    // need room for the rounded length and not just for the name.
    std::memset(dst, 0xEE, sizeof dst);
    ASSERT_TRUE(CPakScrambler::DecodeName(src, 10, dst));
    uint8_t second[8];
    CPakScrambler::TransformBlock(src + 8, second);
    EXPECT_EQ(0, std::memcmp(second, dst + 8, 8));
    EXPECT_EQ(dst[16], 0xEE); // the third block is untouched
}

TEST(PakScrambler, SwapNibbles) {
    uint8_t b[] = {0x00, 0x12, 0xF0, 0xAB};
    SwapNibbles(b, sizeof b);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 4), Hex("00210fba"));
}

TEST(PakScrambler, WriterStepsUndoTheReaderForEveryCycle) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The digit count is passed in directly and need not fit the 2400 bytes, so one buffer size
    // reaches each cycle. With 300 blocks even cycle 25, whose first shuffle is block 28, meets
    // transformed, copied and shuffled blocks.
    for (unsigned digits = 1; digits <= 10; ++digits) {
        std::vector<uint8_t> plain(8 * 300);
        for (auto& b : plain) b = uint8_t(rng());
        std::vector<uint8_t> full = plain, head = plain, out(plain.size());
        // The writer's steps work in place, so each mode gets its own copy and the plain bytes
        // stay for comparison.
        archive::EncodeFull(full.data(), full.size(), digits);
        archive::EncodeHead(head.data(), head.size());
        EXPECT_NE(full, plain);
        size_t n = 0;
        CPakScrambler::DecodeFull(full.data(), full.size(), out.data(), &n, digits);
        EXPECT_EQ(out, plain) << digits;
        CPakScrambler::DecodeHead(head.data(), head.size(), out.data(), &n);
        EXPECT_EQ(out, plain) << digits;
    }
}

} // namespace
