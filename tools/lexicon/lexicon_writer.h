#pragma once
// The Thai word-break lexicon file: a 280-byte header (word count at 260,
// node count at 264, check value at 268, body length at 272, little-endian)
// and the body.
#include <cstdint>
#include <optional>
#include <vector>

namespace lexicon {

struct LexiconFile {
    uint32_t wordCount = 0;
    uint32_t nodeCount = 0;
    // The check value written; by default node count + 2 x word count.
    std::optional<uint32_t> check;
    // The body length written; by default the body's size.
    std::optional<uint32_t> bodyLength;
    std::vector<uint8_t> body;
};

std::vector<uint8_t> WriteLexicon(const LexiconFile& file);

} // namespace lexicon
