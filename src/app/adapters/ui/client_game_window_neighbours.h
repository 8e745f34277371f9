#pragma once
// What the window manager asks of the running game mode: whether the map
// has a minimap (its overview picture is among the resources), the
// homunculus's or mercenary's script told of a hot key, the player's actor
// told that the interface is hidden or back, and chat commands as mode
// message 42. Outside the game mode there is no minimap and no companion.
//
// Which of the game mode's windows hiding the interface spares is not
// built: none is, and the first question says so once.
#include "shell/stand_in.h"
#include "ui/manager/window_mgr_neighbours.h"

class ClientGameWindowNeighbours final : public IWindowMgrGameNeighbours, public StandIn {
public:
    ClientGameWindowNeighbours() : StandIn("the game mode's own windows spared when the interface is hidden") {}

    bool IsMinimapZoomOn() override;
    void CommandCompanionAi(Companion which) override;
    void TellInterfaceShown(bool shown) override;
    void SendChatCommand(int id, const std::string (&args)[3]) override;
    bool IsModeOwnWindow(UIWindow*) override {
        Reached();
        return false;
    }
};
