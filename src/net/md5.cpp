/*
 * Computes an MD5 digest over data that arrives in pieces. Update counts the bits, runs Transform
 * over each full 64-byte block and keeps the remainder in m_buffer. Final sends the padding and
 * the bit count through the same Update, which completes the last block. State carries over
 * between calls, so Init must run before a second digest: Final leaves the state and count
 * advanced.
 */
#include "net/md5.h"

#include <cstring>

namespace {
// s must be 1 to 31, since at 0 the right shift would be by 32, which is undefined. The values in
// kShift run from 4 to 23.
inline uint32_t Rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }
// Assembled byte by byte, so the word is little-endian on any host and p needs no alignment.
inline uint32_t Load32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void Store32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Per-step shift amounts and the sine-derived constants of the four rounds.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
} // namespace

void CMd5::Init() {
    m_count[0] = m_count[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void CMd5::Transform(const uint8_t block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = Load32(block + i * 4);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            // Rounds two to four visit the 16 words in a different order, each word once: here i =
            // 16 gives 81 & 15 = 1 and i = 17 gives 86 & 15 = 6.
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        // The words move one place. b is computed while a still holds its old value, and only then
        // does a take the old d.
        const uint32_t t = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + kSine[i] + x[g], kShift[i]);
        a = t;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void CMd5::Update(const uint8_t* data, int length) {
    if (length <= 0 || data == nullptr) return;
    // The fill level of the buffer is derived from the bit count, so it is read before the count
    // grows.
    uint32_t used = (m_count[0] >> 3) & 63;
    const uint32_t bits = static_cast<uint32_t>(length) << 3;
    m_count[0] += bits;
    // A sum below its addend has wrapped, which is the carry. The next line adds the bits that <<
    // 3 pushed out: 0x20000000 bytes add 0 to the low word and 1 to the high.
    if (m_count[0] < bits) ++m_count[1];
    m_count[1] += static_cast<uint32_t>(length) >> 29;

    size_t n = static_cast<size_t>(length);
    if (used > 0) {
        const size_t room = 64 - used;
        if (n < room) {
            std::memcpy(m_buffer + used, data, n);
            return;
        }
        std::memcpy(m_buffer + used, data, room);
        Transform(m_buffer);
        data += room;
        n -= room;
    }
    while (n >= 64) {
        Transform(data);
        data += 64;
        n -= 64;
    }
    std::memcpy(m_buffer, data, n);
}

void CMd5::Final(uint8_t digest[16]) {
    uint8_t bits[8];
    // Saved before padding, because the Update calls below also advance m_count.
    Store32(bits, m_count[0]);
    Store32(bits + 4, m_count[1]);
    const uint32_t used = (m_count[0] >> 3) & 63;
    // Pads to 8 bytes short of a block boundary, with at least the 0x80 byte: 3 bytes used give
    // 53, while 60 used give 60 and spill into a second block (60 + 60 + 8 = 128).
    const uint32_t pad = used < 56 ? 56 - used : 120 - used;
    uint8_t padding[64] = {0x80};
    Update(padding, static_cast<int>(pad));
    Update(bits, 8);
    for (int i = 0; i < 4; ++i) Store32(digest + i * 4, m_state[i]);
}
