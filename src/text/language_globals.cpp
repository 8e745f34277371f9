#include "text/language_globals.h"

// The server type is set by the client information reader, beside the
// service type (render/text/language_values.cpp).
int g_serverType = 0;

CLanguage* g_language = nullptr;
