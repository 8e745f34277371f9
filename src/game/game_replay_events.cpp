// The client events of a replay: the drag record as a drop event holds it
// (packets/replay_event_packets.cpp acts the events out in playback).
#include "game/replay_event_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/drag_info.h"

namespace replay_events {

namespace {

// Turns a DRAG_INFO into a flat run of bytes and back. No tags or lengths stand inside, so a
// field's place follows from the order of the writes alone, and EncodeDrag and DecodeDrag must
// change together. The helpers advance the caller's pointer as they go; the buffer must hold the
// whole record.
constexpr size_t kTextBytes = 100;

void Put32(uint8_t*& out, int64_t value) {
    for (int i = 0; i < 4; ++i) *out++ = uint8_t(uint64_t(value) >> (8 * i));
}

void PutText(uint8_t*& out, const std::string& text) {
    // The zeros end a shorter text; one of 100 bytes or more fills the field without a terminator,
    // which is why ReadText bounds its search with strnlen.
    std::memset(out, 0, kTextBytes);
    std::memcpy(out, text.data(), std::min(text.size(), kTextBytes));
    out += kTextBytes;
}

int32_t Read32(const uint8_t*& in) {
    const uint32_t value = uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
    in += 4;
    return int32_t(value);
}

std::string ReadText(const uint8_t*& in) {
    const std::string text(reinterpret_cast<const char*>(in), strnlen(reinterpret_cast<const char*>(in), kTextBytes));
    in += kTextBytes;
    return text;
}

} // namespace

// The eight numbers take bytes 0 to 31, identified byte 32, the texts 33 to 332, byNameValue 333
// to 336; the cards and byName follow.
void EncodeDrag(const DRAG_INFO& drag, uint8_t* out) {
    for (int32_t value : {drag.sourceKind, drag.itemIndex, drag.price, drag.price2, drag.count, drag.extra,
                          drag.itemType, drag.refineLevel})
        Put32(out, value);
    *out++ = uint8_t(drag.identified);
    PutText(out, drag.iconName);
    PutText(out, drag.itemIdText);
    PutText(out, drag.itemName);
    Put32(out, drag.byNameValue);
    for (int32_t card : drag.cards) Put32(out, card);
    *out = drag.byName;
}

void DecodeDrag(const uint8_t* in, DRAG_INFO& drag) {
    for (int32_t* field : {&drag.sourceKind, &drag.itemIndex, &drag.price, &drag.price2, &drag.count, &drag.extra,
                           &drag.itemType, &drag.refineLevel})
        *field = Read32(in);
    drag.identified = *in++;
    drag.iconName = ReadText(in);
    drag.itemIdText = ReadText(in);
    drag.itemName = ReadText(in);
    drag.byNameValue = uint32_t(Read32(in));
    for (int32_t& card : drag.cards) card = Read32(in);
    drag.byName = *in;
}

} // namespace replay_events
