/*
 * Runs three kinds of small HUD window: corner buttons that open a window or send the cash shop
 * packet, a timed notice of something obtained, and a display that compares worn totals with those
 * after an exchange. The corner buttons share one class, and the window id picks both their
 * pictures and their action. The notice is filled by messages, of which the identified flag must
 * come before the text, and it closes itself when its time is up. The display recomputes its
 * totals on messages, from the session's equipment and the item table, and drawing only reads the
 * results.
 */
#include "windows/hud/notify_wnds.h"

#include <cstdlib>
#include <cstring>

#include "data/items/item_tables.h"
#include "session/session.h"
#include "shell/util.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"

namespace {

constexpr char kPictureFolder[] = QV_BASIC_INTERFACE;

// The pictures of each corner button: normal, hover, pressed.
struct ButtonPictures {
    int windowId;
    const char* normal;
    const char* hover;
    const char* pressed;
};
// The rows cover the same window ids as kButtonIds near the end of the file. An id registered
// there without a row here would give a window with no button.
constexpr ButtonPictures kButtonPictures[] = {
    {window_ids::kLevelUpWnd, "lv_up_off.bmp", "lv_up_off.bmp", "lv_up_on.bmp"},
    {window_ids::kJobLevelUpWnd, "lv_up_off.bmp", "lv_up_off.bmp", "lv_up_on.bmp"},
    {window_ids::kNotifyQuestWnd, "quest_off.bmp", "quest_off.bmp", "quest_on.bmp"},
    {window_ids::kCashShopButtonWnd, "NC_CashShop.bmp", "NC_CashShop.bmp", "NC_CashShop.bmp"},
    {window_ids::kQuestButtonWnd, "nc_quest_On.bmp", "nc_quest_On.bmp", "nc_quest_On.bmp"},
};

const ButtonPictures* PicturesOf(int windowId) {
    for (const ButtonPictures& row : kButtonPictures)
        if (row.windowId == windowId) return &row;
    return nullptr;
}

constexpr int kFontKind = 0, kFontHeight = 12;
constexpr uint32_t kBlack = 0;
// Message texts.
constexpr int kTextItemObtained = 153, kTextMoneyObtained = 327, kTextCount = 696, kTextParam1 = 269,
              kTextParam2 = 270;

} // namespace

// --- The corner buttons ---

UINotifyButtonWnd::UINotifyButtonWnd(UIWindowMgr& manager, int windowId) : m_mgr(manager) { m_id = windowId; }

void UINotifyButtonWnd::OnCreate(int, int) {
    const ButtonPictures* pictures = PicturesOf(m_id);
    if (!pictures) return;
    auto* button = new UIBitmapButton;
    button->SetBitmapName((kPictureFolder + std::string(pictures->normal)).c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((kPictureFolder + std::string(pictures->hover)).c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((kPictureFolder + std::string(pictures->pressed)).c_str(), UIBitmapButton::kPressed);
    // The size comes from the button's own bitmap measurements, so the pictures have to be named
    // before this.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(0, 0);
    button->m_id = kCmdButton;
    AddChild(button);
}

intptr_t UINotifyButtonWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgCommand) return UIWindow::SendMsg(sender, message, a, b, c, d);
    if (a == kCmdButton) OnClick();
    return 0;
}

void UINotifyButtonWnd::OnClick() {
    // Opening can give no window, so only a window that exists is raised.
    const auto openOnTop = [this](int id) {
        UIWindow* window = m_mgr.OpenWindowById(id);
        if (window) m_mgr.BringToTop(window);
        return window;
    };
    switch (m_id) {
    case window_ids::kLevelUpWnd: {
        UIWindow* status = m_mgr.OpenWindowById(kStatusWnd);
        if (!status) return;
        // A status window still at its folded height is told to restore itself before it is
        // raised; otherwise the click would bring up only the folded window.
        if (status->m_h == kFoldedHeight) status->SendMsg(this, kMsgCommand, kCmdRestore);
        m_mgr.BringToTop(status);
        return;
    }
    case window_ids::kJobLevelUpWnd: openOnTop(kSkillListWnd); return;
    case window_ids::kNotifyQuestWnd: openOnTop(kQuestWnd); return;
    case window_ids::kCashShopButtonWnd: {
        // While either shop window is open the click sends nothing.
        if (m_mgr.FindWindowById(kCashShopWnd) || m_mgr.FindWindowById(kShopWnd)) return;
        // The packet is nothing but its two-byte id, low byte first: an id of 0x1234 would go out
        // as 34 12.
        uint8_t packet[2] = {uint8_t(kOpenCashShop & 0xFF), uint8_t(kOpenCashShop >> 8)};
        if (IWindowMgrInputNeighbours* input = m_mgr.Input()) input->SendPacket(packet, sizeof packet);
        return;
    }
    case window_ids::kQuestButtonWnd:
        // Unlike the quest notice above, this button leaves a quest window that is already open
        // where it is, without raising it.
        if (!m_mgr.FindWindowById(kQuestWnd)) m_mgr.OpenWindowById(kQuestWnd);
        return;
    default: return;
    }
}

