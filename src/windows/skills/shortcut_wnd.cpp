/*
 * Keeps a copy of the session's shortcut slots and turns clicks, hot keys and drops into session
 * changes or messages to the game mode. A drop writes to the session first; a refresh then
 * rebuilds the copy that the pointer, tooltip, use and drawing code reads. Hit testing also stores
 * the row under the pointer as the session's current page, so it must run before that page is
 * read. A delay sweep is tied to its slot by the icon's pixel position. Drawing the slots lists
 * the skill icons, and the sweeps drawn afterwards are matched against that list.
 */
#include "windows/skills/shortcut_wnd.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "data/lua/skill_info.h"
#include "session/hotkey_info.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/quest/cooltimer.h"

namespace shortcut_bar {

// Slots start 4 pixels in and repeat every 29 across and 33 down. With two rows, the point (40,
// 65) gives column 36 / 29 = 1, as 40 is within 59, and row 61 / 33 = 1, but hoverRow -1, as 65 is
// past 33 + 30.
Hit HitSlot(int x, int y, int rows) {
    Hit hit;
    // The limit of 262 keeps the column below nine: x = 261 gives 257 / 29 = 8.
    if (y <= 3 || y >= rows * kRowHeight || x <= 3 || x >= 262) return hit;
    hit.row = (y - 4) / kRowHeight;
    // The gap below a row still addresses the row, but shows no hover box.
    hit.hoverRow = y > hit.row * kRowHeight + 30 ? -1 : hit.row;
    const int column = (x - 4) / kColumnStep;
    if (x <= column * kColumnStep + 30) hit.column = column;
    return hit;
}

// The inverse of SlotX and SlotY, for exact icon positions alone: (34, 37) is column 1 of row 1
// and so slot 10, while (35, 37) gives -1.
int SlotAt(int x, int y) {
    if (x < 5 || y < 4 || (x - 5) % kColumnStep != 0 || (y - 4) % kRowHeight != 0) return -1;
    const int column = (x - 5) / kColumnStep, row = (y - 4) / kRowHeight;
    return column < kColumns && row < kMaxRows ? row * kColumns + column : -1;
}

// Two shown rows become three, four shown rows become one hidden row, and four hidden rows come
// back as four. The hidden case has to be tested first, or a hidden bar of four rows would stay
// hidden.
RowStep RowKey(int rows, bool shown) {
    if (rows >= 1 && !shown) return {rows, true};
    if (rows + 1 > kMaxRows) return {1, false};
    return {rows + 1, true};
}

// From two rows at height 66, a request for 120 adds 54 / 33 = 1 row, while a request for 40
// changes nothing, as -26 / 33 is 0.
int GripRows(int rows, int requestedHeight, int currentHeight) {
    if (requestedHeight < 0) requestedHeight = kRowHeight;
    return std::clamp(rows + (requestedHeight - currentHeight) / kRowHeight, 1, kMaxRows);
}

int RowsOfHeight(int height) { return std::clamp(height / kRowHeight, 1, kMaxRows); }

// The second group of types needs an equip location; a type in neither group is refused.
bool ItemFitsSlot(int type, int location) {
    switch (type) {
    case 0: case 1: case 2: case 10: case 16: case 17: case 19: return true;
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: return location != 0;
    default: return false;
    }
}

} // namespace shortcut_bar

