#pragma once
// The input method's side of the text-input line: what the language object
// asks of the IME of the main window. One context serves the whole client;
// without one (no IME) the language object empties its composition and
// candidates and skips cancelling.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/neighbour_slot.h"

class IImeContext {
public:
    virtual ~IImeContext() = default;
    // The composition being typed, in UTF-16.
    virtual std::u16string GetCompositionString() = 0;
    // The finished text of the last composition, in UTF-16.
    virtual std::u16string GetResultString() = 0;
    // Candidate list 0 as one block in the candidate-list layout (see
    // BuildCandidateList); empty when the IME shows no candidates.
    virtual std::vector<uint8_t> GetCandidateList() = 0;
    // Ends any composition without a result.
    virtual void CancelComposition() = 0;
};

// The IME context of the main window, installed in its slot
// (shell::Install<IImeContext>) by the client's wiring; null when there is
// none. An empty slot is a real state here, not a wiring fault: a tool or a
// test without an IME runs the language object without one (see above), so
// this asks with Has() instead of Need().
inline IImeContext* GetImeContext() {
    return shell::Has<IImeContext>() ? &shell::Need<IImeContext>() : nullptr;
}

// Candidate-list block: six 32-bit little-endian words (size, style, count,
// selection, page start, page size), then one 32-bit byte offset per
// candidate from the start of the block, then the NUL-terminated UTF-16
// candidate strings.
namespace ime {
constexpr size_t kCandidateHeaderSize = 24;
constexpr size_t kCandidateSizeField = 0;
constexpr size_t kCandidateCountField = 8;
constexpr size_t kCandidateSelectionField = 12;

std::vector<uint8_t> BuildCandidateList(const std::vector<std::u16string>& candidates, uint32_t selection,
                                        uint32_t pageSize = 9);
uint32_t ReadWord(const std::vector<uint8_t>& block, size_t offset);
} // namespace ime
