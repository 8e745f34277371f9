/*
 * Undoes the scrambling in units of 8 bytes, each read as one big-endian 64-bit number. DecodeFull
 * asks a FullModePlan for the step of each block in turn, while DecodeHead copies everything and
 * then transforms the leading blocks. Both rely on TransformBlock, a single keyless Feistel round
 * between two bit permutations. The block count and copy count live in the plan, so each decode
 * needs a new one, walked from block 0.
 */
#include "files/pak_scrambler.h"

#include <cstring>

#include "files/pak_block.h"
#include "files/pak_scrambler_tables.h"

namespace pak_block {

uint64_t LoadBlock(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

void StoreBlock(uint64_t v, uint8_t* p) {
    for (int i = 7; i >= 0; --i) {
        p[i] = uint8_t(v);
        v >>= 8;
    }
}

// Output bit i (1-based, from the top of `width` bits) is input bit table[i].
uint64_t Permute(uint64_t in, int inWidth, const uint8_t* table, int outWidth) {
    uint64_t out = 0;
    for (int i = 0; i < outWidth; ++i) {
        // Table entries run from 1 for the top bit to inWidth for the lowest: at width 64, entry 1
        // shifts by 63 and entry 64 by 0.
        const uint64_t bit = (in >> (inWidth - table[i])) & 1u;
        out |= bit << (outWidth - 1 - i);
    }
    return out;
}

uint32_t HalfRound(uint32_t right) {
    const uint64_t expanded = Permute(right, 32, pak_tables::kExpansion, 48);
    uint32_t packed = 0;
    for (int k = 0; k < 8; ++k) {
        // Eight 6-bit groups are taken from the top (shifts 42, 36, down to 0), and the 4 bits of
        // the first end up highest in packed.
        const unsigned group = unsigned(expanded >> (42 - 6 * k)) & 0x3Fu;
        packed = (packed << 4) | (pak_tables::kSubst[k][group] & 0x0Fu);
    }
    return uint32_t(Permute(packed, 32, pak_tables::kOutputPerm, 32));
}

uint8_t SubstituteByte(uint8_t b) {
    for (const auto& pair : pak_tables::kBytePairs) {
        if (b == pair[0]) return pair[1];
        if (b == pair[1]) return pair[0];
    }
    return b;
}

} // namespace pak_block

namespace {

using namespace pak_block;

void ShuffleBlock(const uint8_t* in, uint8_t* out) {
    for (int i = 0; i < 8; ++i) {
        const uint8_t from = pak_tables::kByteOrder[i];
        // Input byte 7 is substituted wherever the order puts it. Since in is read while out is
        // written, the two must not overlap.
        out[i] = from == 7 ? SubstituteByte(in[7]) : in[from];
    }
}

} // namespace

void CPakScrambler::TransformBlock(const uint8_t in[8], uint8_t out[8]) {
    uint64_t v = Permute(LoadBlock(in), 64, pak_tables::kInitialPerm, 64);
    const uint32_t left = uint32_t(v >> 32);
    const uint32_t right = uint32_t(v);
    v = (uint64_t(left ^ HalfRound(right)) << 32) | right;
    StoreBlock(Permute(v, 64, pak_tables::kFinalPerm, 64), out);
}

unsigned CPakScrambler::Cycle(unsigned n) {
    // For example, 1 digit gives 1, 3 digits give 4, 5 give 14 and 7 give 22.
    if (n <= 2) return 1;
    if (n <= 4) return n + 1;
    if (n <= 6) return n + 9;
    return n + 15;
}

unsigned CPakScrambler::DigitCount(uint32_t value) {
    unsigned n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

FullModePlan::Step FullModePlan::Next() {
    const size_t d = m_block++;
    if (d < CPakScrambler::kHeadBlocks || d % m_cycle == 0) return Transform;
    // The count starts at 0 but restarts at 1, so seven copies precede the first shuffle and six
    // each later one. Transformed blocks leave it alone.
    if (m_copies == 7) {
        m_copies = 1;
        return Shuffle;
    }
    ++m_copies;
    return Copy;
}

bool CPakScrambler::DecodeFull(const uint8_t* source, size_t length, uint8_t* destination,
                               size_t* outLength, unsigned digitCount) {
    if (!source || !destination || !outLength) return false;
    *outLength = length;
    FullModePlan plan(digitCount);
    // A length of 12 takes two steps and so touches 16 bytes on both sides.
    for (size_t at = 0; at < length; at += 8) {
        switch (plan.Next()) {
        case FullModePlan::Transform: TransformBlock(source + at, destination + at); break;
        case FullModePlan::Shuffle: ShuffleBlock(source + at, destination + at); break;
        case FullModePlan::Copy: std::memcpy(destination + at, source + at, 8); break;
        }
    }
    return true;
}

bool CPakScrambler::DecodeHead(const uint8_t* source, size_t length, uint8_t* destination,
                               size_t* outLength) {
    if (!source || !destination || !outLength) return false;
    *outLength = length;
    if (length) std::memcpy(destination, source, length);
    for (size_t d = 0, at = 0; d < kHeadBlocks && at < length; ++d, at += 8)
        TransformBlock(source + at, destination + at);
    return true;
}

void SwapNibbles(uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t((bytes[i] >> 4) | (bytes[i] << 4));
}
