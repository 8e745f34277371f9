#pragma once
// Layout constants of the archive files (".lmf"), shared by the reader and
// the archive writer.
#include <cstdint>

namespace pak_format {

// "Rozove vi Vorev" and a zero byte.
inline constexpr char kSignature[16] = {'R', 'o', 'z', 'o', 'v', 'e', ' ', 'v',
                                        'i', ' ', 'V', 'o', 'r', 'e', 'v', '\0'};
inline constexpr uint32_t kHeaderSize = 46;
// Header fields (byte offsets).
inline constexpr uint32_t kTableOffsetAt = 30;
inline constexpr uint32_t kCountBiasAt = 34;
inline constexpr uint32_t kRawCountAt = 38;
inline constexpr uint32_t kVersionAt = 42;
// Raw count = entries + count bias + 7.
inline constexpr uint32_t kCountExtra = 7;

inline constexpr uint32_t kTableV1 = 0x100; // version & 0xFF00
inline constexpr uint32_t kTableV2 = 0x200;
inline constexpr uint32_t kLastV1Version = 0x103;

// Entry flags.
inline constexpr uint8_t kFlagCompressed = 1;
inline constexpr uint8_t kFlagScrambleFull = 2;
inline constexpr uint8_t kFlagScrambleHead = 4;

// Bytes after the name of a table version 2 record: compressed, stored and
// real size, flags, data offset.
inline constexpr uint32_t kRecordTail = 17;

// Version 1 records keep their sizes with fixed offsets added:
// word A = compressed + real + kSizeOffsetA, word B = stored + kSizeOffsetB
// (32-bit, wrapping).
inline constexpr uint32_t kSizeOffsetA = 0x2C1D;
inline constexpr uint32_t kSizeOffsetB = 0x5E37;
// Version 1 names (0x101 to 0x103): 2 skipped bytes, the scrambled name,
// 4 unread bytes; the name part is worked on in a buffer of this size.
inline constexpr uint32_t kOldNameLead = 2;
inline constexpr uint32_t kOldNameTail = 4;
inline constexpr uint32_t kOldNameBuffer = 256;

inline uint32_t LoadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace pak_format
