#pragma once
// Font kinds: a small number naming a face and a charset. Kinds 0 to 11 are
// installed system fonts, 20 to 28 the nine embedded fonts (embed_font.h).
#include <cstdint>

constexpr int kFirstEmbeddedKind = 20;
constexpr int kLastEmbeddedKind = 28;
constexpr int kEmbeddedFontCount = kLastEmbeddedKind - kFirstEmbeddedKind + 1;

bool IsEmbeddedKind(int kind);
bool IsValidFontKind(int kind);

struct SystemFontFace {
    const char* primary;   // bytes in the code page of the charset
    const char* fallback;  // English name
    int charset;
};

// The faces and charset of a system kind 0..11; null for any other kind.
const SystemFontFace* SystemFace(int kind);

// The charset text of a kind is drawn in when it has no escape. Embedded
// kinds take Hangul under language kind 0 and ANSI otherwise.
int CharsetOfKind(int kind, int languageKind);

// What SetFont stores.
struct FontChoice {
    int kind = 0;
    int height = 0;
    int charset = 0;
};

// Kind 0 asks for the language's own font: the kind and height follow from
// the language kind, the service type and the user's primary language id
// (31: Turkish). Any other kind keeps kind and height.
FontChoice ChooseFont(int kind, int height, int languageKind, int serviceType, int userPrimaryLanguage);
