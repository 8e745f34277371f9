#pragma once
// The program's text scrambler: a fixed byte-for-byte substitution that
// hides some data texts (item description lines of the event tables, the
// session's keyed talk and skill texts). It maps letters onto letters and
// leaves every other byte, so a text keeps its length and its structure
// bytes ('#', CR, LF, digits, '/'); the substitution is its own inverse.
#include <cstddef>

void ScrambleText(char* text);
void UnscrambleText(char* text);
// On a byte range (for writers).
void ScrambleBytes(char* data, size_t size);
