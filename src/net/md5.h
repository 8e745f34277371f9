#pragma once
// The MD5 message digest (RFC 1321).
#include <cstdint>

class CMd5 {
public:
    CMd5() { Init(); }
    void Init();
    // Adds bytes; a length of 0 or less does nothing.
    void Update(const uint8_t* data, int length);
    // Pads, appends the bit count and writes the 16-byte digest.
    void Final(uint8_t digest[16]);

private:
    void Transform(const uint8_t block[64]);

    uint32_t m_count[2];  // bit count, low word first
    uint32_t m_state[4];  // A, B, C, D
    uint8_t m_buffer[64];
};
