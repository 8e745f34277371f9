#pragma once
// A request of fixed length whose fields take the mode message's arguments
// as they come: up to two fields at fixed offsets, every other byte zero.
#include <cstdint>

namespace game {

// Where a field takes its value from.
enum class Arg : uint8_t { A1, A2 };
struct Field {
    uint8_t offset = 0, width = 0;  // width 0: no field
    Arg arg = Arg::A1;
};

// Little-endian `value` in `width` bytes at `at`.
inline void PutLE(uint8_t* at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) at[i] = uint8_t(value >> (8 * i));
}

// Writes the id and the fields into `packet`, which holds every offset
// the fields name.
inline void FillFixedRequest(uint8_t* packet, uint16_t id, const Field (&fields)[2], intptr_t a1, intptr_t a2) {
    PutLE(packet, id, 2);
    for (const Field& field : fields)
        if (field.width) PutLE(packet + field.offset, uint32_t(field.arg == Arg::A1 ? a1 : a2), field.width);
}

} // namespace game
