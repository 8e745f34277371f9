// The masked player name and the sex with its shadow copy.
#include "session/session.h"

#include <array>
#include <cstring>

namespace {

// The program's own 64-byte name mask: it keeps the name from lying in
// memory as plain text (an obfuscation, not a secret).
constexpr std::array<uint8_t, 64> MakeNameMask() {
    std::array<uint8_t, 64> mask{};
    uint32_t value = 0x51564E31u;  // any fixed seed
    for (uint8_t& byte : mask) {
        value = value * 1103515245u + 12345u;
        byte = uint8_t(value >> 16);
    }
    return mask;
}

constexpr std::array<uint8_t, 64> kNameMask = MakeNameMask();

} // namespace

void CSession::SetPlayerName(const char (&name)[64]) {
    for (size_t i = 0; i < 64; ++i) m_playerName[i] = uint8_t(name[i]) ^ kNameMask[i];
}

void CSession::SetPlayerName(const char* name) {
    char padded[64] = {};
    if (name) std::memcpy(padded, name, strnlen(name, sizeof(padded)));
    SetPlayerName(padded);
}

const char* CSession::GetPlayerName() {
    for (size_t i = 0; i < 64; ++i) m_playerNameBuffer[i] = char(m_playerName[i] ^ kNameMask[i]);
    m_playerNameBuffer[64] = 0;
    return m_playerNameBuffer;
}

void CSession::SetSex(int sex) { m_sex = m_sexShadow = sex & 1; }

int CSession::GetSex() {
    if (m_sex != m_sexShadow) m_sex = m_sexShadow;
    return m_sex;
}
