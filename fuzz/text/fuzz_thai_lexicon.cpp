// Reads arbitrary bytes as a Thai word-break lexicon.
#include <cstddef>
#include <cstdint>

#include "text/thai_lexicon.h"

// Loads the input into a fresh lexicon: success must keep header plus body within the input size,
// and failure must leave it unloaded and empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CThaiLexicon lexicon;
    const bool loaded = lexicon.LoadFromMemory(data, size);
    if (loaded && lexicon.Body().size() + CThaiLexicon::kHeaderSize > size) __builtin_trap();
    if (!loaded && (lexicon.IsLoaded() || !lexicon.Body().empty())) __builtin_trap();
    return 0;
}
