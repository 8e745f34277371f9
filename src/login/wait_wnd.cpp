/*
 * Shows a text over a message box picture with one Cancel button while the login mode waits.
 * OnCreate builds the button and the text viewer, and SetMessage later swaps the viewer's text.
 * Pressing Cancel only sends a message to the current mode, so closing the window is left to
 * others.
 */
#include "login/wait_wnd.h"

#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kCancelTop = 50, kCancelRise = 5;
constexpr int kViewerLeft = 10, kViewerTop = 22, kViewerSideMargins = 20, kViewerHeightLeft = 55;
constexpr int kViewerChipColumn = 2, kViewerChipRow = 2;
constexpr const char* kPicture = QV_UI_FOLDER "win_msgbox.bmp";

} // namespace

void UIWaitWnd::OnCreate(int cx, int cy) {
    UIFrameWnd::OnCreate(cx, cy);
    m_cancelButton = AddPictureButton(*this, "btn_cancel", UIWindowMgr::kAnswerCancel, 0, kCancelTop);
    // The button's width is known only once it exists, so it is made at x 0 and then centred: 280
    // wide with a 42 wide button gives x 119.
    m_cancelButton->Move((cx - m_cancelButton->m_w) / 2, kCancelTop);
    m_cancelButton->SetToolTip("");

    m_textViewer = new UITextViewer;
    m_textViewer->CreateAt(kViewerLeft, kViewerTop, cx - kViewerSideMargins, cy - kViewerHeightLeft, 0);
    uint8_t red = 0, green = 0, blue = 0;
    GetSkinMgr().GetColorChip(kViewerChipColumn, kViewerChipRow, red, green, blue);
    // Packs the skin's chip colour as opaque alpha, then blue, green and red in the lowest byte.
    m_textViewer->m_bgColor = 0xFF000000u + blue * 65536u + green * 256u + red;
    m_textViewer->Invalidate();
    AddChild(m_textViewer);
    m_textViewer->SendMsg(nullptr, kMsgAddText, reinterpret_cast<intptr_t>(MsgStr(kFirstText)), kTextColour);
}

void UIWaitWnd::OnDraw() {
    IWindowServices* services = GetWindowServices();
    CBitmapRes* picture = services ? services->GetUIBitmap(kPicture) : nullptr;
    // Without window services or the picture, a plain body box is drawn instead.
    if (picture) DrawBitmap(0, 0, picture, true);
    else DrawBodyBox(0);
}

intptr_t UIWaitWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgCommand && a == UIWindowMgr::kAnswerCancel) {
        if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(kModeMsgGiveUp, 0, 0);
    } else if (message == kMsgCentreCancel && m_cancelButton) {
        m_cancelButton->Move((m_w - m_cancelButton->m_w) / 2, m_h - m_cancelButton->m_h - kCancelRise);
    }
    return 0;
}

void UIWaitWnd::SetMessage(const char* text) {
    // The viewer exists only after OnCreate; an earlier call is dropped.
    if (!m_textViewer) return;
    m_textViewer->ResetContent();
    m_textViewer->SendMsg(nullptr, kMsgAddText, reinterpret_cast<intptr_t>(text), kTextColour);
}
