#pragma once
// What the window manager asks of the replay player: its state, which
// windows the replay's option bytes let a viewer see, and the window
// records, which go to the recorder.
#include "ui/manager/window_mgr_neighbours.h"

class ClientReplayWindowMgr final : public IWindowMgrReplayNeighbours {
public:
    int State() override;
    bool DisplayFlag(int index) override;
    bool ShowsBasicInfo() override;
    void WritePacket(const uint8_t* bytes, int length, int kind) override;
};
