#pragma once
// Copies into the session's fixed-size text fields: never past the field,
// always terminated; a longer text is cut.
#include <cstddef>
#include <cstring>

template <size_t N>
void SetFixedText(char (&field)[N], const char* text) {
    static_assert(N > 0);
    size_t length = text ? strnlen(text, N - 1) : 0;
    std::memcpy(field, text ? text : "", length);
    std::memset(field + length, 0, N - length);
}
