/*
 * Takes the playback state from the replay manager, answers no to both display questions and hands
 * window records to the recorder.
 */
#include "app/standins/replay_window_mgr_placeholder.h"

#include "replay/replay_mgr_placeholder.h"
#include "replay/replay_recorder.h"

int ReplayWindowMgrPlaceholder::State() { return CReplayMgr::Instance().GetState(); }

bool ReplayWindowMgrPlaceholder::DisplayFlag(int) {
    Reached();
    return false;
}

bool ReplayWindowMgrPlaceholder::ShowsBasicInfo() {
    Reached();
    return false;
}

void ReplayWindowMgrPlaceholder::WritePacket(const uint8_t* bytes, int length, int kind) {
    // The recorder takes the length before the bytes.
    shell::Need<IReplayRecorder>().WritePacket(length, bytes, kind, 0);
}
