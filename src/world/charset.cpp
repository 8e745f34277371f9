/*
 * Maps a language identifier to a character set and that to a code page by scanning two small
 * tables, with fixed fallbacks for values that have no row.
 */
#include "world/charset.h"

namespace {
struct LangCharset {
    uint16_t primary;
    int32_t charset;
};
constexpr LangCharset kCharsets[] = {
    {1, 178},  {2, 204},  {25, 204}, {34, 204}, {35, 204}, {5, 238},  {14, 238}, {21, 238},
    {24, 238}, {26, 238}, {27, 238}, {36, 238}, {47, 238}, {8, 161},  {13, 177}, {17, 128},
    {18, 129}, {30, 222}, {31, 162}, {37, 186}, {38, 186}, {39, 186}, {42, 163},
};
constexpr uint16_t kChinese = 4;

struct CharsetCodePage {
    int32_t charset;
    int32_t codePage;
};
constexpr CharsetCodePage kCodePages[] = {
    {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
    {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};
} // namespace

int32_t GetCharsetFromLangId(uint16_t langId)
{
    // The low 10 bits select the row: 0x0419 gives 25, hence character set 204 and code page 1251.
    const uint16_t primary = langId & 0x3FF;
    if (primary == kChinese) {
        // 0x0404 has sublanguage 1, so 136 and then page 950; 0x0804 has 2, so 134 and then page
        // 936.
        const uint16_t sub = langId >> 10;
        // Hong Kong, Singapore and Macau have no entry of their own.
        return sub == 1 ? 136 : sub == 2 ? 134 : 0;
    }
    for (const LangCharset& row : kCharsets)
        if (row.primary == primary) return row.charset;
    return 0;
}

int32_t GetCodePageFromCharset(int32_t charset)
{
    for (const CharsetCodePage& row : kCodePages)
        if (row.charset == charset) return row.codePage;
    return 1252;
}

int32_t GetCodePageFromLangId(uint16_t langId) { return GetCodePageFromCharset(GetCharsetFromLangId(langId)); }
