/*
 * Scrambles bytes in place, in 8-byte blocks, so that the reader's descrambling undoes it.
 * EncodeFull asks a FullModePlan once for each block, in order, whether to transform, unshuffle or
 * leave it, while EncodeHead transforms only the leading blocks. Both rest on tables inverted
 * once, on first use, from the reader's own tables.
 */
#include "archive/pak_encoder.h"

#include <cstring>

#include "files/pak_block.h"
#include "files/pak_scrambler.h"
#include "files/pak_scrambler_tables.h"

namespace archive {

namespace {

// The bit permutations count from 1 and the byte order from 0, hence the - 1 and + 1 in the first
// loop only.
struct InverseTables {
    uint8_t initial[64];
    uint8_t final_[64];
    uint8_t byteOrder[8];
    InverseTables() {
        for (int i = 0; i < 64; ++i) {
            initial[pak_tables::kInitialPerm[i] - 1] = uint8_t(i + 1);
            final_[pak_tables::kFinalPerm[i] - 1] = uint8_t(i + 1);
        }
        for (int i = 0; i < 8; ++i) byteOrder[pak_tables::kByteOrder[i]] = uint8_t(i);
    }
};

const InverseTables& Inverse() {
    static const InverseTables t;
    return t;
}

// The reader puts source byte kByteOrder[i] at i (the last one substituted);
// this puts them back.
void UnshuffleBlock(uint8_t* block) {
    uint8_t out[8];
    for (int src = 0; src < 8; ++src) {
        const uint8_t b = block[Inverse().byteOrder[src]];
        out[src] = src == 7 ? pak_block::SubstituteByte(b) : b;
    }
    std::memcpy(block, out, 8);
}

} // namespace

void UntransformBlock(const uint8_t in[8], uint8_t out[8]) {
    using namespace pak_block;
    uint64_t v = Permute(LoadBlock(in), 64, Inverse().final_, 64);
    const uint32_t left = uint32_t(v >> 32);
    const uint32_t right = uint32_t(v);
    // The right half passes unchanged, so the reader computes the same HalfRound(right), and a
    // second XOR with it cancels the first.
    v = (uint64_t(left ^ HalfRound(right)) << 32) | right;
    StoreBlock(Permute(v, 64, Inverse().initial, 64), out);
}

void EncodeFull(uint8_t* bytes, size_t length, unsigned digitCount) {
    FullModePlan plan(digitCount);
    for (size_t at = 0; at < length; at += 8) {
        switch (plan.Next()) {
        case FullModePlan::Transform: {
            uint8_t out[8];
            UntransformBlock(bytes + at, out);
            std::memcpy(bytes + at, out, 8);
            break;
        }
        case FullModePlan::Shuffle: UnshuffleBlock(bytes + at); break;
        case FullModePlan::Copy: break;
        }
    }
}

void EncodeHead(uint8_t* bytes, size_t length) {
    for (size_t d = 0, at = 0; d < CPakScrambler::kHeadBlocks && at < length; ++d, at += 8) {
        uint8_t out[8];
        UntransformBlock(bytes + at, out);
        std::memcpy(bytes + at, out, 8);
    }
}

} // namespace archive
