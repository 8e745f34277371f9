#pragma once
// Undoes the scrambling of archive entries and of the entry names of the
// oldest table layout. Works on 8-byte blocks; a last partial block is
// handled whole, so source and destination must both hold the length
// rounded up to a multiple of 8 (RoundUp8).
#include <cstddef>
#include <cstdint>

class CPakScrambler {
public:
    // Full mode (entry flag 2). `digitCount` is the number of decimal digits
    // of the entry's compressed size (at least 1). False, doing nothing, when
    // a pointer is null.
    static bool DecodeFull(const uint8_t* source, size_t length, uint8_t* destination,
                           size_t* outLength, unsigned digitCount);
    // Head mode (entry flag 4): only the first 20 blocks are transformed.
    static bool DecodeHead(const uint8_t* source, size_t length, uint8_t* destination,
                           size_t* outLength);
    // Name mode: full mode with one digit, so every block is transformed.
    static bool DecodeName(const uint8_t* source, size_t length, uint8_t* destination) {
        size_t n = 0;
        return DecodeFull(source, length, destination, &n, 1);
    }

    static void TransformBlock(const uint8_t in[8], uint8_t out[8]);

    // Blocks of full mode after the first 20: one in `Cycle` is transformed,
    // and of the others the eighth is shuffled, then every seventh.
    static unsigned Cycle(unsigned digitCount);
    static unsigned DigitCount(uint32_t value);

    static constexpr unsigned kHeadBlocks = 20;
    static size_t RoundUp8(size_t n) { return (n + 7) & ~size_t(7); }
};

// What full mode does to each block, in order; the writer walks the same plan.
class FullModePlan {
public:
    enum Step { Transform, Shuffle, Copy };
    explicit FullModePlan(unsigned digitCount) : m_cycle(CPakScrambler::Cycle(digitCount)) {}
    // The step of the next block (blocks are taken 0, 1, 2, ...).
    Step Next();

private:
    unsigned m_cycle;
    size_t m_block = 0;
    unsigned m_copies = 0;
};

// Exchanges the two 4-bit halves of every byte.
void SwapNibbles(uint8_t* bytes, size_t size);
