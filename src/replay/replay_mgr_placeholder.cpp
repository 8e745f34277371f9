#include "replay/replay_mgr_placeholder.h"

CReplayMgr& CReplayMgr::Instance() {
    static CReplayMgr instance;
    return instance;
}

void CReplayMgr::SetState(int state) {
    if (state == 4 || state < 1 || state > 8) state = 1;
    if (state == 5) state = 6;
    m_state = state;
}

void CReplayMgr::RecordEditTexts(UIWindow*) {}

std::vector<uint8_t> CReplayMgr::ReadChunk(int) const { return {}; }
