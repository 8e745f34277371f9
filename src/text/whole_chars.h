#pragma once
// Cutting a text of the client code page to a byte limit without splitting
// a double-byte character (a byte of 0x80 or more leads one).
#include <cstddef>
#include <string>

namespace text {

// The leading whole characters of `text` within `mostBytes` bytes.
inline std::string CutToWholeChars(const std::string& text, size_t mostBytes) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + (static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1);
        if (next > mostBytes || next > text.size()) break;
        end = next;
    }
    return text.substr(0, end);
}

} // namespace text
