/*
 * Follows the phonetic keys typed into the IME and turns them into a fixed four-slot reading; the
 * Thai constructors only initialize the shared word-break object. OnImeKeyDown keeps m_readingKeys
 * in typing order with at most one key per group, and GetReadingString looks those keys up in
 * m_keyTable, which the constructors fill. The composition hooks, called from the base class's
 * OnImeMessage, shorten or empty the key list.
 */
#include "text/language_variants.h"

#include <algorithm>
#include <cstring>

#include "text/thai_lexicon.h"

namespace {

constexpr int kBackspaceKey = 8;

struct PhoneticKey {
    uint8_t key;
    uint8_t lead, trail;  // the symbol's two bytes
    uint8_t group;
};

// The standard phonetic keyboard layout; the symbols in the Big5 code page
// (code page 936 input uses the same bytes).
constexpr PhoneticKey kPhoneticKeys[] = {
    {'1', 0xA3, 0x74, 0}, {'2', 0xA3, 0x78, 0}, {'5', 0xA3, 0xA4, 0}, {'A', 0xA3, 0x76, 0},
    {'B', 0xA3, 0xA7, 0}, {'C', 0xA3, 0x7E, 0}, {'D', 0xA3, 0x7D, 0}, {'E', 0xA3, 0x7C, 0},
    {'F', 0xA3, 0xA2, 0}, {'G', 0xA3, 0xA6, 0}, {'H', 0xA3, 0xA9, 0}, {'N', 0xA3, 0xAA, 0},
    {'Q', 0xA3, 0x75, 0}, {'R', 0xA3, 0xA1, 0}, {'S', 0xA3, 0x7A, 0}, {'T', 0xA3, 0xA5, 0},
    {'V', 0xA3, 0xA3, 0}, {'W', 0xA3, 0x79, 0}, {'X', 0xA3, 0x7B, 0}, {'Y', 0xA3, 0xA8, 0},
    {'Z', 0xA3, 0x77, 0},
    {'J', 0xA3, 0xB9, 1}, {'M', 0xA3, 0xBA, 1}, {'U', 0xA3, 0xB8, 1},
    {'0', 0xA3, 0xB3, 2}, {'8', 0xA3, 0xAB, 2}, {'9', 0xA3, 0xAF, 2}, {'I', 0xA3, 0xAC, 2},
    {'K', 0xA3, 0xAD, 2}, {'L', 0xA3, 0xB1, 2}, {'O', 0xA3, 0xB0, 2}, {'P', 0xA3, 0xB4, 2},
    {0xBA, 0xA3, 0xB5, 2},  // the ; key
    {0xBC, 0xA3, 0xAE, 2},  // the , key
    {0xBD, 0xA3, 0xB7, 2},  // the - key
    {0xBE, 0xA3, 0xB2, 2},  // the . key
    {0xBF, 0xA3, 0xB6, 2},  // the / key
    {'3', 0xA3, 0xBE, 3}, {'4', 0xA3, 0xBF, 3}, {'6', 0xA3, 0xBD, 3}, {'7', 0xA3, 0xBB, 3},
};

} // namespace

CLanguageTC::CLanguageTC() { BuildKeyTable(); }

CLanguageTC::CLanguageTC(uint16_t keyboardLanguage, uint16_t userDefaultLangId)
    : CLanguage(keyboardLanguage, userDefaultLangId) {
    BuildKeyTable();
}

void CLanguageTC::BuildKeyTable() {
    // Keys outside the layout keep kNoGroup from KeyEntry's defaults, so GroupOf can be asked
    // about any byte.
    for (const PhoneticKey& k : kPhoneticKeys) {
        KeyEntry& entry = m_keyTable[k.key];
        entry.group = k.group;
        entry.symbol[0] = static_cast<char>(k.lead);
        entry.symbol[1] = static_cast<char>(k.trail);
    }
}

const char* CLanguageTC::GetReadingString() {
    char reading[kReadingBytes] = {};
    for (uint8_t key : m_readingKeys) {
        const KeyEntry& entry = m_keyTable[key];
        // The slot follows from the group, not from typing order: a tone key (group 3) fills bytes
        // 6 and 7 even when typed first.
        if (entry.group < kNoGroup) std::memcpy(reading + 2 * entry.group, entry.symbol, 2);
    }
    // The length is given because empty slots are NUL bytes, at which a C-string assignment would
    // stop.
    m_readingString.assign(reading, kReadingBytes);
    return m_readingString.c_str();
}

int CLanguageTC::GetReadingLength() {
    if (m_readingKeys.size() == 1 && GroupOf(m_readingKeys[0]) == kNoGroup) return 0;
    return static_cast<int>(m_readingKeys.size());
}

// A key replaces the earlier one of its group and moves to the end: J, 3, M leaves 3, M. Backspace
// removes the key typed last, whatever its slot. Keys without a group displace each other too.
void CLanguageTC::OnImeKeyDown(int virtualKey) {
    const auto key = static_cast<uint8_t>(virtualKey & 0xFF);
    if (key == kBackspaceKey) {
        if (!m_readingKeys.empty()) m_readingKeys.pop_back();
        return;
    }
    const uint8_t group = GroupOf(key);
    auto same = std::find_if(m_readingKeys.begin(), m_readingKeys.end(),
                             [&](uint8_t typed) { return GroupOf(typed) == group; });
    if (same != m_readingKeys.end()) m_readingKeys.erase(same);
    m_readingKeys.push_back(key);
}

void CLanguageTC::UpdateCompositionString() {
    CLanguage::UpdateCompositionString();
    std::string& text = m_compositionString;
    const size_t n = text.size();
    // 'A', '?', NUL (n = 3) becomes 'A'; a text of only '?' and NUL (n = 2) is kept.
    if (n > 2 && text[n - 2] == '?' && text[n - 1] == '\0') text.resize(n - 2);
}

void CLanguageTC::OnEndComposition() { m_readingKeys.clear(); }

void CLanguageTC::OnCompositionChange() {
    if (m_readingKeys.empty()) return;
    const uint8_t last = m_readingKeys.back();
    m_readingKeys.clear();
    if (GroupOf(last) != kNoGroup) m_readingKeys.push_back(last);
}

CLanguageTH::CLanguageTH() { g_thaiWordBreak.Init(); }

CLanguageTH::CLanguageTH(uint16_t keyboardLanguage, uint16_t userDefaultLangId)
    : CLanguage(keyboardLanguage, userDefaultLangId) {
    g_thaiWordBreak.Init();
}