namespace {

using namespace shortcut_bar;
using Timers = std::vector<SKILL_COOLTIMER>;

constexpr int kSkillKind = 1, kItemKind = 0;
constexpr int kDragFromBar = 7, kDragFromShop = 6;
constexpr int kEdgeX = 265, kGripSize = 14;
constexpr int kMsgItemTooltip = 184, kMsgUseQuestion = 1226, kMsgTravelQuestion = 2373;
constexpr int kTravelScroll = 12802, kAmmunitionWorn = 0x8000, kAmmunitionSlot = 15;
constexpr int kAnySkillDelay = 577, kCompanionSkillDelay = 9999;
constexpr int kHotKeyList = 0;
constexpr uint32_t kTransparent = 0xFFFF00FF;
constexpr uint32_t kHoverBox = 0xFFB4FFB4;
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kDefaultBalloon = 0xFFFFFFFF;
constexpr char kBackground[] = QV_BASIC_INTERFACE "shortitem_bg.bmp";
constexpr char kGrip[] = QV_UI_FOLDER "btn_resize.bmp";
constexpr char kMissingIcon[] = QV_UI_FOLDER "item\\zy_pekizalzotvife.bmp";

IShortcutBarNeighbours& Neighbours() { return shell::Need<IShortcutBarNeighbours>(); }

// Without window services the message is dropped silently, and the caller is not told.
void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

bool ReplayPlaying() {
    IWindowServices* services = GetWindowServices();
    return services && services->IsReplayPlaying();
}

bool IsCompanionSkill(int id) { return CSession::IsHomunSkill(id) || CSession::IsMerSkill(id); }

ITEM_INFO HeldItem(uint32_t itemId) { return g_session.FindInventoryItemById(int32_t(itemId), true); }

// A lookup that finds nothing is recognised by inventory index 0.
bool IsHeld(const ITEM_INFO& item) { return item.m_itemIndex != 0; }

// --- The delay sweeps: the bar's timers of a delay record are keyed by
// the slot whose icon they cover ---

uint32_t DelayNow() { return shell::Has<ICooltimerClock>() ? shell::Need<ICooltimerClock>().NowMs() : 0; }

// The signed difference stays right when the 32-bit clock wraps: an end of 5 seen at 0xFFFFFFFE
// still leaves 7 ms. A delay that ends exactly now is over.
bool Running(const SKILL_COOLDOWN& record, uint32_t now) { return int32_t(record.m_endTime - now) > 0; }

// A timer's position is its key. Set it through MoveTo so that it equals SlotX and SlotY exactly,
// or this test and SlotAt will miss the timer.
bool Keyed(const SKILL_COOLTIMER& timer, int slot) { return timer.m_x == SlotX(slot) && timer.m_y == SlotY(slot); }

Timers::iterator FindKeyed(Timers& timers, int slot) {
    return std::find_if(timers.begin(), timers.end(), [slot](const SKILL_COOLTIMER& t) { return Keyed(t, slot); });
}

// Matches the row alone, so the timer found may cover another column than that of the given slot.
Timers::iterator FindInRowOf(Timers& timers, int slot) {
    return std::find_if(timers.begin(), timers.end(),
                        [slot](const SKILL_COOLTIMER& t) { return t.m_y == SlotY(slot); });
}

void MoveTo(SKILL_COOLTIMER& timer, int slot) {
    timer.m_x = SlotX(slot);
    timer.m_y = SlotY(slot);
}

// The start is counted back from the end, so a sweep added late begins part way through: an end of
// 10000 with a duration of 3000 gives a start of 7000.
SKILL_COOLTIMER TimerFor(int slot, const SKILL_COOLDOWN& record) {
    SKILL_COOLTIMER timer;
    MoveTo(timer, slot);
    timer.m_width = timer.m_height = kIconSize;
    timer.m_length = record.m_duration;
    timer.m_start = record.m_endTime - record.m_duration;
    return timer;
}

// The first timer over the slot in any delay record goes.
void RemoveFirstKeyed(int slot) {
    for (SKILL_COOLDOWN& record : g_session.m_skillCooldownList) {
        if (auto found = FindKeyed(record.m_shortcutTimers, slot); found != record.m_shortcutTimers.end()) {
            record.m_shortcutTimers.erase(found);
            return;
        }
    }
}

// The pointer leads into the session's own list. It holds until the record is erased, which
// DrawDelays does once a delay has run out, so use it at once and do not store it.
SKILL_COOLDOWN* FindDelay(int key) {
    for (SKILL_COOLDOWN& record : g_session.m_skillCooldownList)
        if (record.m_skillId == key) return &record;
    return nullptr;
}

// The delay record that sweeps over a skill's icons.
SKILL_COOLDOWN* DelayOfSkill(int skillId) { return FindDelay(IsCompanionSkill(skillId) ? kCompanionSkillDelay : skillId); }

// Key 577 covers skills of any id except those IsHomunSkill accepts, and key 9999 covers companion
// skills. A skill accepted by IsMerSkill can therefore be swept by either, besides a record under
// its own id.
bool DelayCovers(int key, int skillId) {
    return key == skillId || (key == kAnySkillDelay && !CSession::IsHomunSkill(skillId)) ||
           (key == kCompanionSkillDelay && IsCompanionSkill(skillId));
}

} // namespace

