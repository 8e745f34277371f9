/*
 * Holds the one process-wide manager and ties the packet scrambler to it: the constructor creates
 * the scrambler, and CreateInstance publishes the manager only if that worked.
 */
#include "net/reassembly_packet_mgr.h"

#include <new>

#include "net/packet_scrambler.h"

namespace {
CReassemblyPacketMgr* g_reassemblyPacketMgr = nullptr;
}

CReassemblyPacketMgr::CReassemblyPacketMgr() {
    m_isValid = CPacketScrambler::CreateInstance() ? 1 : 0;
}

bool CReassemblyPacketMgr::CreateInstance() {
    // A second call returns false and leaves the existing manager in place.
    if (g_reassemblyPacketMgr != nullptr) return false;
    auto* mgr = new (std::nothrow) CReassemblyPacketMgr();
    if (mgr == nullptr) return false;
    if (!mgr->m_isValid) {
        // The manager has no destructor that would do this.
        CPacketScrambler::DestroyInstance();
        delete mgr;
        return false;
    }
    g_reassemblyPacketMgr = mgr;
    return true;
}

void CReassemblyPacketMgr::DestroyInstance() {
    if (g_reassemblyPacketMgr == nullptr) return;
    CPacketScrambler::DestroyInstance();
    delete g_reassemblyPacketMgr;
    g_reassemblyPacketMgr = nullptr;
}

CReassemblyPacketMgr* CReassemblyPacketMgr::GetInstance() { return g_reassemblyPacketMgr; }
