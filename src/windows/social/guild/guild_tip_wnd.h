#pragma once
// The guild tips (window 214): every line of the tips of "GuildTip.txt" in
// a text viewer, and a close button.
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UITextViewer;
class UIWindowMgr;

class UIGuildTipWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildTipWnd;
    static constexpr int kCmdClose = 164;
    // The viewer's width code for a tip line.
    static constexpr int kLineWidth = 50;

    explicit UIGuildTipWnd(UIWindowMgr& manager);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // Only the close button's command: every other message is ignored.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UITextViewer* m_textViewer = nullptr;

private:
    UIWindowMgr& m_mgr;
};
