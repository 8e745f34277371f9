/*
 * Steps a linear congruential sequence whose output masks packet ids. A new object has all words
 * 0, so Next(0) yields 0 until Next(1) loads the start values.
 */
#include "net/packet_scrambler.h"

#include <new>

CPacketScrambler* g_packetScrambler = nullptr;

CPacketScrambler::CPacketScrambler() : m_isValid(1) {}

int CPacketScrambler::Next(int mode) {
    if (mode == 0) {
        // Unsigned arithmetic wraps modulo 2^32. State 1, multiplier 3 and addend 0x10000 give
        // 0x10003, which returns 1.
        m_state = m_state * m_multiplier + m_addend;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }
    if (mode == 1) {
        const ScramblerStart s = m_start ? *m_start : GetNetConfig().scrambler;
        m_state = s.state;
        m_multiplier = s.multiplier;
        m_addend = s.addend;
        return 0;
    }
    m_state = 0;
    m_multiplier = 0;
    m_addend = 0;
    return 0;
}

bool CPacketScrambler::CreateInstance() {
    // An existing instance is kept, with its place in the sequence.
    if (g_packetScrambler != nullptr) return false;
    auto* s = new (std::nothrow) CPacketScrambler();
    if (s == nullptr) return false;
    if (!s->m_isValid) {
        delete s;
        return false;
    }
    g_packetScrambler = s;
    return true;
}

void CPacketScrambler::DestroyInstance() {
    delete g_packetScrambler;
    g_packetScrambler = nullptr;
}