// --- The item-obtain notice ---

namespace item_obtain {

// Adds 54 to the text width and rounds up to a multiple of 28: a text of 100 gives 154 and then
// 168, a text of 58 gives exactly 112, and an empty text gives 56.
int NoticeWidth(int textWidth) {
    constexpr int kStep = 28;
    int width = textWidth + 54;
    width = (width + kStep - 1) / kStep * kStep;
    return width < 34 ? 34 : width;
}

} // namespace item_obtain

UINotifyItemObtainWnd::UINotifyItemObtainWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

namespace {

uint32_t NowMs() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

} // namespace

void UINotifyItemObtainWnd::OnProcess() {
    // SetNotice sets m_shownTime anew, so a second notice arriving in an open window gets the full
    // time again.
    if (NowMs() > m_shownTime + item_obtain::kShownMs) m_mgr.CloseWindowById(kWindowId);
}

intptr_t UINotifyItemObtainWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    switch (message) {
    // This has to arrive before kMsgText, because SetNotice builds the item's name from the flag
    // at that moment. It asks for no redraw of its own.
    case kMsgIdentified: m_identified = a != 0; return 0;
    case kMsgText: SetNotice(a != 0, int(b), reinterpret_cast<const char*>(c)); return 0;
    case kMsgItem:
        // The item is copied into the window's own m_item. A null pointer keeps the item from
        // before.
        if (a) m_item.CopyFrom(*reinterpret_cast<const ITEM_INFO*>(a));
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UINotifyItemObtainWnd::SetNotice(bool money, int count, const char* idText) {
    m_isMoney = money;
    if (money) {
        char number[kFormatThousandsSize];
        m_noticeText = text::CheckedFormat(MsgStr(kTextMoneyObtained), {std::string(FormatThousands(count, number))});
        m_iconName.clear();
    } else {
        // The id text serves as the icon's name and, through the temporary item below, as the
        // source of the display name. A null pointer leaves the name empty, and OnDraw then draws
        // no icon.
        m_iconName = idText ? idText : "";
        ITEM_INFO named;
        named.m_itemName = m_iconName;
        named.m_isIdentified = m_identified ? 1 : 0;
        m_noticeText = text::CheckedFormat(MsgStr(kTextItemObtained), {named.GetDisplayName(), count});
    }
    // The whole sentence sets the window's width, while OnDraw writes the name and count held in
    // m_item.
    const int width = item_obtain::NoticeWidth(
        GetTextWidth(m_noticeText.c_str(), int(m_noticeText.size()), kFontKind, kFontHeight, false));
    if (width != m_w) Resize(width, m_h);
    Invalidate();
    m_shownTime = NowMs();
}

void UINotifyItemObtainWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    if (!m_iconName.empty()) DrawItemIcon(13, 5, m_iconName.c_str(), m_identified);
    // An item's name starts at 41 to clear the icon drawn at 13; a money notice has no icon, so
    // its text starts at 13.
    const int x = m_isMoney ? 13 : 41, y = 10;
    const int maxWidth = m_w - 50;
    const std::string count = text::CheckedFormat(MsgStr(kTextCount), {int(m_item.m_num)});
    const int countWidth = GetTextWidth(count.c_str(), int(count.size()), kFontKind, kFontHeight, false);
    // The name gets the room the count leaves, and at least 0: a window 168 wide has 118 for both,
    // so a count 30 wide leaves 88.
    item_name::DrawItemNameInBox(*this, x, y, maxWidth - countWidth > 0 ? maxWidth - countWidth : 0, m_item);
    int nameWidth = 0;
    const std::string name = m_item.GetDisplayName();
    nameWidth = GetTextWidth(name.c_str(), int(name.size()), kFontKind, kFontHeight, false);
    // The same limit applied to the name's measured width puts the count right behind the name:
    // with 88 free, a name 60 wide puts it at x + 60 and a name 120 wide at x + 88.
    if (nameWidth > maxWidth - countWidth) nameWidth = maxWidth - countWidth > 0 ? maxWidth - countWidth : 0;
    TextOutWithColor(x + nameWidth, y, count.c_str(), int(count.size()), kFontKind, kFontHeight, kBlack, false);
}

