/*
 * Keeps one process-wide pointer to the neighbours, without owning them, and supplies a clock that
 * reads the machine's local time.
 */
#include "shell/mode_screen_neighbours.h"

#include <ctime>

namespace {

const ModeScreenNeighbours* g_neighbours = nullptr;

class SystemLocalTime final : public ILocalClock {
public:
    LocalTime Now() override {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
        return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
    }
};

} // namespace

void SetModeScreenNeighbours(const ModeScreenNeighbours* neighbours) { g_neighbours = neighbours; }
const ModeScreenNeighbours* GetModeScreenNeighbours() { return g_neighbours; }

ILocalClock& SystemLocalClock() {
    static SystemLocalTime clock;
    return clock;
}
