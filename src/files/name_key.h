#pragma once
// The lookup key of archive entries and cached resources: a lower-cased path
// with its hash. Only the letters A to Z are lower-cased; every other byte,
// including the bytes of double-byte characters, is kept as it is.
#include <cstdint>
#include <string>
#include <string_view>

class CNameKey {
public:
    // Longest name a key holds; longer texts are cut (see Fits).
    static constexpr size_t kMaxName = 251;

    CNameKey();
    explicit CNameKey(std::string_view text);

    void Set(std::string_view text);

    uint32_t GetHash() const { return m_hash; }
    const std::string& GetName() const { return m_name; }
    const char* c_str() const { return m_name.c_str(); }

    // True when a text is short enough to be held whole.
    static bool Fits(std::string_view text) { return text.size() <= kMaxName; }
    static uint32_t Hash(std::string_view lowerName);
    static char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

    // Ordered by hash (unsigned) first, then by the name's unsigned bytes.
    friend bool operator<(const CNameKey& a, const CNameKey& b) {
        if (a.m_hash != b.m_hash) return a.m_hash < b.m_hash;
        return a.m_name < b.m_name; // std::string compares as unsigned char
    }
    friend bool operator==(const CNameKey& a, const CNameKey& b) {
        return a.m_hash == b.m_hash && a.m_name == b.m_name;
    }
    friend bool operator!=(const CNameKey& a, const CNameKey& b) { return !(a == b); }

private:
    uint32_t m_hash;
    std::string m_name;
};
