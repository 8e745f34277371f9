/*
 * Builds the file in memory by patching four header fields into a zeroed block and appending the
 * body; header bytes outside those fields stay zero.
 */
#include "lexicon/lexicon_writer.h"

namespace lexicon {

namespace {

void Put32At(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

std::vector<uint8_t> WriteLexicon(const LexiconFile& file) {
    std::vector<uint8_t> out(280, 0);
    Put32At(out, 260, file.wordCount);
    Put32At(out, 264, file.nodeCount);
    // With 10 nodes and 3 words the default is 10 + 2 * 3 = 16. A value set by the caller is
    // written even when it disagrees with the counts.
    Put32At(out, 268, file.check.value_or(file.nodeCount + 2 * file.wordCount));
    Put32At(out, 272, file.bodyLength.value_or(static_cast<uint32_t>(file.body.size())));
    out.insert(out.end(), file.body.begin(), file.body.end());
    return out;
}

} // namespace lexicon