// --- The parameter-change display ---

UIItemParamChangeDisplayWnd::UIItemParamChangeDisplayWnd(UIWindowMgr& manager) : m_mgr(manager) {
    m_id = kWindowId;
}

// Computes the totals once at creation, so that the first drawing already has the worn values.
void UIItemParamChangeDisplayWnd::OnCreate(int, int) { SendMsg(this, kMsgRecompute); }

void UIItemParamChangeDisplayWnd::SaveLayout() {
    // The record is the one handed over by kMsgLayout; before that message there is nowhere to
    // save to.
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

intptr_t UIItemParamChangeDisplayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                              intptr_t d) {
    switch (message) {
    case kMsgLayout: {
        // The pointer itself is kept, since SaveLayout later writes through it, so the record must
        // stay alive as long as the window may save.
        m_layout = reinterpret_cast<ITEMPARAMCHANGEDISPLAYWNDINFO*>(a);
        if (!m_layout) return 0;
        // A stored place that does not pass the check against the present screen size is replaced
        // in the record itself before the window moves there.
        if (!m_layout->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
            m_layout->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
        Move(m_layout->x, m_layout->y);
        return 0;
    }
    case kMsgCandidate:
        // The candidate's id arrives as text, and a null pointer clears it. Recompute(true) then
        // reads the candidate's parameters anew.
        m_candidateId = a ? reinterpret_cast<const char*>(a) : "";
        Recompute(true);
        return 0;
    case kMsgRecompute: Recompute(false); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

namespace {

// Both passes of Recompute use this test, so a slot that is empty or holds a count other than 1
// neither adds to the totals nor counts as replaced.
bool WornItem(const ITEM_INFO& item) { return item.m_itemIndex != 0 && item.m_num == 1; }

// The entry's two parameter values, or false when it holds another number of them.
bool TwoParams(const ITEM_DESC& entry, int* first, int* second) {
    // On false the outputs are left untouched, so callers set the zeros themselves where they need
    // them.
    if (entry.m_params.size() != 2) return false;
    *first = entry.m_params[0];
    *second = entry.m_params[1];
    return true;
}

// strtol gives 0 for text that does not start with a number, so such text looks up entry 0.
int32_t IdOf(const std::string& idText) { return int32_t(std::strtol(idText.c_str(), nullptr, 10)); }

} // namespace

// Works out three pairs: the worn totals, the candidate's values and those of the item it would
// replace. With newCandidate false the candidate's pair stays as last read, while the other two
// follow the session's present equipment.
void UIItemParamChangeDisplayWnd::Recompute(bool newCandidate) {
    // Worn totals: an item covering several slots counts once.
    m_worn1 = m_worn2 = 0;
    int32_t covered = 0;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        const ITEM_INFO item = g_session.GetEquipSlotItem(slot);
        if (!WornItem(item)) continue;
        const ITEM_DESC& entry = GetItemTableEntry(item.GetItemId());
        // Locations already counted are collected as bits. An item with mask 3 found in two slots
        // adds its values at the first and is skipped at the second, as is any later item that
        // shares a bit with it.
        if (entry.m_locationMask & covered) continue;
        covered |= entry.m_locationMask;
        int first = 0, second = 0;
        if (TwoParams(entry, &first, &second)) {
            m_worn1 += first;
            m_worn2 += second;
        }
    }
    const ITEM_DESC& candidate = GetItemTableEntry(IdOf(m_candidateId));
    if (newCandidate && !TwoParams(candidate, &m_candidate1, &m_candidate2)) m_candidate1 = m_candidate2 = 0;
    // The worn item the candidate would replace: the first that shares a location.
    m_replaced1 = m_replaced2 = 0;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        const ITEM_INFO item = g_session.GetEquipSlotItem(slot);
        if (!WornItem(item)) continue;
        const ITEM_DESC& entry = GetItemTableEntry(item.GetItemId());
        if (!(entry.m_locationMask & candidate.m_locationMask)) continue;
        // A replaced item without exactly two parameters takes nothing off the totals, but it
        // still ends the search.
        if (!TwoParams(entry, &m_replaced1, &m_replaced2)) m_replaced1 = m_replaced2 = 0;
        break;
    }
    // With 50 worn, a candidate of 20 and a replaced item of 15, the new total is 55.
    m_new1 = m_worn1 + m_candidate1 - m_replaced1;
    m_new2 = m_worn2 + m_candidate2 - m_replaced2;
    Invalidate();
}

void UIItemParamChangeDisplayWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    DrawPair(20, MsgStr(kTextParam1), m_worn1, m_new1);
    DrawPair(152, MsgStr(kTextParam2), m_worn2, m_new2);
}

