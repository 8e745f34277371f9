#include "platform/core/log.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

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

namespace {

// Writes one line, or the count of a line held back.
void Write(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void WriteHidden(const std::string& text, uint64_t hidden) {
    if (hidden > 0)
        Write(text + " (" + std::to_string(hidden) + (hidden == 1 ? " more time)" : " more times)"));
}

// The lines written lately. A line that comes again within kRepeatWindow of
// its last coming is counted instead of written; the count is written when
// the line comes again after a pause, when the line leaves the list, and at
// the end of the program (and FlushLogRepeats forgets them all). Bounded: a
// few dozen lines.
class RecentLines {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kRepeatWindow = std::chrono::seconds(5);
    static constexpr size_t kKept = 32;

    void Log(std::string text, Clock::time_point now) {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_lines.size(); ++i) {
            Seen& seen = m_lines[i];
            if (seen.text != text) continue;
            if (now - seen.last <= kRepeatWindow) {
                ++seen.hidden;
                seen.last = now;
                return;
            }
            WriteHidden(seen.text, seen.hidden);
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        if (m_lines.size() == kKept) {
            // The one that came longest ago gives way.
            size_t oldest = 0;
            for (size_t i = 1; i < m_lines.size(); ++i)
                if (m_lines[i].last < m_lines[oldest].last) oldest = i;
            WriteHidden(m_lines[oldest].text, m_lines[oldest].hidden);
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(oldest));
        }
        Write(text);
        m_lines.push_back({std::move(text), now, 0});
    }

    void Flush() {
        std::lock_guard lock(m_mutex);
        for (const Seen& seen : m_lines) WriteHidden(seen.text, seen.hidden);
        m_lines.clear();
    }

private:
    struct Seen {
        std::string text;
        Clock::time_point last;
        uint64_t hidden;
    };
    std::mutex m_mutex;
    std::vector<Seen> m_lines;
};

// Never destroyed, so a line logged by another object's destructor at the
// end still finds it; the counts are written when the program exits.
RecentLines& Recent() {
    static RecentLines* const recent = [] {
        auto* lines = new RecentLines;
        std::atexit(&FlushLogRepeats);
        return lines;
    }();
    return *recent;
}

} // namespace

void LogLine(std::string_view line) {
    // A text that ends its own line (many error texts do) gets no blank one.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    Recent().Log(LogText(line), RecentLines::Clock::now());
}

void FlushLogRepeats() { Recent().Flush(); }

} // namespace platform
