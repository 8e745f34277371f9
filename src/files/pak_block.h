#pragma once
// The pieces of the scrambler's block transform, for the archive writer,
// which applies the inverse steps. Bit numbers as in pak_scrambler_tables.h.
#include <cstdint>

namespace pak_block {

uint64_t LoadBlock(const uint8_t* p);
void StoreBlock(uint64_t v, uint8_t* p);
// Output bit i (1-based, counted from the top of outWidth bits) is input bit
// table[i] (counted from the top of inWidth bits).
uint64_t Permute(uint64_t in, int inWidth, const uint8_t* table, int outWidth);
// The value XORed into the left half; the right half never changes.
uint32_t HalfRound(uint32_t right);
// The byte substitution of full mode (it undoes itself).
uint8_t SubstituteByte(uint8_t b);

} // namespace pak_block
