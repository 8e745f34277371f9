/*
 * Moves ASCII letters thirteen places within their own case, in place; two passes make twenty-six,
 * a full round, so one routine serves both directions.
 */
#include "data/items/text_scrambler.h"

namespace {

char Substitute(char c)
{
    // 'N' is place 13, and 13 + 13 wraps to 0, giving 'A'.
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>('A' + (c - 'A' + 13) % 26);
    if (c >= 'a' && c <= 'z')
        return static_cast<char>('a' + (c - 'a' + 13) % 26);
    return c;
}

}  // namespace

void ScrambleBytes(char* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        data[i] = Substitute(data[i]);
}

void ScrambleText(char* text)
{
    for (; *text; ++text)
        *text = Substitute(*text);
}

void UnscrambleText(char* text) { ScrambleText(text); }
