#pragma once
// The texts of the account's billing and play-time notices, built from the
// packet's values, the service type and the calendar; empty when the
// notice shows nothing.
#include <cstdint>
#include <string>

#include "game/time_scheduler.h"

namespace game {


// 0x01C1: kind, end time (seconds since 1970) and seconds left. Service
// type 3 uses messages 1124 and 1125 (`msg1124`, `msg1125`, as formats).
std::string BillingNoticeText(int serviceType, int32_t kind, int32_t endTime, int32_t seconds, ICalendar& calendar,
                              const std::string& msg1124, const std::string& msg1125);
// 0x01C2: the kind and seconds of the play time left.
std::string PlayTimeLeftText(int serviceType, int32_t kind, int32_t seconds);
// The user-count band of a count taken as 16-bit: message 825 up to 1000,
// 826 up to 3000, 827 up to 6000, 828 up to 10000, 829 above.
int UserCountBandMsg(uint32_t count);

} // namespace game
