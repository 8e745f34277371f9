#include "platform/core/log.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

namespace platform {

namespace {
std::atomic<LogTextConverter> g_converter{nullptr};
} // namespace

LogTextConverter SetLogTextConverter(LogTextConverter converter) { return g_converter.exchange(converter); }

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, least = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= extra) return false;
        uint32_t code = c & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            code = code << 6 | (t & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string LogText(std::string_view line) {
    const LogTextConverter converter = g_converter.load();
    if (!converter || IsUtf8(line)) return std::string(line);
    return converter(line);
}

void LogLine(std::string_view line) {
    const std::string text = LogText(line);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace platform
