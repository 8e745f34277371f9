#pragma once
// The chat window's duties the window manager hands it: laying out the
// input bar, the window's state, its whisper-name list and its two edit
// controls. The chat logs, the sub-chat and whisper windows are not built:
// each of those says once that it is not, and makes nothing.
#include "ui/manager/window_mgr_neighbours.h"

class UIWindowMgr;

class ChatWindowDuties final : public IWindowMgrChatWindows {
public:
    void LayOutInputBar(UIWindow* chat) override;
    int ChatWindowState(UIWindow* chat) override;
    void SaveChatLog(UIWindow* chat) override;
    void SaveChatRoomLog(UIWindow* room) override;
    UIWindow* NewSubChatWindow(int index) override;
    UIWindow* NewWhisperWindow() override;
    void SetWhisperNames(UIWindow* whisper, const std::string& partner, const std::string& shown,
                         const char* code) override;
    WhisperNameBox* WhisperNames(UIWindow* chat) override;
    // The input bar is part of the chat window itself, not a panel of its
    // own: Escape there is the manager's (it hides the bar).
    UIWindow* ChatInputPanel(UIWindow*) override { return nullptr; }
    UIWindow* MessageLine(UIWindow* chat) override;
    UIWindow* WhisperNameEdit(UIWindow* chat) override;
};

// Registers window 1's class with the window manager's registry.
void RegisterNewChatWnd(UIWindowMgr& mgr);
void UnregisterNewChatWnd();
