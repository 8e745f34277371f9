/*
 * Maps a font kind to its faces and charset, and turns kind 0 into the font of the user's
 * language. ChooseFont settles kind and height first and only then takes the charset from the kind
 * it ended up with, through CharsetOfKind and the face table.
 */
#include "render/text/font_kinds.h"

namespace {

constexpr int kTurkish = 31;

// Primary faces of kinds 0, 2, 3 and 4 in code pages 949, 932, 936 and 950.
const SystemFontFace kSystemFaces[12] = {
    {"\xB1\xBC\xB8\xB2", "Gulim", 129},
    {"Arial", "Arial", 0},
    {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", "MS Gothic", 128},
    {"\xCB\xCE\xCC\xE5", "SimSun", 134},
    {"\xB2\xD3\xA9\xFA\xC5\xE9", "MingLiU", 136},
    {"Tahoma", "Tahoma", 222},
    {"Arial", "Arial", 162},
    {"Verdana", "Verdana", 0},
    {"Verdana", "Verdana", 0},
    {"Arial", "Arial", 204},
    {"Arial", "Arial", 163},
    {"Tahoma", "Tahoma", 178},
};

} // namespace

bool IsEmbeddedKind(int kind) { return kind >= kFirstEmbeddedKind && kind <= kLastEmbeddedKind; }
bool IsValidFontKind(int kind) { return (kind >= 0 && kind <= 11) || IsEmbeddedKind(kind); }

const SystemFontFace* SystemFace(int kind) { return kind >= 0 && kind <= 11 ? &kSystemFaces[kind] : nullptr; }

int CharsetOfKind(int kind, int languageKind) {
    if (const SystemFontFace* face = SystemFace(kind)) return face->charset;
    if (IsEmbeddedKind(kind)) return languageKind == 0 ? kSystemFaces[0].charset : 0;
    return 0;
}

FontChoice ChooseFont(int kind, int height, int languageKind, int serviceType, int userPrimaryLanguage) {
    // Kind 0 with height 12, language kind 1 and service type 14 becomes kind 9 with height 15,
    // and so charset 204.
    FontChoice c{kind, height, 0};
    if (kind == 0) {
        const bool turkish = userPrimaryLanguage == kTurkish;
        switch (languageKind) {
        case 1:
            // The service type is tested before Turkish, so types 6 and 14 keep their font for
            // Turkish users too.
            if (serviceType == 6) c = {8, height + 2};
            else if (serviceType == 14) c = {9, height + 3};
            else if (turkish) c = {6, height + 3};
            else c = {1, height + 3};
            break;
        case 2: c = {2, height}; break;
        case 3: c = {3, height}; break;
        case 4: c = {4, height}; break;
        case 5: c = {5, height + 3}; break;
        case 6:
            if (serviceType == 12) c = {7, height + 1};
            else if (serviceType == 18) c = turkish ? FontChoice{6, height + 3} : FontChoice{7, height + 1};
            else c = {7, height + 3};
            break;
        case 7: c = {10, height + 3}; break;
        case 11: c = {11, height + 3}; break;
        // Kind 0 stays as it is here and gets charset 129 from its table row.
        default: c = {0, height}; break;
        }
    }
    c.charset = CharsetOfKind(c.kind, languageKind);
    return c;
}