UIShortCutWnd::UIShortCutWnd() { m_id = kWindowId; }

UIShortCutWnd::~UIShortCutWnd() = default;

// --- Creation, layout and showing ---

void UIShortCutWnd::OnCreate(int, int) {
    UIBitmapButton* close = AddCloseButton("F12");
    close->Move(m_w - 10, 0);
    m_slots.fill(SHORTCUT_SLOT{});
    // The grip sits relative to the bottom right corner, so code that changes the size has to move
    // it again, as TakeLayout and ResizeToRows do.
    m_resizer = new UIResizer;
    m_resizer->Create(kGripSize, kGripSize);
    m_resizer->SetType(UIResizer::kBottomRight);
    m_resizer->SetBitmap(kGrip);
    m_resizer->SetColors(kTransparent, kTransparent);
    m_resizer->Move(m_w - 15, m_h - 15);
    AddChild(m_resizer);
    SendMsg(this, kMsgRefresh);
}

// Writes into the record last passed to TakeLayout. The bar keeps a plain pointer and does not
// free it, so the record must stay alive as long as it is set here. Until one arrives nothing is
// saved.
void UIShortCutWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

// A hidden bar gives up its snap rectangle. When shown again it rereads the session first, since
// its slots are copies that may have gone stale.
void UIShortCutWnd::SetShow(bool show) {
    UIFrameWnd::SetShow(show);
    if (!show) {
        g_windowMgr.RemoveSnapRect(this);
        return;
    }
    SendMsg(this, kMsgRefresh);
    Invalidate();
    g_windowMgr.UpdateSnapRect(this);
}

// A null record detaches the bar from its layout and leaves its size and place as they are. An
// invalid record is overwritten with defaults before anything is read from it.
void UIShortCutWnd::TakeLayout(SHORTCUTWNDINFO* record) {
    m_layout = record;
    if (!record) return;
    const int sw = g_windowMgr.m_screenWidth, sh = g_windowMgr.m_screenHeight;
    if (!record->IsValid(sw, sh)) record->SetDefault(sw, sh);
    // A saved height of no whole row (or of more than four) still shows a
    // usable bar: the rows stay within 1 .. 4 and the height follows them.
    m_rows = RowsOfHeight(record->h);
    // A height that already means m_rows rows is kept, so 34 stays 34. One outside the range is
    // replaced: 200 would be six rows, is held to four and becomes 4 * 33 + 1 = 133.
    const int height = record->h / kRowHeight == m_rows ? record->h : m_rows * kRowHeight + 1;
    Resize(m_w, height);
    if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
    SendMsg(this, kMsgRefresh);
    Move(record->x, record->y);
}

// Changing m_rows alone leaves the window at its old height, so set the rows first and then call
// this.
void UIShortCutWnd::ResizeToRows() {
    if (m_rows * kRowHeight != m_h) Resize(kWidth, m_rows * kRowHeight);
    if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
}

// --- Messages ---

