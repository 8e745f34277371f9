#pragma once
// Windows language ids, font charsets and code pages.
#include <cstdint>

// The font charset of a language id (low 10 bits: primary language, bits 10
// to 15: sublanguage); 0 for a language not listed.
int GetCharsetFromLangId(uint32_t langId);

// The code page of a font charset; 1252 for every charset not listed.
int GetCodePageFromCharset(int charset);

// The code page of a language id: the code page of its charset.
int GetCodePageFromLangId(uint32_t langId);

namespace text {

constexpr uint16_t PrimaryLanguage(uint32_t langId) { return static_cast<uint16_t>(langId & 0x3FF); }
constexpr uint16_t SubLanguage(uint32_t langId) { return static_cast<uint16_t>((langId & 0xFFFF) >> 10); }
constexpr uint16_t MakeLangId(uint16_t primary, uint16_t sub) {
    return static_cast<uint16_t>((sub << 10) | primary);
}

// The language id of a POSIX locale name such as "ko_KR.UTF-8" (English,
// United States, for "C", "POSIX", an empty name or a language not listed).
uint16_t LangIdFromLocaleName(const char* locale);

// The language of the user's locale (LC_ALL, LC_MESSAGES, LANG in that order).
uint16_t UserDefaultLangId();

} // namespace text
