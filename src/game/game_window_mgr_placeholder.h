#pragma once
// Placeholder for what the window manager asks of the game mode and the
// player's actors until they are built: the minimap zoom is off, no
// companion actor is in the world to command, the player's actor is not
// told about the hidden interface, and the game mode owns no window. Chat
// commands already go to the current mode as mode message 42.
#include "ui/manager/window_mgr_neighbours.h"

class GameWindowMgrPlaceholder final : public IWindowMgrGameNeighbours {
public:
    bool IsMinimapZoomOn() override { return false; }
    void CommandCompanionAi(Companion) override {}
    void TellInterfaceShown(bool) override {}
    void SendChatCommand(int id, const std::string (&args)[3]) override;
    bool IsModeOwnWindow(UIWindow*) override { return false; }
};