intptr_t UIShortCutWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdClose) g_windowMgr.SetWindowVisible(kWindowId, false);
        return 0;
    case kMsgResize:
        if (a == kResizeRowKey) {
            // Here b tells whether the bar is shown now. Pressing the key at four shown rows
            // resizes the bar to one row and then hides it, so the next press brings it back with
            // one row.
            const RowStep step = RowKey(m_rows, b != 0);
            m_rows = step.rows;
            ResizeToRows();
            if (step.shown != (b != 0)) g_windowMgr.SetWindowVisible(kWindowId, step.shown);
        } else if (a == kResizeGrip) {
            // The clamp comes before the narrowing to int, so a huge value can neither be cut to a
            // wrong one nor overflow the subtraction in GripRows.
            m_rows = GripRows(m_rows, int(std::clamp<intptr_t>(c, -100000, 100000)), m_h);
            ResizeToRows();
        }
        Invalidate();
        return 0;
    case kMsgRefresh:
        Refresh();
        Invalidate();
        return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<SHORTCUTWNDINFO*>(a)); return 0;
    case kMsgUseSlot: UseSlot(int(a), int(b)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- Refresh from the session ---

void UIShortCutWnd::Refresh() {
    // Each slot starts empty and is filled only if its entry can still be used. Rows beyond m_rows
    // are filled too, so their slots can be used by message while they are not drawn.
    for (int slot = 0; slot < m_slotCount && slot < kSlots; ++slot) {
        m_slots[size_t(slot)] = SHORTCUT_SLOT{};
        const SHORTCUT_SLOT stored = g_session.GetShortcutSlot(slot);
        if (stored.m_id == 0) continue;
        if (stored.m_kind == kItemKind) {
            // An item the player no longer holds shows empty; the entry stays.
            if (IsHeld(HeldItem(stored.m_id))) m_slots[size_t(slot)] = stored;
        } else if (stored.m_kind == kSkillKind) {
            RefreshSkillSlot(slot, stored);
        }
    }
}

void UIShortCutWnd::RefreshSkillSlot(int slot, const SHORTCUT_SLOT& stored) {
    const int id = int(stored.m_id);
    SKILL_INFO skill = g_session.GetPlayerSkillInfo(id);
    if (!skill.m_isValid) {
        // The player has no such skill, so a sweep kept under its own id leaves this slot before
        // the companion lists are tried. The shared companion record 9999 is not touched here.
        if (SKILL_COOLDOWN* delay = FindDelay(id)) {
            if (auto found = FindKeyed(delay->m_shortcutTimers, slot); found != delay->m_shortcutTimers.end())
                delay->m_shortcutTimers.erase(found);
        }
        skill = g_session.GetHomunSkillInfo(id);
        if (!skill.m_isValid) skill = g_session.GetMerSkillInfo(id);
        if (!skill.m_isValid) return;
    }
    if (skill.m_level == 0) return;
    int level = skill.m_level;
    // With a use level set, the stored level counts but may not exceed the known one. At known
    // level 3, a stored 5 is written back to the session as 3 and shown as 3, while a stored 2
    // stays 2. Without a use level the slot shows the known level, and the session entry is left
    // alone.
    if (g_session.GetSkillUseLevel(id) != 0) {
        if (skill.m_level < stored.m_count) g_session.SetShortcutSlot(kSkillKind, uint32_t(id), skill.m_level, slot);
        else level = stored.m_count;
    }
    m_slots[size_t(slot)] = SHORTCUT_SLOT{uint8_t(kSkillKind), uint32_t(id), uint16_t(level)};
}

// --- Using a slot ---

void UIShortCutWnd::UseSlot(int column, int row) {
    // Column and row arrive in a message and may be any numbers, so they are checked before
    // indexing. The row is held against the maximum of four, not against the rows shown.
    if (column < 0 || column >= kColumns || row < 0 || row >= kMaxRows) return;
    const SHORTCUT_SLOT& slot = m_slots[size_t(row * kColumns + column)];
    if (slot.m_id == 0) return;
    if (slot.m_kind == kSkillKind) {
        SKILL_INFO skill = g_session.GetSkillInfo(int(slot.m_id));
        // The mode gets the address of a local record, so the pointer is good only until
        // SendModeMsg returns. The level used is the slot's, not the known maximum.
        if (skill.m_isValid && skill.m_level > 0)
            SendModeMsg(kModeUseSkill, reinterpret_cast<intptr_t>(&skill), slot.m_count);
        return;
    }
    const ITEM_INFO item = HeldItem(slot.m_id);
    if (IsHeld(item)) UseItem(item);
}

void UIShortCutWnd::UseItem(const ITEM_INFO& item) {
    switch (item.m_type) {
    case 0: case 1: case 2:
        // Item 12802 asks first, and a no ends the use with nothing sent.
        if (item.GetItemId() == kTravelScroll && !Neighbours().Ask(MsgStr(kMsgTravelQuestion))) return;
        SendModeMsg(kModeUseItem, item.m_itemIndex);
        return;
    case 10: case 16: case 17: case 19:
        if (item.m_wearState != kAmmunitionWorn) return;
        SendModeMsg(kModeUnequip, kAmmunitionSlot);
        SendModeMsg(kModeEquipAmmunition, item.m_itemIndex, item.m_wearableLocation);
        return;
    case 18:
        if (g_session.m_sv4 < 0) return;
        if (Neighbours().Ask(text::CheckedFormat(MsgStr(kMsgUseQuestion), {item.GetDisplayName()})))
            SendModeMsg(kModeUseItem, item.m_itemIndex);
        return;
    default:
        // Other types are equipped, and only if identified, wearable and with m_location 0.
        // Otherwise the use ends without a message.
        if (item.m_wearableLocation != 0 && item.m_location == 0 && item.m_isIdentified)
            SendModeMsg(kModeEquip, item.m_itemIndex, item.m_wearableLocation);
        return;
    }
}

// --- Pointer ---

int UIShortCutWnd::HitColumn(int x, int y) {
    // Besides finding the column this updates the hover row and the session's current page. A
    // point off the slots leaves the page alone, while a point between two columns still sets it.
    const Hit hit = HitSlot(x, y, m_rows);
    m_hoverRow = hit.hoverRow;
    if (hit.row >= 0) g_session.m_shortcutPage = uint8_t(hit.row);
    return hit.column;
}

int UIShortCutWnd::SlotUnder(int x, int y) {
    // HitColumn has to run before the page is read. With two rows or more, the point (40, 40) sets
    // page 1 and returns column 1, which makes slot 1 * 9 + 1 = 10.
    const int column = HitColumn(x, y);
    return column < 0 ? -1 : int(g_session.m_shortcutPage) * kColumns + column;
}

void UIShortCutWnd::OnProcess() {
    // The pointer comes in screen coordinates and is made relative to the bar. Testing it here
    // also clears the hover once the pointer has left the bar.
    auto [x, y] = Neighbours().PointerPos();
    m_hoverColumn = HitColumn(x - m_x, y - m_y);
    // The sweeps move: the bar is drawn anew every frame.
    Invalidate();
}

void UIShortCutWnd::OnLBtnDown(int x, int y) {
    // Presses on the top, left and right borders go to the frame's own handling; the rest of the
    // bar is for dragging slots.
    if (x >= kEdgeX || x < 4 || y < 4) return UIFrameWnd::OnLBtnDown(x, y);
    if (ReplayPlaying()) return;
    const int slot = SlotUnder(x, y);
    if (slot < 0) return;
    const SHORTCUT_SLOT& held = m_slots[size_t(slot)];
    if (held.m_id == 0) return;
    if (held.m_kind == kSkillKind) {
        const SKILL_INFO skill = g_session.GetSkillInfo(int(held.m_id));
        if (skill.m_isValid && skill.m_level > 0)
            Neighbours().StartSkillDrag(int(held.m_id), skill.m_name, held.m_count, slot);
        return;
    }
    const ITEM_INFO item = HeldItem(held.m_id);
    // The count comes from the inventory, because an item slot is stored with a count of 0.
    // Starting a drag does not change the slot.
    if (IsHeld(item)) Neighbours().StartItemDrag(item, item.m_num);
}

void UIShortCutWnd::OnLBtnDblClk(int x, int y) {
    // Called first for its side effect: the page sent as the row below is the one under the
    // pointer. Going through the message gives a double click and the hot key the same path.
    const int column = HitColumn(x, y);
    if (column >= 0) SendMsg(this, kMsgUseSlot, column, g_session.m_shortcutPage);
}

void UIShortCutWnd::OnRBtnDown(int x, int y) {
    if (x >= kEdgeX) return;
    const int slot = SlotUnder(x, y);
    if (slot < 0) return;
    const SHORTCUT_SLOT& held = m_slots[size_t(slot)];
    if (held.m_id == 0) return;
    if (held.m_kind == kSkillKind) {
        UIWindow* describe = g_windowMgr.OpenWindowById(kDescribeWndId);
        if (!describe) return;
        describe->SendMsg(this, kMsgDescribeSkill, intptr_t(held.m_id), 0, 0);
        const auto [px, py] = Neighbours().PointerPos();
        describe->Move(px + 24, py);
        return;
    }
    // This is a copy whose address goes to the description window, so it is valid only during that
    // call.
    ITEM_INFO item = HeldItem(held.m_id);
    if (!IsHeld(item)) return;
    if (UIWindow* describe = g_windowMgr.OpenWindowById(kItemDescribeWndId))
        describe->SendMsg(this, kMsgDescribeItem, reinterpret_cast<intptr_t>(&item));
}

std::string UIShortCutWnd::TooltipOf(int slot) const {
    // The slot number also serves as the index into hot key list 0, so an empty slot can still
    // show its key. Callers must pass a slot within 0 .. 35, as it is not checked here.
    HOTKEY_INFO hotKey;
    g_session.GetHotKey(hotKey, kHotKeyList, slot);
    const std::string key = hotKey.firstText;
    const SHORTCUT_SLOT& held = m_slots[size_t(slot)];
    if (held.m_id == 0) return key;
    if (held.m_kind == kSkillKind) {
        const SKILL_INFO skill = g_session.GetSkillInfo(int(held.m_id));
        const char* format = CSession::IsPercentSpSkill(int(held.m_id)) ? "%s %s Use Lv %d (Sp : %d%%)"
                                                                       : "%s %s Use Lv %d (Sp : %d)";
        return text::CheckedFormat(format, {key, skill.GetName(), int(held.m_count),
                                            skill.GetLevelUseSpAmount(held.m_count)});
    }
    const ITEM_INFO item = HeldItem(held.m_id);
    return text::CheckedFormat(MsgStr(kMsgItemTooltip), {key, item.GetDisplayName(), item.m_num});
}

void UIShortCutWnd::OnMouseHover(int x, int y) {
    const int column = HitColumn(x, y);
    if (column != m_hoverColumn) {
        m_hoverColumn = column;
        Invalidate();
    }
    if (m_hoverColumn < 0 || m_hoverRow < 0) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // The balloon lines up with the column's left edge and sits 17 pixels above the bar, whichever
    // row is hovered: x = 40 gives 36 / 29 * 29 + 4 = 33.
    int bx = (x - 4) / kColumnStep * kColumnStep + 4, by = -17;
    ClientToScreen(&bx, &by);
    const std::string text = TooltipOf(int(g_session.m_shortcutPage) * kColumns + m_hoverColumn);
    services->ShowHelpBalloon(text.c_str(), bx, by, kDefaultBalloon);
}

// --- Drops ---

void UIShortCutWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    // The end-of-drag message below is sent in every case, also when the drag could not be read or
    // the drop was refused.
    ShortcutDrag fields;
    if (Neighbours().ReadDrag(drag, &fields)) {
        if (fields.skill) DropSkill(x, y, fields);
        else if (fields.sourceKind != kDragFromShop) DropItem(x, y, fields);
    }
    SendModeMsg(kModeEndDrag);
}

