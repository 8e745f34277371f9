// Tip files: any bytes split into tips of lines; each line is a piece of
// the input and no tip is empty of lines.
#include "text/tip_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t characters = 0;
    for (const Tip& tip : ParseTips(text)) {
        if (tip.empty()) std::abort();
        for (const std::string& line : tip) {
            if (line.find('\n') != std::string::npos || line.find('#') != std::string::npos) std::abort();
            characters += line.size() + 1;
        }
    }
    if (characters > size) std::abort();
    return 0;
}
