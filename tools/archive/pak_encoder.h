#pragma once
// The inverse of the client's entry descrambler: what the archive writer
// applies so that the reader gets the original bytes back.
#include <cstddef>
#include <cstdint>

namespace archive {

// Inverse of CPakScrambler::TransformBlock.
void UntransformBlock(const uint8_t in[8], uint8_t out[8]);
// In place; `length` must be a multiple of 8.
void EncodeFull(uint8_t* bytes, size_t length, unsigned digitCount);
void EncodeHead(uint8_t* bytes, size_t length);
// Every block transformed (names of table version 1).
inline void EncodeName(uint8_t* bytes, size_t length) { EncodeFull(bytes, length, 1); }

} // namespace archive
