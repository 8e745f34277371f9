/*
 * Builds named compile-time tests for single bits of a state word. Two macros wrap the shared
 * helpers, one testing a bit and one comparing two words, and are undefined after use so they do
 * not reach including files. Bits 3, 7 to 10, 17 and 29 to 31 get no named test.
 */
#pragma once
// Tests over an actor's 32-bit effect-state word (the player's copy is
// CSession::m_effectState). Bit n means the value 1 << n. Each answers in
// the low byte of an int.
#include <cstdint>

namespace effect_state {

// `bit` must be 0 to 31; a larger shift is undefined.
constexpr int IsBit(uint32_t word, int bit) { return (word >> bit) & 1u; }
// Exclusive-or keeps the bits that differ: 0x40 against 0x44 leaves 0x04, so bit 2 answers 1 and
// bit 6 answers 0. Switching on and switching off both count as a change.
constexpr int BitChanged(uint32_t before, uint32_t after, int bit)
{
    return ((before ^ after) >> bit) & 1u;
}

}  // namespace effect_state

// `n` is pasted into the function name, so it must be a plain number.
#define QV_EFFECT_STATE_BIT(n)                                                              \
    constexpr int IsEffectStateBit##n(uint32_t word) { return effect_state::IsBit(word, n); }
#define QV_EFFECT_STATE_CHANGED(n)                                                          \
    constexpr int EffectStateBitChanged##n(uint32_t before, uint32_t after)                 \
    {                                                                                       \
        return effect_state::BitChanged(before, after, n);                                  \
    }

QV_EFFECT_STATE_BIT(0)
QV_EFFECT_STATE_BIT(1)
QV_EFFECT_STATE_BIT(2)
QV_EFFECT_STATE_BIT(4)
QV_EFFECT_STATE_BIT(5)
QV_EFFECT_STATE_BIT(6)
QV_EFFECT_STATE_BIT(11)
QV_EFFECT_STATE_BIT(12)
QV_EFFECT_STATE_BIT(13)
QV_EFFECT_STATE_BIT(14)
QV_EFFECT_STATE_BIT(15)
QV_EFFECT_STATE_BIT(16)
QV_EFFECT_STATE_BIT(18)
QV_EFFECT_STATE_BIT(19)
QV_EFFECT_STATE_BIT(20)
QV_EFFECT_STATE_BIT(21)
QV_EFFECT_STATE_BIT(22)
QV_EFFECT_STATE_BIT(23)
QV_EFFECT_STATE_BIT(24)
QV_EFFECT_STATE_BIT(25)
QV_EFFECT_STATE_BIT(26)
QV_EFFECT_STATE_BIT(27)
QV_EFFECT_STATE_BIT(28)

QV_EFFECT_STATE_CHANGED(0)
QV_EFFECT_STATE_CHANGED(1)
QV_EFFECT_STATE_CHANGED(2)
QV_EFFECT_STATE_CHANGED(4)
QV_EFFECT_STATE_CHANGED(5)
QV_EFFECT_STATE_CHANGED(6)
QV_EFFECT_STATE_CHANGED(13)
QV_EFFECT_STATE_CHANGED(15)
QV_EFFECT_STATE_CHANGED(19)
QV_EFFECT_STATE_CHANGED(20)
QV_EFFECT_STATE_CHANGED(21)
QV_EFFECT_STATE_CHANGED(22)
QV_EFFECT_STATE_CHANGED(23)
QV_EFFECT_STATE_CHANGED(24)
QV_EFFECT_STATE_CHANGED(25)
QV_EFFECT_STATE_CHANGED(26)

#undef QV_EFFECT_STATE_BIT
#undef QV_EFFECT_STATE_CHANGED

inline void SetEffectStateBit6(uint32_t& word) { word |= 0x40u; }
// Only bit 6 is cleared: 0x41 becomes 0x01.
inline void ClearEffectStateBit6(uint32_t& word) { word &= ~0x40u; }
constexpr int IsZeroWord(uint32_t word) { return word == 0; }
