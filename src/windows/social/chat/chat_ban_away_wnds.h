#pragma once
// Two small windows of the chat: the chat-ban record (window 103), which
// lists the chat bans this computer has given to one account on this
// server and, for the accounts allowed to, asks for a new ban on the
// character the game mode has selected; and the away message (window 116),
// which edits the text that answers whispers while the away mode is on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;
class UIWindowMgr;
struct PROHIBITION_LOG_INFO;

// Which accounts may give bans.
struct ChatBanRights {
    std::function<bool(int32_t)> isYellowAccount;
    std::function<bool(int32_t)> isAdminAccount;
};

namespace chat_ban {

// The records shown for an account: those of this server and of that
// account, in record order.
std::vector<const PROHIBITION_LOG_INFO*> ShownRecords(const std::vector<PROHIBITION_LOG_INFO>& records,
                                                     const std::string& serverName, int32_t accountId);
// The line of one record as drawn.
std::string RecordLine(const PROHIBITION_LOG_INFO& record);

} // namespace chat_ban

class UIProhibitListWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kProhibitListWnd;
    static constexpr int kClose = 164, kCommands = 231;
    static constexpr int kMsgAccount = 34, kMsgChoice = 39;
    static constexpr int kModeMsgTakeBack = 151, kModeMsgGive = 152;
    static constexpr int kLongestBanMinutes = 30000;

    UIProhibitListWnd(UIWindowMgr& mgr, const ChatBanRights& rights);

    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int32_t m_shownAccountId = 0;
    int m_recordCount = 0;

private:
    void OpenCommands();
    void Choose(int choice);

    UIWindowMgr& m_mgr;
    const ChatBanRights& m_rights;
};

class UIAutoMessageWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kAwayMessageWnd;
    static constexpr int kOk = 147;

    explicit UIAutoMessageWnd(UIWindowMgr& mgr);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl* m_messageEdit = nullptr;

private:
    UIWindowMgr& m_mgr;
};

// Registers windows 103 and 116 with the window manager, and takes them off
// again.
void RegisterChatBanAwayWnds(UIWindowMgr& mgr, ChatBanRights rights);
void UnregisterChatBanAwayWnds();
