/*
 * The two controls treat their state in opposite ways. A click on the radio button just reports
 * its id, and its picture changes when kMsgSetState arrives, which lets a parent keep one button
 * of a group set. The check box flips itself in OnLBtnDown, and SetCheck then stores, redraws and
 * reports the new state.
 */
#include "ui/controls/ui_check_radio.h"
#include "ui/window/ui_folder.h"

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_pictures.h"
#include "ui/window/window_services.h"

namespace {

// "유저인터페이스\" in the client code page.
constexpr const char* kRadioOff = QV_UI_FOLDER "radiobtn_off.bmp";
constexpr const char* kRadioOn = QV_UI_FOLDER "radiobtn_on.bmp";
constexpr const char* kRadioOnAlternate = QV_UI_FOLDER "radiobtn_on1.bmp";

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kGreyedText = 0xFFB5B5B5;
constexpr int kHandCursor = 2;

// A std::string must not be built from a null pointer, so null becomes empty.
std::string Text(const char* text) { return text ? text : ""; }

} // namespace

void UIRadioBtn::OnDraw() {
    ClearDC(kColorKey);
    const char* picture = m_state == 0 ? kRadioOff : m_alternateOnPicture ? kRadioOnAlternate : kRadioOn;
    DrawBitmap(0, 0, FindUIPicture(picture), false);
    TextOutWithColor(13, 0, m_label.c_str(), 0, 0, 12, m_enabled ? kBlack : kGreyedText, false);
}

void UIRadioBtn::OnLBtnDown(int, int) {
    if (m_parent && m_enabled) m_parent->SendMsg(this, kMsgCommand, m_id);
}

intptr_t UIRadioBtn::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgSetState) {
        m_state = static_cast<int>(a);
        Invalidate();
    }
    return 0;
}

void UIRadioBtn::SetText(const char* label) {
    m_label = Text(label);
    Invalidate();
}

void UICheckBox::OnDraw() {
    if (m_checkedBitmap.empty() || m_uncheckedBitmap.empty()) return;
    // A disabled box is cleared to the colour key, not greyed, so neither picture nor label shows.
    if (m_disabled) {
        ClearDC(kColorKey);
        return;
    }
    if (m_hidden) return;
    CBitmapRes* picture = FindUIPicture(m_state == 1 ? m_checkedBitmap : m_uncheckedBitmap);
    if (!picture) return;
    // The picture is centred vertically: 14 high in a box of 20, it starts at 3.
    DrawBitmap(0, (m_h - picture->m_height) / 2, picture, false);
    if (!m_label.empty()) TextOutWithColor(picture->m_width + 3, 0, m_label.c_str(), 0, 0, 12, kBlack, false);
}

void UICheckBox::OnLBtnDown(int, int) {
    if (m_disabled) return;
    if (IWindowServices* services = GetWindowServices(); services && services->IsReplayPlaying()) return;
    m_state = 1 - m_state;
    SetCheck(m_state);
    // This comes after the command message sent by SetCheck, and it reads members, so the parent
    // must not delete the box while handling that message.
    if (m_extraNotify && m_parent) m_parent->SendMsg(this, kMsgExtra, m_extraParam);
}

void UICheckBox::OnMouseHover(int x, int y) {
    if (m_disabled) return;
    OnMouseMove(x, y);
    if (!m_tooltip.empty()) ShowBalloonAt(*this, 0, -20, m_tooltip);
}

void UICheckBox::OnSetCursor(int, int) {
    if (m_disabled) return;
    if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(kHandCursor);
}

void UICheckBox::SetCheck(int state) {
    if (m_disabled) return;
    m_state = state;
    Invalidate();
    GetTopWindow()->Invalidate();
    // Calls from code report to the parent just as clicks do, so a parent that calls SetCheck
    // while handling this message would be called again.
    if (m_parent) m_parent->SendMsg(this, kMsgCommand, m_id, m_state);
}

void UICheckBox::SetHide(bool hidden) {
    m_hidden = hidden;
    SetShow(!hidden);
    Invalidate();
}

void UICheckBox::SetToolTip(const char* text) {
    // Null keeps the present text; an empty string turns the balloon off.
    if (text) m_tooltip = text;
}

void UICheckBox::SetBitmaps(const char* checked, const char* unchecked) {
    m_checkedBitmap = Text(checked);
    m_uncheckedBitmap = Text(unchecked);
    if (CBitmapRes* picture = FindUIPictureForSize(m_checkedBitmap)) {
        m_w = picture->m_width;
        m_h = picture->m_height;
    }
    FindUIPictureForSize(m_uncheckedBitmap);
}

void UICheckBox::SetBitmapsAndLabel(const char* checked, const char* unchecked, const char* label) {
    m_checkedBitmap = Text(checked);
    m_uncheckedBitmap = Text(unchecked);
    // The box keeps its size here, unlike in SetBitmaps, so the owner has to make it wide enough
    // for picture and label.
    FindUIPictureForSize(m_checkedBitmap);
    FindUIPictureForSize(m_uncheckedBitmap);
    m_label = Text(label);
}
