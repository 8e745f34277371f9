/*
 * Runs two kinds of drop slot: one keeps a copy of an item, the other a skill id with a use level.
 * A drop is read through the window services, checked against the session's data and stored only
 * if it passes, and the drag is then ended whatever the outcome. Drawing and hovering ask the
 * session again, so an item that has left the inventory changes its look without anyone telling
 * the slot. Without window services no drop can be read and no description opens.
 */
#include "ui/controls/ui_item_skill_slots.h"

#include <cstdlib>

#include "data/lua/skill_info.h"
#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_pictures.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr char kItemFrame[] = QV_BASIC_INTERFACE "itemwin_mid.bmp";
constexpr char kGoneItemFrame[] = QV_UI_FOLDER "ExMacro\\no_item.bmp";
constexpr char kNoSkill[] = QV_BASIC_INTERFACE "no_skill.bmp";
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr int kCountFontKind = 0, kCountFontHeight = 11;

void EndDrag() {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(UIWindow::kModeMsgCancelDrag, 0, 0);
}

// On false the callers leave `fields` unread; a null drag and missing services both end there.
bool ReadDrag(const DRAG_INFO* drag, DragFields& fields) {
    IWindowServices* services = GetWindowServices();
    return drag && services && services->ReadDragFields(drag, &fields);
}

// Empty text opens no balloon, so an empty item slot without a tooltip shows nothing on hover.
void ShowBalloonAtOrigin(UIWindow& slot, const std::string& text) {
    if (!text.empty()) ShowBalloonAt(slot, 0, 0, text);
}

// The text in white one pixel right, left, below and above (x, y), then in
// black at (x, y).
void OutlinedNumber(UIWindow& window, int x, int y, const std::string& text) {
    static constexpr int kAround[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& offset : kAround)
        window.TextOutWithColor(x + offset[0], y + offset[1], text.c_str(), int(text.size()), kCountFontKind,
                                kCountFontHeight, kWhite, false);
    // Drawn last, so the black digits lie over the four white copies and only a one-pixel outline
    // of those remains.
    window.TextOutWithColor(x, y, text.c_str(), int(text.size()), kCountFontKind, kCountFontHeight, kBlack, false);
}

} // namespace

void RedrawSlotWindow(UIWindow& slot) {
    UIWindow* top = slot.GetTopWindow();
    if (top == &slot) {
        slot.Invalidate();
        return;
    }
    top->Invalidate();
    top->InvalidateAll();
}

// --- The item slot ---

void UIBasicItemCtrl::Create(int acceptedSource) {
    // Only the low eight bits are kept: a source of 256 would be stored as 0.
    m_acceptedSource = uint8_t(acceptedSource);
    Resize(kWidth, kHeight);
    OnCreate(kWidth, kHeight);
    OnSize(kWidth, kHeight);
}

// The item name is read as a decimal id. Empty or non-numeric text converts to 0 and therefore
// counts as an empty slot.
bool UIBasicItemCtrl::HasItem() const { return std::atoi(m_item.m_itemName.c_str()) > 0; }

bool UIBasicItemCtrl::IsHeld() const {
    // An index of 0 means the item was never matched to an inventory entry, so the lookup is
    // skipped.
    if (!HasItem() || m_item.m_itemIndex == 0) return false;
    // An item used up or dropped since it was put here is no longer held.
    return g_session.FindInventoryItem(m_item.m_itemIndex).m_itemIndex == m_item.m_itemIndex;
}

bool UIBasicItemCtrl::Accepts(const ITEM_INFO& item) const {
    bool type = false;
    switch (m_acceptedType) {
    case kAnyType: type = true; break;
    case kTypeGroupA: type = CSession::IsItemTypeGroup20(item.m_type); break;
    case kTypeGroupB: type = CSession::IsItemTypeGroup21(item.m_type); break;
    case kTypeGroupC: type = CSession::IsItemTypeGroup22(item.m_type); break;
    default: type = item.m_type == m_acceptedType; break;
    }
    // The location is a bit mask where one shared bit is enough: accepting 6 takes an item with 2
    // but not one with 1. kAnyLocation needs its own test, because -1 & 0 is 0 and would refuse an
    // item without location bits.
    const bool location = m_acceptedLocation == kAnyLocation || (m_acceptedLocation & item.m_location) != 0;
    // The index test turns away the empty item that a failed inventory lookup yields.
    return type && location && item.m_itemIndex != 0;
}

void UIBasicItemCtrl::SetItemByIndex(int inventoryIndex, bool identified) {
    m_item = g_session.FindInventoryItem(inventoryIndex);
    // The caller's flag replaces whatever the inventory copy carried.
    m_item.m_isIdentified = identified ? 1 : 0;
    Invalidate();
}

void UIBasicItemCtrl::SetItemById(int itemId, bool identified) {
    m_item = g_session.FindInventoryItemById(itemId, false);
    m_item.m_isIdentified = identified ? 1 : 0;
    // With no match in the inventory only the id is filled in; IsHeld relies on the index of 0 to
    // report the item as not held.
    if (m_item.m_itemIndex == 0) m_item.SetItemId(itemId);
    Invalidate();
}

void UIBasicItemCtrl::DragAndDrop(int, int, const DRAG_INFO* drag) {
    DragFields fields;
    if (ReadDrag(drag, fields) && !fields.skill && fields.sourceKind == m_acceptedSource && fields.index != 0) {
        const ITEM_INFO dropped = g_session.FindInventoryItem(fields.index);
        if (Accepts(dropped)) {
            // The slot holds its own copy, so the count drawn is the one from this moment until
            // the slot is set again.
            m_item = dropped;
            RedrawSlotWindow(*this);
        }
    }
    EndDrag();
}

