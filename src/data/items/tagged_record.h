#pragma once
// One tagged record of a replay snapshot of the item record: a 16-bit tag
// and a 32-bit length (little-endian) followed by the data.
#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<uint8_t> MakeTaggedRecord(uint16_t tag, const void* data, uint32_t length);

// The header size of a tagged record.
constexpr size_t kTaggedRecordHeader = 6;
