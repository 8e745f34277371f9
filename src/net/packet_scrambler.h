#pragma once
// The sequence that masks the ids of outgoing packets toward a zone server.
// Client and server step it in lock-step from the same start values.
#include <cstdint>
#include <optional>

#include "net/net_config.h"

class CPacketScrambler {
public:
    CPacketScrambler();

    // Mode 0: one step, returns bits 16 to 30 of the new state. Mode 1: loads
    // the start values, returns 0. Any other mode: all words 0 (every later
    // value is 0, ids go out plain), returns 0.
    int Next(int mode);

    // Start values for mode 1 other than the configured ones (a server that
    // speaks with a differently configured client).
    void SetStartValues(const ScramblerStart& start) { m_start = start; }

    static bool CreateInstance();
    static void DestroyInstance();

    uint8_t m_isValid = 0;
    uint32_t m_state = 0;
    uint32_t m_multiplier = 0;
    uint32_t m_addend = 0;

private:
    std::optional<ScramblerStart> m_start;
};

// The client's one scrambler; null when none exists.
extern CPacketScrambler* g_packetScrambler;
