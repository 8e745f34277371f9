#pragma once
// The language objects of particular services. Their own input behaviour
// (the phonetic reading of traditional-Chinese input, the Thai word-break
// lexicon) is not built yet: until it is, each behaves as the plain language
// object, which is exactly what the Arabic object does anyway.
#include "text/language.h"

// Service types 3 and 4 (Chinese).
class CLanguageTC : public CLanguage {
public:
    using CLanguage::CLanguage;
};

// Service type 5 (Thai).
class CLanguageTH : public CLanguage {
public:
    using CLanguage::CLanguage;
    // Steps as the plain object does.
    const char* CharNext(const char* text, int unused = 0) override { return CLanguage::CharNext(text, unused); }
};

// Service type 19 (Arabic and English interface): the code page alone sets it apart.
class CLanguageARB : public CLanguage {
public:
    using CLanguage::CLanguage;
};
