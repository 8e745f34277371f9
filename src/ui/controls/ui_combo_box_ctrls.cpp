/*
 * Two combo fields, each a label with a drop button, differ in where their list lives.
 * UIComboBoxDefWnd owns a child list below the field and opens by growing its own height;
 * UINewComboBoxCtrl keeps its entries as strings and fills the shared drop-down window each time
 * it opens. In both, a choice arrives as kMsgChoice, changes the label and goes on to the parent,
 * while m_dropped records whether the list is open.
 */
#include "ui/controls/ui_combo_box_ctrls.h"

#include <climits>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_list_box_ex.h"
#include "ui/controls/ui_static_text.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t Opaque(int r, int g, int b) { return kOpaque | UIListBox::Rgb(r, g, b); }

// Out-of-range values are clamped, since a plain cast could turn a large number into a valid
// index: 4294967296 would become 0.
int IndexOf(intptr_t a) { return a < INT_MIN ? INT_MIN : a > INT_MAX ? INT_MAX : static_cast<int>(a); }

// The drop button at the control's right edge, as large as its pictures.
UIBitmapButton* AddDropButton(UIWindow& control, int id) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(QV_BASIC_INTERFACE "txtbox_btn_a.bmp", UIBitmapButton::kNormal);
    button->SetBitmapName(QV_BASIC_INTERFACE "txtbox_btn_b.bmp", UIBitmapButton::kHover);
    button->SetBitmapName(QV_BASIC_INTERFACE "txtbox_btn_c.bmp", UIBitmapButton::kPressed);
    // The pictures are set first because the button takes its size from them.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(control.m_w - button->m_w, 0);
    button->m_id = id;
    control.AddChild(button);
    return button;
}

// The shadowed label left of the drop button.
UIStaticText* AddLabel(UIWindow& control, const UIBitmapButton& button, const char* text) {
    auto* label = new UIStaticText;
    // The label takes the button's height, not the control's, so it stays in the top row when the
    // control grows to show a list.
    label->Create(control.m_w - button.m_w, button.m_h);
    label->SetText(text);
    label->Move(2, 3);
    label->m_shadow = 1;
    control.AddChild(label);
    return label;
}

} // namespace

// --- The combo box with its own list ---

void UIComboBoxDefWnd::OnCreate(int cx, int cy) {
    UIWindow::OnCreate(cx, cy);
    // The button has to exist first: the list is placed at its lower edge and the label is sized
    // to fit beside it.
    m_dropButton = AddDropButton(*this, kDropButtonId);
    m_list = new UIComboBoxEx;
    m_list->CreateAt(0, m_dropButton->m_h, m_w, m_dropHeight, 0);
    AddChild(m_list);
    m_label = AddLabel(*this, *m_dropButton, kNoSelection);
}

void UIComboBoxDefWnd::OnDraw() {
    const uint32_t fill = Opaque(m_fillRed, m_fillGreen, m_fillBlue);
    if (m_flat) {
        ClearDC(fill);
        return;
    }
    ClearDC(Opaque(m_borderRed, m_borderGreen, m_borderBlue));
    FillBox(1, 1, m_w - 2, m_h - 2, fill);
}

// A click anywhere on the field works like a click on the drop button.
void UIComboBoxDefWnd::OnLBtnUp(int, int) { SendMsg(this, kMsgCommand, kDropButtonId); }

void UIComboBoxDefWnd::ToggleList() {
    m_dropped ^= 1;
    const int listHeight = m_list ? m_list->m_h : 0;
    // A field 20 high with a list of 100 grows to 120 and shrinks back to 20. The list's height
    // must stay the same while it is open, or the field would not return to its old size.
    Resize(m_w, m_dropped ? m_h + listHeight : m_h - listHeight);
    if (m_parent) m_parent->Invalidate();
    Invalidate();
    if (m_list) m_list->Invalidate();
    GetTopWindow()->Invalidate();
    // Sent last, so the parent finds the new height when it lays out its controls.
    if (m_parent) m_parent->SendMsg(nullptr, kMsgLayoutChanged, 0, 0, 0, 0);
}

void UIComboBoxDefWnd::ShowEntry(int index) {
    if (m_label && m_list) m_label->SetText(m_list->GetEntry(index).text.c_str());
}

intptr_t UIComboBoxDefWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a != kDropButtonId) break;
        ToggleList();
        return 0;
    case kMsgChoice: {
        // During replay playback the windows whose clicks are blocked take no choice.
        IWindowServices* services = GetWindowServices();
        // A combo inside a window goes by that window's id, as the replay flag belongs to the
        // window.
        const int windowId = m_parent ? m_parent->m_id : m_id;
        if (services && services->GetReplayWindowFlag(kReplayClicksKind, windowId) == 0) return 0;
        if (a < 0) return 0;
        ShowEntry(IndexOf(a));
        // The list is closed through the button's own command, and the parent is told after that,
        // when label and height are already up to date.
        if (m_dropped) SendMsg(this, kMsgCommand, kDropButtonId);
        if (m_parent) m_parent->SendMsg(this, kMsgChoice, a, 0, 0, 0);
        return 0;
    }
    case kMsgSetChoice:
        if (a < 0) return 0;
        // This sets the label alone: the parent gets no message and the list keeps its selection.
        ShowEntry(IndexOf(a));
        Invalidate();
        return 0;
    default: break;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UIComboBoxDefWnd::AddItem(const char* text, int32_t color) {
    if (m_list) m_list->SendMsg(this, kMsgAddLine, reinterpret_cast<intptr_t>(text), color);
}

