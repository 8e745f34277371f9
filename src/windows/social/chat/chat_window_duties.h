#pragma once
// The chat window's duties the window manager hands it: laying out the
// input bar, the window's state, its logs, the separate chat and whisper
// windows, its whisper-name list and its two edit controls. The chat room's
// log is saved by the room window's class, which hands its saver in.
#include <functional>

#include "ui/manager/window_mgr_neighbours.h"

class UIWindowMgr;

class ChatWindowDuties final : public IWindowMgrChatWindows {
public:
    // The manager the separate chat windows it makes belong to.
    explicit ChatWindowDuties(UIWindowMgr* mgr = nullptr) : m_mgr(mgr) {}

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

private:
    UIWindowMgr* m_mgr;
};

// Registers window 1's class, and those of the separate chat windows (130,
// 131), the message filter (132) and the mini strip (133), with the window
// manager's registry.

void RegisterNewChatWnd(UIWindowMgr& mgr);
// What saves the log of the room window it is given (none: nothing saved).
void SetChatRoomLogSaver(std::function<void(UIWindow*)> saver);
void UnregisterNewChatWnd();
