#pragma once
// The small windows that set up chat rooms: the creation window (27) asks
// for a new room's title, type, member limit and password and posts the
// creation request; the change window (30) is the same window filled with
// the current room's settings; the password box (29) asks for a private
// room's password before joining it. They only gather input: the game
// mode builds the requests.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/balloon/chatroom_info.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;
class UIRadioBtn;
class UIStaticText;
class UIWindowMgr;

class UIChatRoomMakeWnd : public UIFrameWnd {
public:
    static constexpr int kCmdOk = 147, kCmdCancel = 148, kCmdClose = 164, kCmdRadio = 178, kCmdLimits = 191,
                         kCmdTypes = 192;
    static constexpr int kMsgChoice = 39, kMsgSettings = 34;
    // The title as the room's sign keeps it; the password as the request's field.
    static constexpr int kTitleBytes = 60, kPasswordBytes = 8;
    static constexpr int kLeastPassword = 4;

    explicit UIChatRoomMakeWnd(UIWindowMgr& mgr, int windowId = 27);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The drop-down's height for a list of that many entries.
    static int DropDownHeight(int entries);

    UIEditCtrl* TitleEdit() const { return m_titleEdit; }
    UIEditCtrl* PasswordEdit() const { return m_passwordEdit; }
    UIRadioBtn* Radio(int index) const { return m_publicRadio[index]; }
    UIStaticText* LimitText() const { return m_limitText; }
    int Limit() const { return m_limit; }
    int RadioIndex() const { return m_radioIndex; }

protected:
    void Close();
    void CheckRadio(int index);
    void ShowLimit(int limit);
    void Submit();
    void OpenDropDown(int kind);
    void TakeChoice(int entry);

    UIWindowMgr& m_mgr;
    int m_windowId;
    int m_requestMessage = 43;
    std::string m_caption;
    UIEditCtrl* m_titleEdit = nullptr;
    UIEditCtrl* m_passwordEdit = nullptr;
    UIRadioBtn* m_publicRadio[2] = {nullptr, nullptr};
    int m_radioIndex = 0;
    UIStaticText* m_limitText = nullptr;
    UIStaticText* m_typeText = nullptr;
    std::vector<std::string> m_limitLabels, m_typeLabels;
    std::vector<int> m_limitValues, m_typeValues;
    int m_limit = 20;
    int m_roomType = 0;
    int m_listKind = 0;
    UIWindow* m_closeButton = nullptr;
};

class UIChatRoomChangeWnd final : public UIChatRoomMakeWnd {
public:
    explicit UIChatRoomChangeWnd(UIWindowMgr& mgr);
    void OnCreate(int cx, int cy) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

class UIPasswordWnd final : public UIFrameWnd {
public:
    static constexpr int kCmdOk = 147, kMsgRoomId = 47;

    explicit UIPasswordWnd(UIWindowMgr& mgr);
    void SetShow(bool show) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl* PasswordEdit() const { return m_passwordEdit; }
    int RoomId() const { return m_roomId; }

private:
    UIWindowMgr& m_mgr;
    UIEditCtrl* m_passwordEdit = nullptr;
    int m_roomId = 0;
};

// Windows 27, 29 and 30.
void RegisterChatRoomMakeWnds(UIWindowMgr& mgr);
void UnregisterChatRoomMakeWnds();
