#pragma once
// The character set of a language identifier and the code page of a
// character set, for picking fonts and converting keyboard text.
#include <cstdint>

// By the primary language (low 10 bits) and, for Chinese, the sublanguage;
// 0 for a language not in the table.
int32_t GetCharsetFromLangId(uint16_t langId);
// 1252 for a character set not in the table.
int32_t GetCodePageFromCharset(int32_t charset);
int32_t GetCodePageFromLangId(uint16_t langId);
