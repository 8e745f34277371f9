// Loads arbitrary bytes as a word file, then tests and masks the same bytes
// as a text; also cuts them as a tip file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/language_globals.h"
#include "text/tip_list.h"
#include "text/word_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    for (int codePage : {949, 1252}) {
        g_codePage = codePage;
        CBadWordFilter filter;
        filter.LoadFromMemory(data, size);
        for (const char* word : filter.GetWords()) {
            if (*word == '\0' || *word == ' ' || *word == '\t') __builtin_trap();
        }
        const std::string text(bytes, size);
        const bool clean = filter.IsClean(text.c_str());
        std::string masked = text;
        filter.MaskBadWords(masked);
        // Masking never lengthens a text and leaves a clean one's bytes alone
        // but for the case.
        if (masked.size() > std::strlen(text.c_str())) __builtin_trap();
        if (clean && masked.find('*') != std::string(text.c_str()).find('*')) __builtin_trap();
    }
    const std::vector<Tip> tips = ParseTipText(bytes, size);
    size_t lines = 0;
    for (const Tip& tip : tips) lines += tip.size();
    if (lines > size) __builtin_trap();
    return 0;
}
