/*
 * Turns mouse input into the up, hover and pressed states and into a command on release. A press
 * takes the mouse capture, and a release counts only while the button still holds it, so a click
 * has to begin and end on the same button. The handlers change the state and invalidate; OnDraw
 * then picks the picture from that state. The bitmap button keeps this input handling and replaces
 * the drawing.
 */
#include "login/login_messages.h"
#include "ui/controls/ui_button.h"
#include "ui/window/ui_folder.h"

#include <algorithm>

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_pictures.h"
#include "ui/window/window_services.h"

namespace {

// "유저인터페이스\" in the client code page.
constexpr const char* kSmallButtonPictures[] = {
    QV_UI_FOLDER "sml_button_up.bmp",
    QV_UI_FOLDER "sml_button_act.bmp",
    QV_UI_FOLDER "sml_button_down.bmp",
};

constexpr uint32_t kBlack = 0xFF000000;

IWindowServices* Services() { return GetWindowServices(); }

bool HoldsCapture(const UIWindow* window) {
    IWindowServices* services = Services();
    return services && services->GetCaptureWindow() == window;
}

} // namespace

void UIButton::OnDraw() {
    if (m_state >= 0 && m_state < static_cast<int>(std::size(kSmallButtonPictures)))
        DrawBitmap(0, 0, FindUIPicture(kSmallButtonPictures[m_state]), false);
    TextOutWithColor(0, 0, m_caption.c_str(), 0, 0, 12, kBlack, false);
}

void UIButton::OnLBtnDown(int, int) {
    if (m_disabled) return;
    if (IWindowServices* services = Services()) services->SetCaptureWindow(this);
    m_state = kStatePressed;
    Invalidate();
}

void UIButton::OnLBtnDblClk(int x, int y) { UIButton::OnLBtnDown(x, y); }

void UIButton::OnMouseMove(int x, int y) {
    if (m_disabled) return;
    // Dragging a held button off its area shows it up, and dragging it back shows it pressed
    // again, because the capture is kept until the release.
    int state = !Holds(x, y) ? kStateUp : HoldsCapture(this) ? kStatePressed : kStateHover;
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
    // Sent on every move, not only when the state changes, so these parents must cope with
    // repeated reports.
    if (m_parent && (m_parent->m_id == kBasicInfoWndId || m_parent->m_id == kMenuButtonBarId))
        m_parent->SendMsg(this, kMsgCommand, kMsgHover, m_state != kStateUp ? 1 : 0);
}

void UIButton::OnGlobalMouseMove(int x, int y) {
    // Here x and y are in the same space as m_x and m_y, while the other mouse handlers get
    // positions relative to the button.
    bool inside = x >= m_x && x <= m_x + m_w && y >= m_y && y <= m_y + m_h;
    if (!inside && m_state != kStateUp) {
        m_state = kStateUp;
        Invalidate();
    }
}

void UIButton::OnSetCursor(int x, int y) {
    if (m_disabled) {
        UIWindow::OnSetCursor(x, y);
        return;
    }
    if (IWindowServices* services = Services()) services->SetCursorAction(2);
}

void UIButton::OnLBtnUp(int x, int y) {
    if (m_disabled || !HoldsCapture(this)) return;
    // Not null here: HoldsCapture is true only when the services exist.
    IWindowServices* services = Services();
    if (!Holds(x, y)) {
        m_state = kStateUp;
    } else {
        m_state = kStateHover;
        if (m_parent) {
            // With a zero flag the parent is not told of the click, but the button still goes to
            // hover and lets the capture go.
            if (services->GetReplayWindowFlag(3, m_parent->m_id) != 0) {
                // Recorded before the command is sent, so the texts are taken before the parent's
                // handler can change them.
                if (std::ranges::find(kRecordEditTextIds, m_id) != std::end(kRecordEditTextIds))
                    services->RecordEditTexts(m_parent);
                m_parent->SendMsg(this, kMsgCommand, m_id, m_commandParam);
            }
        } else {
            services->SendModeMsg(login_msg::kButton, m_id, m_commandParam);
        }
    }
    // The button is still used after its command went out, so the receiver must not destroy it
    // while handling the message.
    Invalidate();
    services->ReleaseCaptureWindow();
}

void UIButton::RefreshFrameButtonTooltip() {
    if (!m_parent || (m_id != kCloseButtonId && m_id != kMinimizeButtonId)) return;
    if (m_parent->m_id == kBehaviorTextlessParentId) return;
    // A minimize button gets the behavior text only under a parent with id 0; under other parents
    // its tooltip is emptied.
    if (m_id == kMinimizeButtonId && m_parent->m_id != 0) {
        m_tooltip.clear();
        return;
    }
    std::string text;
    IWindowServices* services = Services();
    if (services && services->GetWindowBehaviorText(m_parent->m_id, &text)) m_tooltip = text;
}

void UIButton::OnMouseHover(int x, int y) {
    RefreshFrameButtonTooltip();
    if (m_disabled) return;
    OnMouseMove(x, y);
    if (!m_tooltip.empty()) ShowBalloonAt(*this, 0, -20, m_tooltip);
}

void UIButton::SetActive(bool active) {
    m_disabled = !active;
    Invalidate();
    SetShow(active);
}

void UIButton::SetState(int state) {
    m_state = state;
    Invalidate();
}

void UIButton::SetToolTip(const char* text) {
    // Null keeps the present tooltip, whereas a null caption empties the caption.
    if (text) m_tooltip = text;
}

void UIButton::SetDisabled(bool disabled) {
    m_disabled = disabled;
    Invalidate();
}

void UIButton::SetCaption(const char* text) { m_caption = text ? text : ""; }

void UINoneVisibleButton::OnDraw() { ClearDC(kColorKey); }

void UIBitmapButton::OnDraw() {
    const std::string* name = m_state == kStateUp        ? &m_normalBitmap
                              : m_state == kStateHover   ? &m_hoverBitmap
                              : m_state == kStatePressed ? &m_pressedBitmap
                                                         : nullptr;
    // The disabled picture wins over the state's picture; without one, a disabled button keeps the
    // look of its state.
    if (m_disabled && !m_disabledBitmap.empty()) name = &m_disabledBitmap;
    if (!name || name->empty()) return;
    DrawBitmap(0, 0, FindUIPicture(*name), false);
}

void UIBitmapButton::SetBitmapName(const char* name, int kind) {
    if (!name) return;
    CBitmapRes* picture = FindUIPictureForSize(name);
    if (!picture) return;
    // Each dimension grows separately: 20 x 10 followed by 16 x 12 gives 20 x 12. The size never
    // shrinks when a smaller picture replaces a larger one.
    m_bitmapWidth = std::max(m_bitmapWidth, picture->m_width);
    m_bitmapHeight = std::max(m_bitmapHeight, picture->m_height);
    std::string* slots[] = {&m_normalBitmap, &m_hoverBitmap, &m_pressedBitmap, &m_disabledBitmap};
    if (kind >= 0 && kind < static_cast<int>(std::size(slots))) *slots[kind] = name;
}
