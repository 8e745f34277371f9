/*
 * Runs a time entry made of two child edit fields and a picture menu that follows the mouse. The
 * entry corrects a field's text when that field reports a command. The menu is set up by Create or
 * by message, keeps the item under the mouse, and on button release sends it to the target window.
 * HitTestItem also stores the item size that OnDraw uses to place the highlight, so a hover item
 * has to come from it.
 */
#include "ui/controls/ui_small_controls.h"

#include <algorithm>
#include <cstdlib>

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_pictures.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kFieldWidth = 20, kFieldMaxLength = 2;
constexpr int kSecondsFieldX = 38;
constexpr int kFontKind = 0, kFontHeight = 12;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kMenuBack = 0xFF99A9AC;  // RGB(172, 169, 153)
constexpr int kHandCursor = 2;

} // namespace

// --- The time entry ---

void UIShowAndEditTimeCtrl::Create() {
    Resize(kWidth, kHeight);
    OnCreate(kWidth, kHeight);
    OnSize(kWidth, kHeight);
}

void UIShowAndEditTimeCtrl::OnCreate(int, int) {
    // A second call must not add another pair of fields.
    if (m_minutesField) return;
    auto make = [this](int x) {
        auto* field = new UIEditCtrlVarId;
        field->Create(kFieldWidth, kHeight);
        field->Move(x, 0);
        field->SetBackColor(232, 232, 232);
        field->SetFrameColor(192, 192, 192);
        field->m_plainBox = 0;
        field->SetMaxLength(kFieldMaxLength);
        field->SetText("0");
        field->m_id = kFieldId;
        AddChild(field);
        return field;
    };
    m_minutesField = make(0);
    m_secondsField = make(kSecondsFieldX);
}

void UIShowAndEditTimeCtrl::SetMinutes(int value) {
    m_minutes = value;
    if (m_minutesField) m_minutesField->SetText(std::to_string(value).c_str());
}

void UIShowAndEditTimeCtrl::SetSeconds(int value) {
    m_seconds = value;
    if (m_secondsField) m_secondsField->SetText(std::to_string(value).c_str());
}

void UIShowAndEditTimeCtrl::OnDraw() {
    ClearDC(kColorKey);
    TextOutWithColor(22, 3, "m", 1, kFontKind, kFontHeight, kBlack, false);
    TextOutWithColor(60, 3, "s", 1, kFontKind, kFontHeight, kBlack, false);
}

intptr_t UIShowAndEditTimeCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message != kMsgCommand || a != kFieldId) return 0;
    for (UIEditCtrlVarId* field : {m_minutesField, m_secondsField}) {
        if (!field || sender != field) continue;
        const int value = std::atoi(field->GetText());
        // "75" becomes "60" and "07" becomes "7"; an empty field becomes "0", since atoi finds no
        // number. The temporary string lives until SetText returns.
        field->SetText(value > kMostPerField ? "60" : std::to_string(value).c_str());
    }
    return 0;
}

// --- The image menu ---

void UIImgMenu::Configure(int horizontal, int count, const char* baseName) {
    m_horizontal = horizontal;
    // The count also sizes both flag vectors, so it is limited before they are filled. Each new
    // setup drops the former checks, disabled marks and hover item.
    m_count = std::clamp(count, 0, kMaxItems);
    m_baseName = baseName ? baseName : "";
    m_background = m_baseName + ".bmp";
    m_checked.assign(size_t(m_count), 0);
    m_disabled.assign(size_t(m_count), 0);
    m_hoverItem = -1;
}

void UIImgMenu::Create(int width, int height, int horizontal, int count, const char* baseName) {
    Configure(horizontal, count, baseName);
    // The window is 3 pixels larger than the picture each way; HitTestItem takes the same 3 off
    // again.
    UIWindow::Create(std::max(1, width + 3), std::max(1, height + 3));
}

int UIImgMenu::HitTestItem(int x, int y) {
    if (!(x > 0 && x < m_w - 3 && y > 0 && y < m_h - 3) || m_count <= 0) return -1;
    int index = 0;
    if (m_horizontal) {
        m_itemWidth = (m_w - 3) / m_count;
        if (m_itemWidth <= 0) return -1;
        index = x / m_itemWidth;
    } else {
        m_itemHeight = (m_h - 3) / m_count;
        if (m_itemHeight <= 0) return -1;
        index = y / m_itemHeight;
    }
    // The division can leave pixels over at the end, which go to the last item. With m_w = 125 and
    // 4 items each is 122 / 4 = 30 wide, so x = 121 gives 4 and is brought back to 3.
    return std::min(index, m_count - 1);
}

bool UIImgMenu::IsDisabled(int index) const {
    return index >= 0 && index < int(m_disabled.size()) && m_disabled[size_t(index)] != 0;
}

void UIImgMenu::OnMouseMove(int x, int y) {
    const int hover = HitTestItem(x, y);
    if (hover == m_hoverItem) return;
    m_hoverItem = hover;
    Invalidate();
}

void UIImgMenu::OnMouseHover(int x, int y) { OnMouseMove(x, y); }

void UIImgMenu::OnSetCursor(int, int) {
    if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(kHandCursor);
}

void UIImgMenu::OnLBtnUp(int x, int y) {
    m_hoverItem = HitTestItem(x, y);
    // A release on a disabled item or outside the items leaves the menu open.
    if (m_hoverItem == -1 || IsDisabled(m_hoverItem)) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // The target is told before the menu closes. The sender is null, so the target can tell menus
    // apart only by m_id. A target that is not found does not keep the menu open.
    if (UIWindow* target = services->FindWindowById(m_targetId))
        target->SendMsg(nullptr, kMsgChosen, m_hoverItem, m_id, 0, 0);
    services->CloseWindowById(kMenuWndId);
}

void UIImgMenu::SetFlag(std::vector<uint8_t>& flags, intptr_t number, intptr_t flag) {
    // Items are numbered from 1 in these messages, though from 0 elsewhere: a = 3 sets flags[2]. A
    // number outside the list changes no flag.
    if (number >= 1 && number <= intptr_t(flags.size())) flags[size_t(number - 1)] = flag != 0 ? 1 : 0;
    Invalidate();
}

intptr_t UIImgMenu::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgSetup:
        Configure(int(a), int(b), reinterpret_cast<const char*>(c));
        Invalidate();
        return 0;
    case kMsgSetTarget: m_targetId = int(a); return 0;
    case kMsgSetId: m_id = int(a); return 0;
    case kMsgCheck: SetFlag(m_checked, a, b); return 0;
    case kMsgDisable: SetFlag(m_disabled, a, b); return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

void UIImgMenu::OnDraw() {
    FillBox(0, 0, m_w, m_h, kMenuBack);
    if (CBitmapRes* background = FindUIPicture(m_background)) DrawBitmap(1, 1, background, false);
    if (m_hoverItem < 0 || m_hoverItem >= m_count || IsDisabled(m_hoverItem)) return;
    CBitmapRes* highlight = FindUIPicture(m_baseName + "_" + std::to_string(m_hoverItem) + ".bmp");
    if (!highlight) return;
    // The shift runs along the menu: with items 30 wide, item 2 is drawn at x = 61, or at 64 when
    // checked.
    const int shift = m_checked[size_t(m_hoverItem)] ? kCheckedShift : 0;
    if (m_horizontal)
        DrawBitmap(shift + m_hoverItem * m_itemWidth + 1, 1, highlight, false);
    else
        DrawBitmap(1, m_hoverItem * m_itemHeight + shift + 1, highlight, false);
}
