#pragma once
// The chat window's duties the window manager hands it, while the chat
// window stand-in (window 1) stands in for it: showing the input line gives
// the stand-in's input line the focus, so Enter, typing and Enter send a
// line as with the real window. PLACEHOLDER for the rest, until the chat
// windows are built: the chat window is never busy, no log is written, no
// sub-chat or whisper window can be made, and there is no whisper-name
// history and no input panel (Escape there is the manager's).
#include "ui/manager/window_mgr_neighbours.h"

class UIWindowMgr;

class ChatStandInWindows final : public IWindowMgrChatWindows {
public:
    explicit ChatStandInWindows(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void LayOutInputBar(UIWindow* chat) override;
    int ChatWindowState(UIWindow*) override { return 0; }
    void SaveChatLog(UIWindow*) override {}
    void SaveChatRoomLog(UIWindow*) override {}
    UIWindow* NewSubChatWindow(int) override { return nullptr; }
    UIWindow* NewWhisperWindow() override { return nullptr; }
    void SetWhisperNames(UIWindow*, const std::string&, const std::string&, const char*) override {}
    WhisperNameBox* WhisperNames(UIWindow*) override { return nullptr; }
    UIWindow* ChatInputPanel(UIWindow*) override { return nullptr; }

private:
    UIWindowMgr& m_mgr;
};
