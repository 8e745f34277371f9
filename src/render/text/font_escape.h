#pragma once
// Charset escapes: in font-escape mode a vertical bar and two hexadecimal
// digits (either case) switch the following characters to that charset.

// Index of the first escape in text[0..n), or n when there is none or the
// mode is off. The search stops at the text's terminating zero.
int FindCharsetEscape(const char* text, int n, bool escapeMode);

// The charset of the escape at text (text[0] is the bar).
int EscapeCharset(const char* text);

constexpr int kEscapeLength = 3;
