/*
 * Shows the text of message 0 in a label over the box picture and passes a press of OK or Cancel
 * on to the current mode through the window services.
 */
#include "windows/hud/notice_confirm_wnd.h"

#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kOk = 147, kCancel = 148, kModeQuit = 2;

} // namespace

void UINoticeConfirmWnd::OnCreate(int cx, int cy) {
    AddPictureButton(*this, "btn_ok", kOk, 189, 96);
    AddPictureButton(*this, "btn_cancel", kCancel, 234, 96);
    m_defaultId = kOk;
    auto* text = new UIStaticText;
    // The label keeps 10 pixels free on both sides and ends above the buttons: in a 280 x 120 box
    // it is 260 x 65, from y 22 to y 87.
    text->Create(cx - 20, cy - 55);
    text->Move(10, 22);
    text->SetText(MsgStr(0));
    AddChild(text);
}

void UINoticeConfirmWnd::OnDraw() {
    if (CBitmapRes* picture = UIPicture(QV_UI_FOLDER "win_msgbox.bmp")) DrawBitmap(0, 0, picture, false);
}

intptr_t UINoticeConfirmWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
    IWindowServices* services = GetWindowServices();
    // The value is only stored here and goes out when OK is pressed, so it has to arrive before
    // that.
    if (message == kMsgSetOkMessage) {
        m_okMessage = int(a);
        return 0;
    }
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // Without window services a press does nothing, but the command still counts as handled.
    if (a == kOk && services) services->SendModeMsg(m_okMessage, 0, 0);
    if (a == kCancel && services) services->SendModeMsg(kModeQuit, 0, 0);
    return 0;
}

void RegisterNoticeConfirmWindow() {
    RegisterWindowConstructor(UINoticeConfirmWnd::kWindowId, [](int) -> UIWindow* { return new UINoticeConfirmWnd; });
}