// The label, the worn total, the marker and the total after the exchange.
void UIItemParamChangeDisplayWnd::DrawPair(int labelX, const char* label, int worn, int now) {
    constexpr int kY = 10;
    TextOutWithColor(labelX, kY, label, 0, kFontKind, kFontHeight, kBlack, false);
    const std::string before = std::to_string(worn), after = std::to_string(now);
    TextOutWithColor(labelX + 50, kY, before.c_str(), int(before.size()), kFontKind, kFontHeight, kBlack, false);
    TextOutWithColor(labelX + 90, kY, after.c_str(), int(after.size()), kFontKind, kFontHeight, kBlack, false);
    // The marker stands between the two numbers: a label at 20 puts the worn total at 70, the
    // marker at 90 and the new total at 110.
    const int x0 = labelX + 70;
    if (worn < now) {
        // The point is at the top for a gain; the triangle for a loss further down has its point
        // at the bottom.
        FillTriangle(x0 + 4, 11, x0, 19, x0 + 8, 19, 0x0000FF);
    } else if (worn == now) {
        // The two triangles share a diagonal and together fill a flat bar 8 wide and 4 high, the
        // sign for no change.
        FillTriangle(x0, 13, x0 + 8, 13, x0, 17, 0x505050);
        FillTriangle(x0 + 8, 13, x0, 17, x0 + 8, 17, 0x505050);
    } else {
        FillTriangle(x0, 11, x0 + 8, 11, x0 + 4, 19, 0xFF0000);
    }
}

// --- Registration ---

namespace {

// Registering and unregistering both walk this list, so an id added here is covered by both.
constexpr int kButtonIds[] = {window_ids::kLevelUpWnd, window_ids::kJobLevelUpWnd, window_ids::kNotifyQuestWnd,
                              window_ids::kCashShopButtonWnd, window_ids::kQuestButtonWnd};

} // namespace

// The constructors hold the manager by reference, so it must outlive their registrations.
void RegisterNotifyWindows(UIWindowMgr& manager) {
    for (int id : kButtonIds)
        RegisterWindowConstructor(id, [&manager](int windowId) -> UIWindow* {
            // One constructor serves all the corner buttons: the id passed in becomes the window's
            // m_id, which later selects the pictures and the action.
            return new UINotifyButtonWnd(manager, windowId);
        });
    RegisterWindowConstructor(UINotifyItemObtainWnd::kWindowId,
                              [&manager](int) -> UIWindow* { return new UINotifyItemObtainWnd(manager); });
    RegisterWindowConstructor(UIItemParamChangeDisplayWnd::kWindowId,
                              [&manager](int) -> UIWindow* { return new UIItemParamChangeDisplayWnd(manager); });
}

// Takes off everything RegisterNotifyWindows put in; a window class added there needs its line
// here too, or its constructor would keep a reference to the manager.
void UnregisterNotifyWindows() {
    for (int id : kButtonIds) UnregisterWindowConstructor(id);
    UnregisterWindowConstructor(UINotifyItemObtainWnd::kWindowId);
    UnregisterWindowConstructor(UIItemParamChangeDisplayWnd::kWindowId);
}
