#pragma once
// The friend option window (window 68): three check boxes for incoming
// whispers (a whisper window for strangers, one for friends, the sound when
// one opens). A box takes effect as it is clicked; the window manager reads
// the options when a whisper arrives. The messenger docks it at its right.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UICheckBox;
class UIWindowMgr;
struct LayoutRect;

class UIFriendOptionWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kFriendOptionWnd;
    static constexpr int kMsgLayout = 34, kClose = 164, kCheck = 176;

    explicit UIFriendOptionWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // 0 strangers' whispers, 1 friends', 2 the sound.
    UICheckBox* Check(int k) const { return m_checks[k]; }

private:
    UIWindowMgr& m_mgr;
    LayoutRect* m_layoutRecord = nullptr;
    UICheckBox* m_checks[3] = {};
};

void RegisterFriendOptionWnd(UIWindowMgr& mgr);
void UnregisterFriendOptionWnd();
