#include "render/text/language_values.h"

// The service type is set by the client information reader and read by
// every language decision, so it lives with the language values.
int g_serviceType = 0;

int g_codePage = 0;
bool g_fontEscapeMode = false;
int g_languageKind = 0;