void UIShortCutWnd::DropSkill(int x, int y, const ShortcutDrag& drag) {
    const int column = HitColumn(x, y);
    // A slot number counts only if the drag began in this bar; from elsewhere it must not be
    // mistaken for a bar slot.
    const int source = drag.sourceKind == kDragFromBar ? drag.sourceSlot : -1;
    if (column < 0) {
        // Dragged off the bar: the source slot empties.
        if (source < 0 || source >= kSlots) return;
        // The sweep is keyed by position, not by the slot's content, so it has to be removed along
        // with the entry or it would go on being drawn over the emptied slot.
        if (SKILL_COOLDOWN* delay = DelayOfSkill(drag.index)) {
            if (auto found = FindKeyed(delay->m_shortcutTimers, source); found != delay->m_shortcutTimers.end())
                delay->m_shortcutTimers.erase(found);
        }
        // Id 0 marks the entry empty; Refresh skips it whatever its kind.
        g_session.SetShortcutSlot(kSkillKind, 0, 0, source);
        SendMsg(this, kMsgRefresh);
        return;
    }
    const SKILL_INFO skill = g_session.GetSkillInfo(drag.index);
    if (!skill.m_isValid || skill.m_level <= 0) return;
    // The page was set by the HitColumn call above, so this is the row of the drop and not of an
    // earlier hover.
    const int target = int(g_session.m_shortcutPage) * kColumns + column;
    g_session.SetShortcutSlot(kSkillKind, uint32_t(drag.index), drag.level, target);
    // A sweep left at the target belonged to the icon being replaced. A skill dropped back on its
    // own slot keeps its sweep.
    if (target != source) RemoveFirstKeyed(target);
    SKILL_COOLDOWN* delay = DelayOfSkill(drag.index);
    if (delay && Running(*delay, DelayNow())) {
        Timers& timers = delay->m_shortcutTimers;
        // Both iterators are taken before the vector changes. Each branch does at most one push or
        // erase as its last step, so neither iterator is used after it has become invalid.
        const auto fromSource = source >= 0 ? FindKeyed(timers, source) : timers.end();
        const auto inRow = FindInRowOf(timers, target);
        // Within a row the sweep travels with the icon: from slot 2 to slot 5 its x goes from 63
        // to 150 and its y stays 4.
        if (fromSource != timers.end() && fromSource->m_y == SlotY(target)) {
            MoveTo(*fromSource, target);
        } else if (fromSource != timers.end()) {
            if (inRow != timers.end()) MoveTo(*inRow, target);
            else if (FindKeyed(timers, target) == timers.end()) timers.push_back(TimerFor(target, *delay));
        } else if (inRow != timers.end()) {
            timers.erase(inRow);
        }
    }
    SendMsg(this, kMsgRefresh);
}

