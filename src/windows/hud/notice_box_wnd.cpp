/*
 * Lays out the two buttons and the text viewer, and turns the buttons' commands into mode
 * messages. What OK sends can be replaced through kMsgSetOkMessage at any time before the press.
 * Neither button closes the box here; that is left to whoever receives the mode message.
 */
#include "windows/hud/notice_box_wnd.h"

#include "game/mode_messages.h"
#include "text/msg_str.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kOk = 147, kCancel = 148;
// The viewer's place and the room it leaves for the buttons below it.
constexpr int kViewerX = 10, kViewerY = 22, kViewerSideRoom = 20, kViewerBottomRoom = 55;
constexpr int kTextWidthCode = 38;
constexpr int kChipColumn = 2, kChipRow = 2;

} // namespace

void UINoticeConfirmWnd::OnCreate(int cx, int cy) {
    AddPictureButton(*this, "btn_ok", kOk, 189, 96);
    AddPictureButton(*this, "btn_cancel", kCancel, 234, 96);
    m_defaultId = kOk;
    m_textViewer = new UITextViewer;
    // For the 280 x 120 box this gives a viewer of 260 x 65 that ends at y 87, above the buttons
    // at y 96.
    m_textViewer->Create(cx - kViewerSideRoom, cy - kViewerBottomRoom);
    m_textViewer->Move(kViewerX, kViewerY);
    uint8_t red = 0, green = 0, blue = 0;
    GetSkinMgr().GetColorChip(kChipColumn, kChipRow, red, green, blue);
    // The skin's colour is packed with blue above green above red under a full top byte: red 1,
    // green 2, blue 3 gives 0xFF030201.
    m_textViewer->m_bgColor = 0xFF000000u | uint32_t(blue) << 16 | uint32_t(green) << 8 | red;
    AddChild(m_textViewer);
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(MsgStr(0)), kTextWidthCode);
}

void UINoticeConfirmWnd::OnDraw() {
    if (CBitmapRes* picture = UIPicture(QV_UI_FOLDER "win_msgbox.bmp")) DrawBitmap(0, 0, picture, false);
}

intptr_t UINoticeConfirmWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
    IWindowServices* services = GetWindowServices();
    if (message == kMsgSetOkMessage) {
        m_okMessage = int(a);
        return 0;
    }
    // Commands end in this method, even those with an unknown id; other messages go on to the
    // frame window.
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a == kOk && services) services->SendModeMsg(m_okMessage, 0, 0);
    if (a == kCancel && services) services->SendModeMsg(mode_msg::kQuit, 0, 0);
    return 0;
}

void RegisterNoticeConfirmWindow() {
    RegisterWindowConstructor(UINoticeConfirmWnd::kWindowId, [](int) -> UIWindow* { return new UINoticeConfirmWnd; });
}
