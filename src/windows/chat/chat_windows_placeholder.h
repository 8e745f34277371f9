#pragma once
// Placeholder for the chat window's, the chat room's and the sub-chat
// windows' duties the window manager hands them, until those windows are
// built: there is no input bar to lay out, the chat window is never busy,
// no log is written, no sub-chat or whisper window can be made, and there is
// no whisper-name history and no input panel (Escape there is the manager's).
#include "ui/manager/window_mgr_neighbours.h"

class ChatWindowsPlaceholder final : public IWindowMgrChatWindows {
public:
    void LayOutInputBar(UIWindow*) override {}
    int ChatWindowState(UIWindow*) override { return 0; }
    void SaveChatLog(UIWindow*) override {}
    void SaveChatRoomLog(UIWindow*) override {}
    UIWindow* NewSubChatWindow(int) override { return nullptr; }
    UIWindow* NewWhisperWindow() override { return nullptr; }
    void SetWhisperNames(UIWindow*, const std::string&, const std::string&, const char*) override {}
    // --- Whisper names and the chat input panel: none without a chat window ---
    WhisperNameBox* WhisperNames(UIWindow*) override { return nullptr; }
    UIWindow* ChatInputPanel(UIWindow*) override { return nullptr; }
    // --- end of whisper names ---
};