void UIShortCutWnd::DropItem(int x, int y, const ShortcutDrag& drag) {
    // The drag names an inventory index. These checks come before HitColumn, so a refused item
    // does not change the current page.
    const ITEM_INFO item = g_session.FindInventoryItem(drag.index);
    if (item.m_itemIndex == 0 || !item.m_isIdentified || !ItemFitsSlot(item.m_type, item.m_wearableLocation)) return;
    const int column = HitColumn(x, y);
    if (column < 0) return;
    const int target = int(g_session.m_shortcutPage) * kColumns + column;
    // The slot stores the item id, not the inventory index, and is looked up again by id whenever
    // it is shown or used. The amount is not stored.
    g_session.SetShortcutSlot(kItemKind, uint32_t(item.GetItemId()), 0, target);
    if (target != drag.sourceSlot) RemoveFirstKeyed(target);
    SendMsg(this, kMsgRefresh);
}

// --- Drawing ---

void UIShortCutWnd::OnDraw() {
    // The order matters: the hover box lies beneath the icons, and DrawSlots must come before
    // DrawDelays, which reads the icon list it builds.
    CBitmapRes* background = UIPicture(kBackground);
    for (int r = 0; r < m_rows; ++r) DrawBitmap(0, kRowHeight * r, background, false);
    if (m_hoverColumn >= 0 && m_hoverRow >= 0)
        DrawBox(kColumnStep * m_hoverColumn + 5, kRowHeight * g_session.m_shortcutPage + 5, kIconSize, kIconSize,
                kHoverBox);
    DrawSlots();
    for (int r = 0; r < m_rows; ++r)
        TextOutWithColor(m_w - 13, kRowHeight * r + 12, std::to_string(r + 1).c_str(), 0, 0, 12, kBlack, false);
    DrawDelays();
}

