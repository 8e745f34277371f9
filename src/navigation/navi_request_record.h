#pragma once
// The record a replay keeps of an accepted navigation request: the client
// event 910 of the pseudo-packet 0x08AE, 54 bytes: the head (id, kind,
// length), the goal map's name zero-padded in 30 bytes, i32 kind, u8
// options, u8 quiet byte, i32 x, i32 y and i32 id, little-endian.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/route_finder.h"

namespace navi {

inline constexpr size_t kRequestRecordLength = 54;
inline constexpr size_t kRequestMapBytes = 30;
inline constexpr uint16_t kRequestRecordId = 0x08AE, kRequestRecordKind = 910;

// The request laid out as its record; false (and `out` untouched) for a map
// name that does not fit its field with a terminating zero.
bool WriteRequestRecord(const NAVI_REQUEST& request, std::array<uint8_t, kRequestRecordLength>& out);

}  // namespace navi
