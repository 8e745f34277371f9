#pragma once
// The party's three options, in one class shown in three layouts: the
// options of the party the player is in (window 53 in a party, 245 high),
// the options of a party about to be formed (window 53 without a party, 180
// high) and the forming of a party under a typed name (window 207, 220
// high). The invitation window (208) asks for the name of a character to
// invite. None of them sends a packet: every request is a mode message.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl2;
class UIRadioBtn;
class UIWindowMgr;
struct LayoutRect;

class UIPartySettingWnd : public UIFrameWnd {
public:
    static constexpr int kSettingId = window_ids::kPartySettingWnd, kNamingId = window_ids::kPartyNameWnd;
    static constexpr int kMsgLayout = 34, kMsgOptionsChanged = 60, kMsgSetState = 13;
    static constexpr int kOk = 147, kCancel = 148, kClose = 164, kRadio = 178;
    // The layouts, each also the vertical offset of the option-2 and -3 groups.
    static constexpr int kPartyLayout = 70, kFormingLayout = 5, kNamingLayout = 50;
    static constexpr int kPartyHeight = 245, kFormingHeight = 180, kNamingHeight = 220;
    // Mode messages.
    static constexpr int kModeName = 282, kModeForm = 169, kModeChange = 260, kModeInvite = 59;

    explicit UIPartySettingWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}
    ~UIPartySettingWnd() override = default;

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int Layout() const { return m_layoutOffset; }
    int Option(int k) const { return k == 0 ? m_option1 : k == 1 ? m_option2 : m_option3; }
    UIRadioBtn* Radio(int option, int index) const { return m_radios[option][index]; }
    UIEditCtrl2* NameEdit() const { return m_partyNameEdit; }

protected:
    // The OK and Cancel picture buttons at the bottom right.
    void AddOkCancel(int cx, int cy);
    UIWindowMgr& m_mgr;

private:
    void Apply();
    void SelectRadio(UIWindow* sender);
    void Refresh();
    void TakeLayout(LayoutRect* record);

    UIRadioBtn* m_radios[3][2] = {};
    int m_option1 = 0, m_option2 = 0, m_option3 = 0;
    LayoutRect* m_layoutRecord = nullptr;
    UIEditCtrl2* m_partyNameEdit = nullptr;
    int m_layoutOffset = 0;
};

class UIPartyInvitationToWnd final : public UIPartySettingWnd {
public:
    static constexpr int kWindowId = window_ids::kPartyInviteToWnd;

    explicit UIPartyInvitationToWnd(UIWindowMgr& mgr) : UIPartySettingWnd(mgr) {}
    ~UIPartyInvitationToWnd() override = default;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl2* InviteEdit() const { return m_inviteNameEdit; }

private:
    UIEditCtrl2* m_inviteNameEdit = nullptr;
};

void RegisterPartySettingWindows(UIWindowMgr& mgr);
void UnregisterPartySettingWindows();
