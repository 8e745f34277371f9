#pragma once
// The reason prompt before leaving the guild (window 75): a caption, one
// line for the reason (at most 39 bytes, so the request's 40-byte field
// keeps its zero), OK and Cancel. The expel prompt derives from it.
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;
class UIStaticText;
class UIWindowMgr;

class UIGuildLeaveReasonDescWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildLeaveReasonWnd;
    static constexpr int kCmdOk = 147, kCmdCancel = 148;
    static constexpr int kMaxReasonBytes = 39;
    static constexpr int kModeLeave = 110;

    explicit UIGuildLeaveReasonDescWnd(UIWindowMgr& manager);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl* m_reasonEdit = nullptr;
    UIStaticText* m_captionLabel = nullptr;

protected:
    void PostModeMsg(int message, intptr_t a, intptr_t b);

    UIWindowMgr& m_mgr;
};
