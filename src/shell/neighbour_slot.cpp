/*
 * Keeps the program-wide list of neighbour slots, reports an empty slot, and lists them all sorted
 * by interface name. The header's templates register their records here during static
 * initialisation.
 */
#include "shell/neighbour_slot.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace shell::detail {

namespace {

// The local static is built on first use, so a slot registered by another file's static
// initialiser finds the vector ready whatever the order.
std::vector<NeighbourSlotRecord*>& Records() {
    static std::vector<NeighbourSlotRecord*> records;
    return records;
}

// "... NeighbourSignature() [I = IWavePlayer]" (clang) or
// "... NeighbourSignature() [with I = IWavePlayer]" (gcc) -> "IWavePlayer"
std::string_view NameOf(const char* signature) {
    std::string_view text = signature;
    const size_t start = text.rfind("I = ");
    if (start == std::string_view::npos) return text;
    text.remove_prefix(start + 4);
    const size_t end = text.find_first_of(";]");
    return text.substr(0, end);
}

} // namespace

bool RegisterNeighbourSlot(NeighbourSlotRecord& record) {
    Records().push_back(&record);
    return true;
}

void ReportMissingNeighbour(NeighbourSlotRecord& record) {
    // The exchange returns the old flag, so when several threads arrive together just one logs.
    // Installing a non-null neighbour clears the flag again.
    if (!record.reported.exchange(true, std::memory_order_relaxed)) {
        platform::LogLine("quorvane: no neighbour installed: " + std::string(NameOf(record.signature)));
    }
    assert(!"a neighbour is not installed");
}

void StopWithoutNeighbour() { std::abort(); }

} // namespace shell::detail

namespace shell {

std::vector<NeighbourSlotView> NeighbourSlots() {
    std::vector<NeighbourSlotView> slots;
    for (const detail::NeighbourSlotRecord* record : detail::Records()) {
        const void* installed = record->installed.load(std::memory_order_acquire);
        slots.push_back({detail::NameOf(record->signature), installed,
                         installed ? record->asStandIn(installed) : nullptr});
    }
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return slots;
}

} // namespace shell
