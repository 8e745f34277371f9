/*
 * Answers the window manager's questions from the replay manager, but writes window records
 * through the recorder service, which takes the length before the kind and a final 0.
 */
#include "app/adapters/ui/client_replay_window_mgr.h"

#include "replay/replay_recorder.h"

int ClientReplayWindowMgr::State() { return CReplayMgr::Instance().GetState(); }

bool ClientReplayWindowMgr::DisplayFlag(int index) { return CReplayMgr::Instance().Option(index); }

bool ClientReplayWindowMgr::ShowsBasicInfo() { return CReplayMgr::Instance().Option(CReplayMgr::kBasicInfoOption); }

void ClientReplayWindowMgr::WritePacket(const uint8_t* bytes, int length, int kind) {
    shell::Need<IReplayRecorder>().WritePacket(length, bytes, kind, 0);
}
