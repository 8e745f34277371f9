// Steps through and converts arbitrary bytes in each code page the client
// uses; checks that steps stay inside the text and always move.
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/text/code_page.h"
#include "render/text/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int kPages[] = {949, 950, 932, 936, 874, 1250, 1251, 1252, 1256, 1258};
    if (size == 0) return 0;
    const int codePage = kPages[data[0] % (sizeof kPages / sizeof kPages[0])];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    size_t at = 0;
    while (at < bytes.size()) {
        size_t next = NextCharOffset(codePage, bytes.data(), bytes.size(), at);
        if (next <= at || next > bytes.size()) __builtin_trap();
        // Stepping back scans from the start: checked on short inputs only.
        if (bytes.size() <= 512 && PrevCharOffset(codePage, bytes.data(), bytes.size(), next) != at)
            __builtin_trap();
        at = next;
    }
    const std::string text = bytes.c_str();  // up to the first NUL
    for (const char* p = text.c_str(); *p != '\0';) {
        const char* next = CharNextEx(codePage, p);
        if (next <= p || next > text.c_str() + text.size()) __builtin_trap();
        p = next;
    }
    if (CutAtCharBoundary(codePage, bytes.data(), bytes.size(), size / 2) > size / 2) __builtin_trap();

    const std::string utf8 = text::CodePageToUtf8(codePage, bytes);
    text::Utf8ToCodePage(codePage, utf8);
    const std::u16string units = text::CodePageToUtf16(codePage, bytes);
    text::Utf16ToCodePage(codePage, units);
    text::Utf8ToUtf16(bytes);
    return 0;
}
