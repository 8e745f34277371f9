#pragma once
// Stepping through multibyte text by characters, per code page. Texts are
// byte strings in the client's code page; double-byte pages mark the first
// byte of a two-byte character with a lead byte from a fixed range. Only the
// ranges decide the steps here (conversion is text_codec's job), so a caret
// never lands inside a character.
#include <cstddef>

namespace text {

// True when `byte` starts a two-byte character in `codePage`. Single-byte
// pages (and code page 0 resolved to one) have no lead bytes.
bool IsLeadByte(int codePage, unsigned char byte);

// True when the code page has two-byte characters at all.
bool IsDoubleByteCodePage(int codePage);

// Code page 0 stands for the system's code page. This client runs in the
// locale of its service, so that is the client code page (`g_codePage`), and
// the Western page 1252 while the service names none.
int ResolveCodePage(int codePage);

} // namespace text

// The next character after `p` in a NUL-terminated text: `p` itself at the
// terminating NUL, two bytes on for a lead byte followed by a non-NUL byte,
// otherwise one byte on.
const char* CharNextEx(int codePage, const char* p);

// The start of the character before `p`, found by stepping forward from
// `start` (the only sure character boundary); `start` when `p` is at or
// before it.
const char* CharPrevEx(int codePage, const char* start, const char* p);

// Offsets within a byte string of known length (the text may hold NUL bytes;
// a lead byte as the last byte counts as a character of its own).
size_t NextCharOffset(int codePage, const char* text, size_t length, size_t offset);
size_t PrevCharOffset(int codePage, const char* text, size_t length, size_t offset);

// The largest length <= maxBytes that does not cut a two-byte character.
size_t CutAtCharBoundary(int codePage, const char* text, size_t length, size_t maxBytes);