void UIBasicItemCtrl::OnLBtnDblClk(int, int) {
    m_item = ITEM_INFO{};
    RedrawSlotWindow(*this);
}

void UIBasicItemCtrl::OnRBtnDown(int, int) {
    if (!HasItem()) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    if (UIWindow* description = services->OpenWindowById(kItemDescriptionWndId))
        description->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&m_item));
}

void UIBasicItemCtrl::OnMouseHover(int, int) {
    // The tooltip survives only for an empty slot: a held item replaces it with name and count,
    // one no longer held with the name alone.
    std::string shown = m_tooltip;
    if (IsHeld())
        shown = text::CheckedFormat(MsgStr(kHeldItemMsg), {m_item.GetDisplayName(), m_item.m_num});
    else if (HasItem())
        shown = m_item.GetDisplayName();
    ShowBalloonAtOrigin(*this, shown);
}

void UIBasicItemCtrl::OnDraw() {
    ClearDC(kColorKey);
    // An empty slot is not "gone": it keeps the normal frame.
    const bool gone = HasItem() && !IsHeld();
    if (CBitmapRes* frame = FindUIPicture(gone ? kGoneItemFrame : kItemFrame)) DrawBitmap(0, 0, frame, false);
    DrawItem(4, 0);
}

void UIBasicItemCtrl::DrawItem(int x, int y) {
    if (!HasItem()) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const std::string path = services->GetItemPicturePath(m_item.m_itemName.c_str(), m_item.m_isIdentified != 0);
    if (CBitmapRes* picture = FindUIPicture(path)) DrawBitmap(x, y, picture, true);
    if (!IsHeld() || m_item.m_num <= 0) return;
    // Counts of 1000 and more start at the picture's left edge to gain room for the extra digit.
    // With x at 4, 999 is drawn from 18 and 1000 from 4.
    const int left = m_item.m_num >= 1000 ? x : x + 14;
    OutlinedNumber(*this, left, y + 15, std::to_string(m_item.m_num));
}

// --- The skill slot ---

void UIBasicSkillCtrl::Create() {
    Resize(kSize, kSize);
    OnCreate(kSize, kSize);
    OnSize(kSize, kSize);
}

void UIBasicSkillCtrl::DragAndDrop(int, int, const DRAG_INFO* drag) {
    DragFields fields;
    if (ReadDrag(drag, fields) && fields.skill) {
        const SKILL_INFO skill = g_session.GetSkillInfo(fields.index);
        // Learned and with a cost: passive skills stay out of the slot.
        if (skill.m_isValid && skill.m_level != 0 && skill.m_spCost != 0) {
            // Id and use level are stored together, since OnDraw combines them.
            m_skillId = fields.index;
            m_useLevel = fields.useLevel;
            RedrawSlotWindow(*this);
        }
    }
    EndDrag();
}

void UIBasicSkillCtrl::OnLBtnDblClk(int, int) {
    // m_useLevel keeps its old value here; OnDraw looks at the id first, and the next accepted
    // drop writes both.
    m_skillId = kEmpty;
    RedrawSlotWindow(*this);
}

void UIBasicSkillCtrl::OnRBtnDown(int x, int y) {
    if (m_skillId == kEmpty) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    UIWindow* description = services->OpenWindowById(kSkillDescriptionWndId);
    if (!description) return;
    description->SendMsg(nullptr, kMsgShowSkill, m_skillId);
    // The slot's origin is converted and the click point added, so the description opens kSize
    // pixels right of the mouse. A slot at (300, 200) clicked at (10, 5) places it at (334, 205).
    int sx = 0, sy = 0;
    ClientToScreen(&sx, &sy);
    description->Move(sx + x + kSize, sy + y);
}

void UIBasicSkillCtrl::OnMouseHover(int, int) {
    if (m_skillId == kEmpty) return;
    const SKILL_INFO skill = g_session.GetSkillInfo(m_skillId);
    std::string text = skill.GetName() + " Use Lv " + std::to_string(skill.m_level) +
                       " (Sp : " + std::to_string(skill.GetLevelUseSpAmount(skill.m_level)) +
                       (CSession::IsPercentSpSkill(m_skillId) ? "%)" : ")");
    ShowBalloonAtOrigin(*this, text);
}

void UIBasicSkillCtrl::OnDraw() {
    ClearDC(kColorKey);
    // An empty slot takes the same path as an invalid skill, which relies on a default SKILL_INFO
    // not being valid.
    const SKILL_INFO skill = m_skillId == kEmpty ? SKILL_INFO{} : g_session.GetSkillInfo(m_skillId);
    if (!skill.m_isValid) {
        if (CBitmapRes* none = FindUIPicture(kNoSkill)) DrawBitmap(0, 0, none, false);
        return;
    }
    // A positive use level wins over the skill's own: 3 stored for a level 10 skill draws 3, while
    // 0 draws 10.
    const int level = m_useLevel > 0 ? m_useLevel : skill.m_level;
    if (CBitmapRes* picture = FindUIPicture(CSession::MakeItemBmpName(skill.m_name))) DrawBitmap(0, 0, picture, true);
    if (level == 0) return;
    const std::string text = std::to_string(level);
    // Right-aligns the number, with one more pixel kept for the outline. In a slot 24 wide, a text
    // of 12 gives d = 12 and is drawn at 11, so its right-hand white copy ends at 24.
    const int d = m_w - GetTextWidth(text.c_str(), int(text.size()), kCountFontKind, kCountFontHeight, false);
    OutlinedNumber(*this, d - 1, 15, text);
}
