#pragma once
// The PIN keypad's arithmetic: the generator both sides lay the keypad out
// with, the digit order of a seed, the shuffle of the buttons' places, and
// the PIN packets (which carry slot indices, never digits).
#include <array>
#include <cstdint>

#include "net/net_config.h"

namespace login {

class CSecondPwdRandom {
public:
    explicit CSecondPwdRandom(uint32_t seed, PinKeypadGenerator generator = GetNetConfig().pinKeypad)
        : m_state(seed), m_multiplier(generator.multiplier), m_addend(generator.addend) {}
    virtual ~CSecondPwdRandom() = default;
    // state = state * multiplier + addend (modulo 2^32); the new state.
    uint32_t Next() {
        m_state = m_state * m_multiplier + m_addend;
        return m_state;
    }

private:
    uint32_t m_state;
    uint32_t m_multiplier;
    uint32_t m_addend;
};

using DigitOrder = std::array<uint8_t, 10>;

// 0..9 shuffled by the generator seeded with `seed`: for k = 1..9 the entry
// k changes places with entry Next() mod (k + 1).
DigitOrder ShuffleOrder(uint32_t seed, PinKeypadGenerator generator = GetNetConfig().pinKeypad);
// The top-left corners of the keypad's slots in the window.
inline constexpr std::array<int, 10> kKeypadSlotX{219, 279, 339, 219, 279, 339, 219, 279, 339, 219};
inline constexpr std::array<int, 10> kKeypadSlotY{78, 78, 78, 138, 138, 138, 198, 198, 198, 258};

// The slot showing `digit`, -1 when none does.
int FindSlot(const DigitOrder& order, int digit);

// The PIN packets: id, the second-password account id, then the rows'
// first four characters.
inline constexpr uint16_t kPinLogin = 0x8b8, kPinChange = 0x8be, kPinSetUp = 0x8ba;
inline constexpr int kPinRowBytes = 4;
using PinPacket = std::array<uint8_t, 14>;
// The packet in `out`; answers its length (10, or 14 for the change).
int BuildPinPacket(uint16_t id, uint32_t accountId, const char* first, const char* second, PinPacket& out);

} // namespace login
