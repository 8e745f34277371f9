// The canned-line reader over arbitrary files: any line number of any file
// reads within the file, and deciphering keeps the line's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/canned_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int n = data[0];
    const std::vector<uint8_t> file(data + 1, data + size);
    const std::string line = game::CannedLine(file, n);
    if (line.size() > file.size()) std::abort();
    if (game::DecipherCannedLine(line).size() != line.size()) std::abort();
    for (const char c : line)
        if (c == '\r' || c == '\n' || c == '\t') std::abort();
    return 0;
}