void UIShortCutWnd::DrawSlots() {
    // The list is rebuilt on every draw and holds skill icons of the visible rows only, so
    // DrawDelays adds no sweeps for hidden rows, items or skills that are no longer valid.
    std::list<SKILL_SLOT>& icons = g_session.m_shortcutSkillSlots;
    icons.clear();
    for (int slot = 0; slot < m_rows * kColumns; ++slot) {
        const SHORTCUT_SLOT& held = m_slots[size_t(slot)];
        if (held.m_id == 0) continue;
        const int x = SlotX(slot), y = SlotY(slot);
        if (held.m_kind == kSkillKind) {
            const SKILL_INFO skill = g_session.GetSkillInfo(int(held.m_id));
            if (!skill.m_isValid) continue;
            CBitmapRes* icon = UIPicture(CSession::MakeItemBmpName(skill.m_name).c_str());
            if (!icon) icon = UIPicture(kMissingIcon);
            if (icon) DrawBitmap(x, y, icon, true);
            // Listed even if no picture could be loaded, so the delay is still shown over the
            // slot.
            icons.push_back(SKILL_SLOT{int32_t(held.m_id), x, y, kIconSize, kIconSize});
            if (held.m_count != 0)
                TextOutWithOutline(x + 14, y + 15, std::to_string(held.m_count).c_str(), 0, kBlack, kWhite, 0, 11,
                                   false);
            continue;
        }
        const ITEM_INFO item = HeldItem(held.m_id);
        if (IsHeld(item)) DrawItemIconWithCount(x, y, item, true, true);
    }
}

