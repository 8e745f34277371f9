#pragma once
// Placeholder for what the window manager asks of the replay player until
// the player is built: its state from the replay manager, no display
// setting allowed during playback; the two display questions say once that
// the player is not built. Window records go to the recorder.
#include "shell/stand_in.h"
#include "ui/manager/window_mgr_neighbours.h"

class ReplayWindowMgrPlaceholder final : public IWindowMgrReplayNeighbours, public StandIn {
public:
    ReplayWindowMgrPlaceholder() : StandIn("the replay player's side of the window manager") {}

    int State() override;
    bool DisplayFlag(int index) override;
    bool ShowsBasicInfo() override;
    void WritePacket(const uint8_t* bytes, int length, int kind) override;
};
