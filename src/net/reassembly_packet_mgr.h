#pragma once
// The global manager that owns the packet-id scrambler's lifetime; the first
// manager start-up creates and the last one it destroys.
#include <cstdint>

class CReassemblyPacketMgr {
public:
    CReassemblyPacketMgr();

    static bool CreateInstance();
    static void DestroyInstance();
    static CReassemblyPacketMgr* GetInstance();

    uint8_t m_isValid = 0;
};
