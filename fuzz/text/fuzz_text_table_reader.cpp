// Cuts arbitrary bytes as a text table in each mode and reads every token.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/formats/text_table_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int mode = 0; mode <= 2; ++mode) {
        CTextTableReader reader;
        std::vector<char*> tokens;
        reader.LoadFromMemory(tokens, data, size, mode);
        size_t total = 0;
        for (const char* token : tokens) {
            if (token != nullptr) total += std::strlen(token);
        }
        // Tokens never hold more bytes than the input.
        if (total > size) __builtin_trap();
    }
    return 0;
}
