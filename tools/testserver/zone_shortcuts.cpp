/*
 * Reads a script's shortcuts line into one packet holding the whole bar: each group of four words
 * fills its slot and the untouched slots stay at their defaults.
 */
#include "testserver/zone_shortcuts.h"

#include "packets/character_packets_params.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr size_t kSlotsCarried = 27;

} // namespace

std::optional<std::string> ReadShortcutsLine(const std::vector<std::string>& w, size_t from, packets::Bytes& out) {
    if (from >= w.size() || w[from] != "shortcuts") return std::nullopt;
    constexpr const char* kUsage = "expected: shortcuts <slot 0-26> <kind 0|1> <id> <level> ... (each slot once)";
    const size_t args = w.size() - from - 1;
    if (args == 0 || args % 4 != 0) return kUsage;
    std::vector<packets::ShortcutSlot> slots(kSlotsCarried);
    std::vector<bool> taken(kSlotsCarried);
    for (size_t at = from + 1; at < w.size(); at += 4) {
        const auto slot = Number(w[at]), kind = Number(w[at + 1]), id = Number(w[at + 2]), level = Number(w[at + 3]);
        // The range test comes before taken[*slot], which would otherwise index past the vector.
        // Kind 0 with a level other than 0 is refused: 3 1 28 5 passes, 3 0 501 5 does not.
        if (!slot || *slot >= kSlotsCarried || taken[*slot] || !kind || *kind > 1 || !id || *id == 0 || !level ||
            *level > 0xffff || (*kind == 0 && *level != 0))
            return kUsage;
        taken[*slot] = true;
        slots[*slot] = {uint8_t(*kind), *id, uint16_t(*level)};
    }
    out = packets::ShortcutSlots(slots, false);
    return std::string();
}

} // namespace testserver
