#pragma once
// Money a packet carries, worked in 64 bits and clamped to what the client
// keeps: 0 .. the 32-bit maximum, or the 64-bit one when wide. The first
// value clamped in a mode's stay is logged.
#include <cstdint>
#include <limits>
#include <string>

#include "game/packet_context.h"
#include "net/net_alerts.h"

namespace game {

inline int64_t ClampMoney(ModePacketState& state, int64_t value, const char* what, bool wide = false) {
    const int64_t max = wide ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int32_t>::max();
    const int64_t clamped = value < 0 ? 0 : value > max ? max : value;
    if (clamped != value && !state.m_clampedMoneyLogged) {
        state.m_clampedMoneyLogged = true;
        NetLog(std::string("money out of range, clamped: ") + what + " " + std::to_string(value));
    }
    return clamped;
}

} // namespace game