void UIShortCutWnd::DrawDelays() {
    const uint32_t now = DelayNow();
    CCooltimerMgr* fans = CCooltimerMgr::GetInstance();
    std::list<SKILL_COOLDOWN>& delays = g_session.m_skillCooldownList;
    // Expired records are erased from the session's list here, together with their timers. erase
    // returns the next record, so the iterator moves on by itself only for running ones.
    for (auto record = delays.begin(); record != delays.end();) {
        if (!Running(*record, now)) {
            record = delays.erase(record);
            continue;
        }
        Timers& timers = record->m_shortcutTimers;
        // Gives a sweep to each covered icon that lacks one, such as a skill placed on the bar
        // after its delay began. The FindKeyed test keeps later draws from adding the same sweep
        // again.
        for (const SKILL_SLOT& icon : g_session.m_shortcutSkillSlots) {
            const int slot = SlotAt(icon.m_x, icon.m_y);
            if (slot >= 0 && DelayCovers(record->m_skillId, icon.m_skillId) && FindKeyed(timers, slot) == timers.end())
                timers.push_back(TimerFor(slot, *record));
        }
        // Without the fan drawer the timers are still kept up to date; they are just not drawn.
        if (fans) {
            for (const SKILL_COOLTIMER& timer : timers) {
                CCooltimer fan(SlotAt(timer.m_x, timer.m_y), timer.m_x, timer.m_y, timer.m_length, timer.m_start,
                               int32_t(timer.m_offset), 0);
                fans->Draw(0, 0, 12, 12, fan, m_rows * kRowHeight + 4, m_x, m_y);
            }
        }
        ++record;
    }
}

void RegisterShortcutWnd() {
    // The new bar has its window id but no controls or filled slots until OnCreate runs.
    // Registering and unregistering must use the same id.
    RegisterWindowConstructor(UIShortCutWnd::kWindowId, [](int) -> UIWindow* { return new UIShortCutWnd; });
}

void UnregisterShortcutWnd() { UnregisterWindowConstructor(UIShortCutWnd::kWindowId); }
