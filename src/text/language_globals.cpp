#include "text/language_globals.h"

// The service and server types belong to the client information reader. They
// are defined weakly here so that the text library also links on its own (in
// tests and tools); the reader's own definitions take precedence.
[[gnu::weak]] int g_serviceType = 0;
[[gnu::weak]] int g_serverType = 0;

int g_codePage = 0;
bool g_fontEscapeMode = false;
int g_languageKind = 0;
CLanguage* g_language = nullptr;
