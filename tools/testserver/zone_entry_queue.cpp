/*
 * Reads the script's battleground queues and plays the server's side of waiting in one of them. An
 * application sets m_waiting to the queue's index, a status request sends the place together with
 * the call and sets m_called, and an answer to that call ends the wait. An accepted call also
 * sends the map change. One wait is held at a time, and requests naming another queue are refused
 * without changing it.
 */
#include "testserver/zone_entry_queue.h"

#include <algorithm>
#include <cstring>

#include "packets/character_packets_map.h"
#include "packets/entry_queue_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kApply = 0x08D7, kCancel = 0x08DA, kAnswer = 0x08E0, kStatus = 0x090A;
// Script names stop at 23 bytes so that a zero still fits in the 24-byte field.
constexpr size_t kNameField = 24, kMostNameBytes = 23, kMostMapBytes = 15, kMostQueues = 16;
constexpr uint32_t kMostPlace = 0x7fff, kMostCell = 1023;
// The application kinds: alone, as a party, as a guild.
constexpr uint16_t kKinds[] = {1, 2, 4};
// Results: done; the name is not the queue's (or none such); an unknown
// kind; already waiting; not waiting.
constexpr uint8_t kDone = 1, kBadName = 3, kBadKind = 4, kAlreadyWaiting = 7, kNotWaiting = 11;
constexpr uint8_t kAccept = 1, kDecline = 2;

bool IsName(const std::string& name, size_t most) { return !name.empty() && name.size() <= most; }

uint16_t U16(const std::vector<uint8_t>& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }

// The name in the 24-byte field at `at`: up to its zero, all 24 bytes when
// it has none; nothing when the packet is too short for the field.
std::optional<std::string> FieldName(const std::vector<uint8_t>& p, size_t at) {
    if (p.size() < at + kNameField) return std::nullopt;
    const char* field = reinterpret_cast<const char*>(p.data() + at);
    // The bounded length keeps the read inside the field when no zero ends it. A full 24-byte name
    // is still returned, but matches no listed queue.
    return std::string(field, strnlen(field, kNameField));
}

} // namespace

std::optional<std::string> ReadEntryQueueLine(const std::vector<std::string>& w, std::vector<ZoneEntryQueue>& queues) {
    if (w.empty() || w[0] != "entry-queue") return std::nullopt;
    const auto place = w.size() == 7 ? Number(w[2]) : std::nullopt;
    const auto x = w.size() == 7 ? Number(w[5]) : std::nullopt;
    const auto y = w.size() == 7 ? Number(w[6]) : std::nullopt;
    if (!place || *place == 0 || *place > kMostPlace || !x || !y || *x > kMostCell || *y > kMostCell ||
        !IsName(w[1], kMostNameBytes) || !IsName(w[3], kMostNameBytes) || !IsName(w[4], kMostMapBytes))
        return std::string("expected: entry-queue \"<battleground>\" <place 1..32767> \"<call>\" \"<map file>\" <x> <y> "
                           "(names of 23 bytes at most, the map's 15, cells 0..1023)");
    // Names must differ because Answer finds a queue by its name alone.
    if (std::any_of(queues.begin(), queues.end(), [&](const ZoneEntryQueue& q) { return q.name == w[1]; }))
        return "entry-queue: \"" + w[1] + "\" is listed already";
    if (queues.size() == kMostQueues) return std::string("entry-queue: 16 battlegrounds at most");
    queues.push_back({w[1], *place, w[3], w[4], uint16_t(*x), uint16_t(*y)});
    return std::string();
}

std::vector<std::vector<uint8_t>> ZoneEntryQueues::Answer(const std::vector<uint8_t>& p) {
    if (p.size() < 2) return {};
    const uint16_t id = U16(p, 0);
    if (id == kApply) {
        const auto name = FieldName(p, 4);
        if (!name) return {};
        const uint16_t kind = U16(p, 2);
        const auto queue = std::find_if(m_queues.begin(), m_queues.end(), [&](const ZoneEntryQueue& q) { return q.name == *name; });
        // Refusals have an order: already waiting comes before a bad kind, and that before an
        // unknown name. An application with several faults gets the first of these.
        if (m_waiting) return {packets::QueueApplyResult(kAlreadyWaiting, *name)};
        if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds))
            return {packets::QueueApplyResult(kBadKind, *name)};
        if (queue == m_queues.end()) return {packets::QueueApplyResult(kBadName, *name)};
        m_waiting = size_t(queue - m_queues.begin());
        // A cancel leaves m_called set, so it is cleared here; otherwise a new wait could be
        // answered before its own call had gone out.
        m_called = false;
        return {packets::QueueApplyResult(kDone, queue->name), packets::QueueWaitStatus(queue->name, queue->place)};
    }
    if (id != kCancel && id != kStatus && id != kAnswer) return {};
    const auto name = FieldName(p, id == kAnswer ? 3 : 2);
    const auto call = id == kAnswer ? FieldName(p, 27) : std::optional<std::string>("");
    if (!name || !call) return {};
    // Refused: waiting for none, or for another battleground.
    const uint8_t refusal = !m_waiting ? kNotWaiting : m_queues[*m_waiting].name != *name ? kBadName : 0;
    if (id == kCancel) {
        if (refusal) return {packets::QueueCancelResult(refusal, *name)};
        m_waiting.reset();
        return {packets::QueueCancelResult(kDone, *name)};
    }
    if (refusal) return {packets::QueueError(refusal, *name)};
    const ZoneEntryQueue& queue = m_queues[*m_waiting];
    if (id == kStatus) {
        // Repeating the status request sends the call again and changes nothing else.
        m_called = true;
        return {packets::QueueWaitStatus(queue.name, queue.place), packets::QueueEntryRequest(queue.name, queue.call)};
    }
    // The answer to a call that went, giving back the call's name.
    if (!m_called || *call != queue.call) return {packets::QueueError(kBadName, *name)};
    if (p.size() < 3 || (p[2] != kAccept && p[2] != kDecline)) return {};
    // Accepting and declining both end the wait. `queue` refers to the entry in m_queues, so it
    // can still be used below after the index is cleared.
    m_waiting.reset();
    m_called = false;
    if (p[2] == kDecline) return {packets::QueueReset()};
    return {packets::QueueEntryProgress(kDone, queue.name, queue.call), packets::MapChange(queue.map, queue.x, queue.y),
            packets::QueueReset()};
}

} // namespace testserver
