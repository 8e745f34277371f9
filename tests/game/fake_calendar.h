#pragma once
// A calendar the test sets by hand; its local time is UTC.
#include "game/time_scheduler.h"

namespace gametest {

class FakeCalendar final : public game::ICalendar {
public:
    explicit FakeCalendar(int32_t now) : now(now) {}
    int32_t Now() override { return now; }
    std::tm Local(int32_t time) override {
        const std::time_t value = time;
        std::tm out{};
        gmtime_r(&value, &out);
        return out;
    }
    int32_t now;
};

} // namespace gametest
