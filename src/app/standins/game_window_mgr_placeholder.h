#pragma once
// Placeholder for what the window manager asks of the game mode and the
// player's actors until they are built: the minimap zoom is on, no
// companion actor is in the world to command, and the game mode owns no
// window; each of these says once that it is not built. Chat commands
// already go to the current mode as mode message 42, and the player's actor
// drops its kept effect while the interface is hidden and launches it again
// when the interface is back.
#include "shell/stand_in.h"
#include "ui/manager/window_mgr_neighbours.h"

class GameWindowMgrPlaceholder final : public IWindowMgrGameNeighbours, public StandIn {
public:
    GameWindowMgrPlaceholder() : StandIn("the game mode's side of the window manager") {}

    bool IsMinimapZoomOn() override { Reached(); return true; }
    void CommandCompanionAi(Companion) override { Reached(); }
    void TellInterfaceShown(bool shown) override;
    void SendChatCommand(int id, const std::string (&args)[3]) override;
    bool IsModeOwnWindow(UIWindow*) override { Reached(); return false; }
};
