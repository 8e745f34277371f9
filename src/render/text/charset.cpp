/*
 * Leads from a locale name to a language id, from there to a font charset and on to a code page,
 * each step being a fixed table or switch. For example, "ko_KR.UTF-8" gives primary language 18
 * and sublanguage 1, so id 1042, charset 129 and code page 949. Unknown input ends in a default at
 * each step, so no call reports failure.
 */
#include "render/text/charset.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

int GetCharsetFromLangId(uint32_t langId) {
    const uint16_t primary = text::PrimaryLanguage(langId);
    switch (primary) {
    case 1: return 178;                                // Arabic
    case 2: case 25: case 34: case 35: return 204;     // Cyrillic
    // Chinese alone needs the sublanguage, because its two scripts use different charsets.
    case 4: {
        const uint16_t sub = text::SubLanguage(langId);
        if (sub == 1) return 136;                      // traditional Chinese
        if (sub == 2) return 134;                      // simplified Chinese
        return 0;
    }
    case 5: case 14: case 21: case 24: case 26: case 27: case 36: case 47: return 238;  // Central Europe
    case 8: return 161;                                // Greek
    case 13: return 177;                               // Hebrew
    case 17: return 128;                               // Japanese
    case 18: return 129;                               // Korean
    case 30: return 222;                               // Thai
    case 31: return 162;                               // Turkish
    case 37: case 38: case 39: return 186;             // Baltic
    case 42: return 163;                               // Vietnamese
    default: return 0;
    }
}

int GetCodePageFromCharset(int charset) {
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 1252;
    }
}

// A language without a charset of its own yields 0, which falls to the default code page 1252.
int GetCodePageFromLangId(uint32_t langId) { return GetCodePageFromCharset(GetCharsetFromLangId(langId)); }

namespace text {

namespace {

struct LocaleLanguage {
    const char* code;  // ISO 639-1
    uint16_t primary;
};

// Codes are matched in lower case only. Two codes may share a language, as "nb" and "no" do.
constexpr LocaleLanguage kLanguages[] = {
    {"ar", 1},  {"bg", 2},  {"ca", 3},  {"zh", 4},  {"cs", 5},  {"da", 6},  {"de", 7},  {"el", 8},
    {"en", 9},  {"es", 10}, {"fi", 11}, {"fr", 12}, {"he", 13}, {"hu", 14}, {"is", 15}, {"it", 16},
    {"ja", 17}, {"ko", 18}, {"nl", 19}, {"nb", 20}, {"no", 20}, {"pl", 21}, {"pt", 22}, {"ro", 24},
    {"ru", 25}, {"hr", 26}, {"sk", 27}, {"sq", 28}, {"sv", 29}, {"th", 30}, {"tr", 31}, {"ur", 32},
    {"id", 33}, {"uk", 34}, {"be", 35}, {"sl", 36}, {"et", 37}, {"lv", 38}, {"lt", 39}, {"fa", 41},
    {"vi", 42}, {"mk", 47}, {"ms", 62},
};

// 1 << 10 | 9, which is 1033.
constexpr uint16_t kEnglishUnitedStates = MakeLangId(9, 1);

} // namespace

uint16_t LangIdFromLocaleName(const char* locale) {
    if (locale == nullptr || std::strlen(locale) < 2) return kEnglishUnitedStates;
    for (const LocaleLanguage& lang : kLanguages) {
        if (std::strncmp(locale, lang.code, 2) != 0) continue;
        // The code must end here, or a three-letter code such as "fil" would be taken for "fi".
        // Reading locale[2] is within the string because its length is at least 2; it may be the
        // terminator.
        if (locale[2] != '\0' && locale[2] != '_' && locale[2] != '.' && locale[2] != '@') continue;
        uint16_t sub = 1;
        if (lang.primary == 4) {
            // Chinese: the traditional script regions are sublanguage 1, the
            // simplified ones 2.
            const char* region = locale[2] == '_' ? locale + 3 : "";
            // Only the first two letters of the region count, so "zh_TW.UTF-8" gives sublanguage 1
            // and id 1028. A plain "zh" has an empty region and gives sublanguage 2, id 2052.
            sub = (std::strncmp(region, "TW", 2) == 0 || std::strncmp(region, "HK", 2) == 0 ||
                   std::strncmp(region, "MO", 2) == 0)
                      ? 1
                      : 2;
        }
        return MakeLangId(lang.primary, sub);
    }
    return kEnglishUnitedStates;
}

uint16_t UserDefaultLangId() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even if its language is unknown:
        // LC_ALL=C gives English although LANG names another language.
        if (value != nullptr && value[0] != '\0') return LangIdFromLocaleName(value);
    }
    return kEnglishUnitedStates;
}

} // namespace text
