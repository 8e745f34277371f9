#pragma once
// The language values that the drawing code reads: the code page of texts,
// the charset escapes, the font language, the service type, and the active
// language object's user language. The client information reader sets the
// service type; selecting the language (text/select_language.h) sets the
// rest. text/language_globals.h adds the language object itself.
#include <cstdint>

#include "shell/neighbour_slot.h"

// Service type of the client information (0 is the default service).
extern int g_serviceType;

// The client code page of texts; 0 stands for the system's code page.
extern int g_codePage;
// Whether texts carry charset escapes ("|" and two hex digits).
extern bool g_fontEscapeMode;
// Small language number read by the IME windows and the font code.
extern int g_languageKind;

// What the font choice reads of the active language object.
class IFontLanguage {
public:
    // The language id of the user's language (its primary language picks
    // the Turkish faces).
    virtual uint16_t GetUserLanguage() const = 0;

protected:
    ~IFontLanguage() = default;
};
// Selecting the language installs the active language object in the
// IFontLanguage slot (shell/neighbour_slot.h). Its empty slot is a real
// state, not a wiring fault: before a language is selected the fonts take
// no user language, so the font code asks with shell::Has<IFontLanguage>().
