// Parses and wraps arbitrary bytes with colour codes and item links, in
// both code-page kinds, with and without font escapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text/language_globals.h"
#include "text/text_markup.h"

namespace {

// Input bytes go through the colour-code and link parsers at every position, then through both
// wrappers under each pairing of code page and escape mode. EchoNames answers item lookups with
// the id in digits, so no item table is needed.
class EchoNames final : public IItemNameSource {
public:
    std::string GetIdentifiedItemName(int itemId) override { return std::to_string(itemId); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Byte 0 gives the width, 0..39, and its top bit a wrapping flag: 0x85 is 133, so width 13
    // with the flag set.
    const int width = data[0] % 40;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* begin = text.c_str();
    // Ends at the first NUL, because the wrappers get only a start pointer.
    const char* end = begin + std::char_traits<char>::length(begin);
    for (const char* p = begin; p < end; ++p) {
        IsColourCode(p, end);
        int length = 0, id = 0;
        if (ParseItemLinkTag(p, end, &length, &id) && (length < 10 || p + length > end || id < 0)) __builtin_trap();
    }
    EchoNames names;
    for (int codePage : {949, 1252}) {
        for (bool escapes : {false, true}) {
            g_codePage = codePage;
            g_fontEscapeMode = escapes;
            std::vector<std::string> lines;
            WrapText(begin, lines, static_cast<unsigned>(width));
            WrapMarkupText(begin, lines, width, (data[0] & 0x80) != 0, names);
        }
    }
    return 0;
}
