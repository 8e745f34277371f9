/*
 * Finds the next whole character, stepping a single byte when the lookup itself fails to advance.
 */
#include "ui/window/text_walk.h"

#include "render/text/code_page.h"
#include "text/language.h"
#include "text/language_globals.h"

const char* NextTextChar(const char* p) {
    if (*p == '\0') return p;
    const char* next = g_language ? g_language->CharNext(p) : CharNextEx(g_codePage, p);
    return next > p ? next : p + 1;
}
