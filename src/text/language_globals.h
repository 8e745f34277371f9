#pragma once
// Process-wide language values. `SelectLanguage` (select_language.h) sets all
// but the service and server types, which the client information reader sets
// before it.
class CLanguage;

// Service type of the client information (0 is the default service).
extern int g_serviceType;
// Server type of the client information (0 primary, 1 test, 2 local, 3, 5).
extern int g_serverType;

// The client code page of texts; 0 stands for the system's code page.
extern int g_codePage;
// Whether texts carry charset escapes ("|" and two hex digits).
extern bool g_fontEscapeMode;
// Small language number read by the IME windows and the font code.
extern int g_languageKind;
// The active language object: the one text-input line lives in it.
extern CLanguage* g_language;