void UIComboBoxDefWnd::SetCurSel(int index) {
    if (!m_list) return;
    // The parent is not told of a selection made from code.
    m_list->SendMsg(this, kMsgSelect, index);
    ShowEntry(index);
}

void UIComboBoxDefWnd::ResetContent() {
    if (m_list) m_list->ResetContent();
}

std::string UIComboBoxDefWnd::GetText() const {
    // Before OnCreate has made the label, the text for no selection is returned.
    return m_label ? std::string(m_label->GetText().c_str()) : std::string(kNoSelection);
}

// --- The combo box of the shared drop-down ---

void UINewComboBoxCtrl::OnCreate(int cx, int cy) {
    UIWindow::OnCreate(cx, cy);
    m_dropButton = AddDropButton(*this, kDropButtonId);
    m_label = AddLabel(*this, *m_dropButton, kNoSelection);
}

void UINewComboBoxCtrl::OnDraw() {
    ClearDC(Opaque(m_fillRed, m_fillGreen, m_fillBlue));
    if (!m_flat) DrawBox(0, 0, m_w, m_h, Opaque(m_borderRed, m_borderGreen, m_borderBlue));
}

void UINewComboBoxCtrl::OnLBtnDblClk(int, int) {
    if (m_parent) m_parent->SendMsg(this, kMsgDoubleClick, m_selected, 0, 0, 0);
}

void UINewComboBoxCtrl::InvalidateAround() {
    Invalidate();
    if (m_parent) m_parent->Invalidate();
    GetTopWindow()->Invalidate();
}

UINewComboBoxCtrl::~UINewComboBoxCtrl() {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // The shared drop-down can outlive this combo, so it must drop its pointer to it. With no such
    // window open the cast gives null and nothing is done.
    if (auto* slot = dynamic_cast<IDropDownOwnerSlot*>(services->FindWindowById(kDropDownWndId)))
        slot->ForgetOwner(this);
}

void UINewComboBoxCtrl::ToggleDropDown() {
    m_dropped ^= 1;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // One drop-down serves every combo: another's closes first.
    if (services->FindWindowById(kDropDownWndId)) services->CloseWindowById(kDropDownWndId);
    if (!m_dropped) return;
    UIWindow* dropDown = services->OpenWindowById(kDropDownWndId);
    if (!dropDown) return;
    // The entries go in before the selection, so that the list can limit it to the lines it has
    // and scroll to it.
    for (const std::string& entry : m_entries)
        dropDown->SendMsg(this, kMsgAddLine, reinterpret_cast<intptr_t>(entry.c_str()));
    dropDown->SendMsg(this, kMsgSelect, m_selected);
    // Worked out in 64 bits and capped, so a very long list cannot overflow the height.
    const long long height = static_cast<long long>(kLineHeight) * static_cast<long long>(m_entries.size());
    dropDown->Resize(m_w, static_cast<int>(height > INT_MAX ? INT_MAX : height));
    if (auto* slot = dynamic_cast<IDropDownOwnerSlot*>(dropDown)) slot->SetOwner(this);
    // The drop-down is placed in screen coordinates, with its top left corner at the lower left
    // corner of this field.
    int x = 0, y = m_h;
    ClientToScreen(&x, &y);
    dropDown->Move(x, y);
}

intptr_t UINewComboBoxCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    if (message == kMsgCommand && a == kDropButtonId) {
        ToggleDropDown();
        return 0;
    }
    if (message == kMsgChoice) {
        Select(IndexOf(a));
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UINewComboBoxCtrl::Select(int index) {
    // Cleared even when no line was chosen: the drop-down closes itself after sending a choice,
    // and the next click on the button must open it again.
    m_dropped = 0;
    if (index < 0) return;
    if (static_cast<size_t>(index) < m_entries.size() && m_label)
        m_label->SetText(m_entries[static_cast<size_t>(index)].c_str());
    m_selected = index;
    // The control is still used after this message, so the parent must not delete it while
    // handling the choice.
    if (m_parent) m_parent->SendMsg(this, kMsgChoice, index, 0, 0, 0);
    InvalidateAround();
}

void UINewComboBoxCtrl::AddEntry(const char* text) { m_entries.emplace_back(text ? text : ""); }

void UINewComboBoxCtrl::ClearEntries() {
    m_entries.clear();
    // The label keeps its old text until Select or SetEntry changes it.
    m_selected = 0;
}

void UINewComboBoxCtrl::SetEntry(int index, const char* text) {
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
    m_entries[static_cast<size_t>(index)] = text ? text : "";
    // The changed entry also goes on the label, but m_selected stays and the parent is not told.
    if (m_label) m_label->SetText(m_entries[static_cast<size_t>(index)].c_str());
    InvalidateAround();
}
