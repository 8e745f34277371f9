#pragma once
// Stepping through multibyte texts by whole characters with the language
// object (or the client code page before there is one).

// The character after p; always at least one byte further, never past the
// text's zero.
const char* NextTextChar(const char* p);

// Calls fn(character, bytes) for each whole character of [first, end).
template <typename Fn>
void ForEachTextChar(const char* first, const char* end, Fn&& fn) {
    for (const char* p = first; p < end && *p;) {
        const char* next = NextTextChar(p);
        if (next > end) next = end;
        fn(p, static_cast<int>(next - p));
        p = next;
    }
}

// Width in pixels of text[0..n) in that font, measured off any window.
int MeasureTextWidth(const char* text, int n, int kind, int height, bool bold);
