#pragma once
// The guild helper (window 212), which the guild key opens for a player
// without a guild: a short text and three buttons (tips, found a guild,
// OK). The name window of founding hangs at its right edge and moves with
// it; while the helper is dragged the name window shows half transparent.
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UIWindowMgr;

class UIGuildHelperWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildHelperWnd;
    static constexpr int kMsgLayout = 34, kMsgLayoutTaken = 23;
    static constexpr int kCmdOk = 147, kCmdTips = 306, kCmdFound = 411;
    static constexpr int kAttachGap = 2;
    static constexpr uint32_t kDraggedAlpha = 128, kShownAlpha = 255;

    explicit UIGuildHelperWnd(UIWindowMgr& manager);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void SaveLayout() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    GUILDHELPERWNDINFO* m_layout = nullptr;

protected:
    UIWindowMgr& m_mgr;

private:
    // The name window (213) at the helper's right edge + 2.
    void PlaceNameWindow();
    void ToggleNameWindow();
};
