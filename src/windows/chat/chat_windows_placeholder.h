#pragma once
// Placeholder for the chat window's, the chat room's and the sub-chat
// windows' duties the window manager hands them, until those windows are
// built: there is no input bar to lay out, the chat window is never busy,
// no log is written and no sub-chat window can be made.
#include "ui/manager/window_mgr_neighbours.h"

class ChatWindowsPlaceholder final : public IWindowMgrChatWindows {
public:
    void LayOutInputBar(UIWindow*) override {}
    int ChatWindowState(UIWindow*) override { return 0; }
    void SaveChatLog(UIWindow*) override {}
    void SaveChatRoomLog(UIWindow*) override {}
    UIWindow* NewSubChatWindow(int) override { return nullptr; }
};
