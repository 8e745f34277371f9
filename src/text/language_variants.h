#pragma once
// The language objects of particular services. Traditional-Chinese input
// follows the phonetic keys typed into the IME and keeps the reading the
// key-stroke window shows; the Thai object loads the word-break lexicon when
// it is made; the Arabic object is the plain language object (its code page
// alone sets it apart).
#include <array>
#include <cstdint>
#include <vector>

#include "text/language.h"

// Service types 3 and 4 (Chinese).
class CLanguageTC : public CLanguage {
public:
    // The phonetic groups of keys.
    enum Group : uint8_t { kInitial = 0, kMedial = 1, kFinal = 2, kTone = 3, kNoGroup = 4 };
    static constexpr int kReadingBytes = 8;  // four two-byte slots in group order

    CLanguageTC();
    CLanguageTC(uint16_t keyboardLanguage, uint16_t userDefaultLangId);
    ~CLanguageTC() override = default;

    // Exactly 8 bytes: initial, medial, final and tone slots, an empty slot
    // two NUL bytes.
    const char* GetReadingString() override;
    // The number of typed keys; 0 for one key without a group.
    int GetReadingLength() override;
    void OnImeKeyDown(int virtualKey) override;
    // Drops the '?' and NUL that a converted composition may end with.
    void UpdateCompositionString() override;
    void OnEndComposition() override;
    // Keeps only the last key (when it has a group).
    void OnCompositionChange() override;

    const std::vector<uint8_t>& GetReadingKeys() const { return m_readingKeys; }

private:
    struct KeyEntry {
        uint8_t group = kNoGroup;
        char symbol[3] = {};
    };
    void BuildKeyTable();
    uint8_t GroupOf(uint8_t key) const { return m_keyTable[key].group; }

    std::vector<uint8_t> m_readingKeys;
    std::array<KeyEntry, 256> m_keyTable{};
};

// Service type 5 (Thai): made, it loads the word-break lexicon.
class CLanguageTH : public CLanguage {
public:
    CLanguageTH();
    CLanguageTH(uint16_t keyboardLanguage, uint16_t userDefaultLangId);
    // Steps as the plain object does.
    const char* CharNext(const char* text, int unused = 0) override { return CLanguage::CharNext(text, unused); }
};

// Service type 19 (Arabic and English interface): the code page alone sets it apart.
class CLanguageARB : public CLanguage {
public:
    using CLanguage::CLanguage;
};
