#include "text/language_globals.h"

// The service and server types are set by the client information reader and
// read by every language decision, so they live with the language globals.
int g_serviceType = 0;
int g_serverType = 0;

int g_codePage = 0;
bool g_fontEscapeMode = false;
int g_languageKind = 0;
CLanguage* g_language = nullptr;
