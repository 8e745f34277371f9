/*
 * Packs candidate strings into one byte block and reads its words back. BuildCandidateList works
 * out the full size first, then fills the header, the offset table and the strings in a single
 * pass.
 */
#include "text/ime_context.h"

namespace {
void PutWord(std::vector<uint8_t>& block, size_t offset, uint32_t value) {
    // Shifting writes the low byte first whatever the host's byte order; the caller must have
    // sized the block.
    for (int i = 0; i < 4; ++i) block[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}
} // namespace

namespace ime {

std::vector<uint8_t> BuildCandidateList(const std::vector<std::u16string>& candidates, uint32_t selection,
                                        uint32_t pageSize) {
    const size_t count = candidates.size();
    size_t size = kCandidateHeaderSize + 4 * count;
    for (const std::u16string& c : candidates) size += 2 * (c.size() + 1);
    std::vector<uint8_t> block(size, 0);
    PutWord(block, kCandidateSizeField, static_cast<uint32_t>(size));
    PutWord(block, 4, 1);  // style: read (reading candidates)
    PutWord(block, kCandidateCountField, static_cast<uint32_t>(count));
    PutWord(block, kCandidateSelectionField, selection);
    // Rounds down to the first entry of the selected page: selection 11 with 9 per page gives 9. A
    // page size of 0 would otherwise divide by zero.
    PutWord(block, 16, pageSize == 0 ? 0 : selection / pageSize * pageSize);
    PutWord(block, 20, pageSize);
    // Strings start behind the offset table: with two candidates the first lies at 24 + 8 = 32.
    size_t at = kCandidateHeaderSize + 4 * count;
    for (size_t i = 0; i < count; ++i) {
        PutWord(block, kCandidateHeaderSize + 4 * i, static_cast<uint32_t>(at));
        for (char16_t u : candidates[i]) {
            block[at++] = static_cast<uint8_t>(u & 0xFF);
            block[at++] = static_cast<uint8_t>(u >> 8);
        }
        // Steps over the terminator, already zero from the block's initial fill.
        at += 2;
    }
    return block;
}

uint32_t ReadWord(const std::vector<uint8_t>& block, size_t offset) {
    // A word that does not fit wholly inside the block reads as 0, so an empty candidate list has
    // a count of 0.
    if (offset + 4 > block.size()) return 0;
    return static_cast<uint32_t>(block[offset]) | (static_cast<uint32_t>(block[offset + 1]) << 8) |
           (static_cast<uint32_t>(block[offset + 2]) << 16) | (static_cast<uint32_t>(block[offset + 3]) << 24);
}

} // namespace ime
