// Fills arbitrary message texts with the names and numbers of the combat
// lines: any conversion the arguments do not fit must leave the text as it
// stands, never read past them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/checked_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string two = text::CheckedFormat(text, {"Oswin", 1234});
    const std::string three = text::CheckedFormat(text, {"Tamsa", "Marsh Grub", -7});
    if (text.find('%') == std::string::npos && (two != text || three != text)) __builtin_trap();
    return 0;
}
