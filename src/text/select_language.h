#pragma once
// Choice of the active language object and code page by service type.

// On its first call makes one language object of each class (kept until
// DestroyLanguages); on every call sets g_languageKind, g_codePage,
// g_language and, for some services, g_fontEscapeMode from g_serviceType
// (and server type 3 turns font-escape mode on). A service type without a
// language setting shows "no language setting !!!" and takes the default
// object.
void SelectLanguage();

// Destroys the four objects in the reverse order of their making and clears
// g_language. Called at exit (and by tests).
void DestroyLanguages();

class CLanguage;
// The objects by class, made by the first SelectLanguage (null before).
CLanguage* GetLanguageObject(int index);  // 0 CLanguage, 1 TC, 2 TH, 3 ARB
