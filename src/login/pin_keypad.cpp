/*
 * Computes the keypad's digit order, finds the slot of a digit and lays out the PIN packets,
 * keeping no state between calls.
 */
#include "login/pin_keypad.h"

#include <cstring>
#include <utility>

namespace login {

DigitOrder ShuffleOrder(uint32_t seed, PinKeypadGenerator generator) {
    DigitOrder order{};
    for (uint8_t i = 0; i < order.size(); ++i) order[i] = i;
    CSecondPwdRandom random(seed, generator);
    // If Next() gives 7 at k = 2, then 7 mod 3 is 1 and entries 2 and 1 change places.
    for (uint32_t k = 1; k < order.size(); ++k) std::swap(order[k], order[random.Next() % (k + 1)]);
    return order;
}

int FindSlot(const DigitOrder& order, int digit) {
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == digit) return int(i);
    return -1;
}

int BuildPinPacket(uint16_t id, uint32_t accountId, const char* first, const char* second, PinPacket& out) {
    out.fill(0);
    // Low byte first: 0x8b8 is stored as b8 08.
    out[0] = uint8_t(id), out[1] = uint8_t(id >> 8);
    for (int i = 0; i < 4; ++i) out[size_t(2 + i)] = uint8_t(accountId >> (8 * i));
    std::memcpy(out.data() + 6, first, kPinRowBytes);
    if (!second) return 10;
    std::memcpy(out.data() + 10, second, kPinRowBytes);
    return 14;
}

} // namespace login
