#include "files/name_key.h"

CNameKey::CNameKey() : m_hash(Hash({})) {}

CNameKey::CNameKey(std::string_view text) { Set(text); }

void CNameKey::Set(std::string_view text) {
    if (text.size() > kMaxName) text = text.substr(0, kMaxName);
    m_name.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) m_name[i] = ToLowerAscii(text[i]);
    m_hash = Hash(m_name);
}

uint32_t CNameKey::Hash(std::string_view lowerName) {
    uint32_t hash = 5381;
    for (char c : lowerName) {
        // Each byte counts as a signed 8-bit value, so bytes from 0x80 up
        // subtract; the arithmetic wraps at 32 bits.
        hash = hash * 33u + uint32_t(int32_t(int8_t(c)));
    }
    return hash;
}
