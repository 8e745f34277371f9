#pragma once
// The chat window's duties the window manager hands it, while the chat
// window stand-in (window 1) stands in for it: showing the input line gives
// the stand-in's input line the focus (the manager's FocusChatLine), so Enter, typing and Enter send a
// line as with the real window. PLACEHOLDER for the rest, until the chat
// windows are built: the chat window is never busy, no log is written, no
// sub-chat or whisper window can be made, and there is no whisper-name
// history and no input panel (Escape there is the manager's). Each of
// these says once that the chat windows are not built.
#include "shell/stand_in.h"
#include "ui/manager/window_mgr_neighbours.h"

class UIWindowMgr;

class ChatStandInWindows final : public IWindowMgrChatWindows, public StandIn {
public:
    explicit ChatStandInWindows(UIWindowMgr& mgr) : StandIn("the chat windows"), m_mgr(mgr) {}

    void LayOutInputBar(UIWindow* chat) override;
    int ChatWindowState(UIWindow*) override { Reached(); return 0; }
    void SaveChatLog(UIWindow*) override { Reached(); }
    void SaveChatRoomLog(UIWindow*) override { Reached(); }
    UIWindow* NewSubChatWindow(int) override { Reached(); return nullptr; }
    UIWindow* NewWhisperWindow() override { Reached(); return nullptr; }
    void SetWhisperNames(UIWindow*, const std::string&, const std::string&, const char*) override { Reached(); }
    WhisperNameBox* WhisperNames(UIWindow*) override { Reached(); return nullptr; }
    UIWindow* ChatInputPanel(UIWindow*) override { Reached(); return nullptr; }
    // The stand-in's input line is its message line; it has no whisper-name box.
    UIWindow* MessageLine(UIWindow* chat) override;
    UIWindow* WhisperNameEdit(UIWindow*) override { return nullptr; }

private:
    UIWindowMgr& m_mgr;
};
