#pragma once
// The client events a replay keeps beside the server's packets: records of
// the pseudo-packet 0x08AE (u16 id, u16 event kind, u16 total length, then
// the event's fields), written while recording and acted out again by the
// game mode in playback.
#include <cstddef>
#include <cstdint>

struct DRAG_INFO;

namespace replay_events {

constexpr uint16_t kPacketId = 0x08AE;
constexpr size_t kHead = 6;
constexpr uint16_t kCommand = 900, kItemDrop = 901, kEditTexts = 902, kTradeAddCount = 903, kChatRoom = 904,
                   kModeMessage = 905, kWhisper = 906, kTextCommand = 907, kReserved = 908, kOpenWindow = 909,
                   kNavigate = 910, kRouteList = 911;
// The drop record's drag fields start at 18 and take 354 bytes.
constexpr size_t kDragAt = 18, kDragBytes = 354, kDropLength = kDragAt + kDragBytes;

// The drag record's fields in the drop record's layout: eight numbers, the
// identified flag, three texts of 100 bytes (cut, zero-padded), five
// numbers and the by-name flag.
void EncodeDrag(const DRAG_INFO& drag, uint8_t* out);
// The same fields read back (each text up to its first zero).
void DecodeDrag(const uint8_t* in, DRAG_INFO& drag);

} // namespace replay_events
