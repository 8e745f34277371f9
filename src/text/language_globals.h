#pragma once
// Process-wide language values. `SelectLanguage` (select_language.h) sets all
// but the service and server types, which the client information reader sets
// before it. The values the drawing code reads live below it, in
// render/text/language_values.h.
#include "render/text/language_values.h"

class CLanguage;

// Server type of the client information (0 primary, 1 test, 2 local, 3, 5).
extern int g_serverType;

// The active language object: the one text-input line lives in it.
extern CLanguage* g_language;
