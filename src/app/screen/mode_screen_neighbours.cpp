/*
 * Gives the modes their installed neighbours, or null with one notice on stderr, and a local clock
 * built on the C library. Callers must check for null.
 */
#include "shell/mode_screen_neighbours.h"

#include <cstdio>
#include <ctime>

namespace {

class SystemLocalTime final : public ILocalClock {
public:
    LocalTime Now() override {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
        return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
    }
};

} // namespace

const ModeScreenNeighbours* GetModeScreenNeighbours() {
    if (shell::Has<ModeScreenNeighbours>()) return &shell::Need<ModeScreenNeighbours>();
    static bool s_said = false;
    if (!s_said) {
        s_said = true;
        std::fprintf(stderr, "quorvane: the modes' screen neighbours are not installed; the cursor, fades, "
                             "tooltip and screenshots are skipped\n");
    }
    return nullptr;
}

ILocalClock& SystemLocalClock() {
    static SystemLocalTime clock;
    return clock;
}
