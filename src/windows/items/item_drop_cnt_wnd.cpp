/*
 * Decides what an amount typed for a dragged stack comes to and carries that decision out. A mode
 * message leaves its number in m_state, SetShow fills the edit from the drag record, and OnOk
 * passes both to Decide. Decide sends nothing: it compares the value with what the session says
 * the source holds and answers a Confirm. OnOk then acts on that answer in a fixed order: bound
 * text, new drag count, receiver or drop, end of drag, hiding. The receiver must be told before
 * the drag ends, because the amount travels in the drag record and not in the message.
 */
#include "windows/items/item_drop_cnt_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/items/item_info.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "shell/pending_routes.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/window_services.h"
#include "shell/ui_messages.h"

namespace item_drop_cnt {

namespace {

constexpr int kNameX = 15, kNameY = 6, kNameHeight = 15;
constexpr int kEditX = 15, kEditY = 22, kEditWidth = 80, kEditHeight = 16;
constexpr int kOkFromRight = 55, kOkFromBottom = 32;
constexpr int kEditGrey = 232;

// Drag kinds: where the drag started.
constexpr int kFromInventory = 1, kFromStorage = 6, kFromCart = 9, kFromShopMake = 10, kFromMirror = 11,
              kFromVisitedShop = 13, kFromBox = 15, kFromVisitedBuyList = 19, kFromBuyingMirror = 20;

int32_t InventoryCount(int32_t index) { return g_session.FindInventoryItem(index).m_num; }

// A move that ends the drag and tells nobody.
Confirm Cancelled() { return {}; }

// A move of `count` to a receiver.
Confirm MoveTo(int receiver, int32_t count, intptr_t arg = 0) {
    // Leaves drop false and boundShown 0; mode 0 and Purchase set those on the returned value.
    Confirm confirm;
    confirm.move = true;
    confirm.count = count;
    confirm.receiver = receiver;
    confirm.receiverArg = arg;
    return confirm;
}

// Modes whose source is a list of the session: what it still holds. A
// value below 1 never moves anything from these.
Confirm FromHeldList(int receiver, int32_t value, int32_t limit, intptr_t arg = 0) {
    // The value is cut to the limit, not refused, when it is too high: with 5 held, a typed 8
    // moves 5 and a typed 3 moves 3.
    if (limit == 0 || value <= 0) return Cancelled();
    return MoveTo(receiver, std::min(value, limit), arg);
}

// Modes that check the drag's source kind first: a wrong kind or an
// emptied source moves nothing; a value below 1 moves one.
struct KindRule {
    // The two kinds are the sources the mode accepts; -1 fills the second place where there is
    // only one.
    int mode, receiver;
    int kinds[2];
};
// Decide searches this table before its switch, so a mode listed here does not reach a case there.
// A new mode needs a row here and a case in KindLimit, whose default of 0 would cancel every move.
constexpr KindRule kKindRules[] = {
    {7, 33, {kFromCart, kFromInventory}},  {8, 40, {kFromInventory, kFromStorage}},
    {9, 41, {kFromMirror, -1}},            {10, 42, {kFromShopMake, -1}},
    {11, 43, {kFromVisitedShop, -1}},      {17, 178, {kFromBuyingMirror, -1}},
    {18, 179, {kFromVisitedBuyList, -1}},
};

// Where a mode has two sources, only one kind is compared. ByKind has already turned away other
// kinds, so the second branch stands for the remaining kind of the rule. Mode 11 looks its amount
// up by the item's id text, the others by index.
int32_t KindLimit(int mode, const AmountDrag& drag) {
    const int32_t index = drag.itemIndex;
    switch (mode) {
    case 7: return drag.sourceKind == kFromCart ? g_session.GetCartAmount(index) : InventoryCount(index);
    case 8: return drag.sourceKind == kFromInventory ? InventoryCount(index) : g_session.GetStorageAmount(index);
    case 9: case 17: return g_session.GetBuyingStoreCandidateAmount(index);
    case 10: return g_session.GetShopMakeAmount(index);
    case 11: return g_session.GetVendorPurchaseAmountById(drag.itemIdText);
    case 18: return g_session.GetVendorPurchaseAmount(index);
    default: return 0;
    }
}

Confirm ByKind(const KindRule& rule, int32_t value, const AmountDrag& drag) {
    // The kind is checked before the limit because KindLimit relies on it to pick the right list.
    if (drag.sourceKind != rule.kinds[0] && drag.sourceKind != rule.kinds[1]) return Cancelled();
    const int32_t limit = KindLimit(rule.mode, drag);
    if (limit == 0) return Cancelled();
    // Raising to 1 comes before the cut to the limit. With 5 held, a typed 0 moves 1 and a typed 9
    // moves 5.
    return MoveTo(rule.receiver, std::min(std::max(value, 1), limit));
}

// Modes 1 and 21: at most kMostAtOnce, and the player is told whenever the
// amount comes to it.
Confirm Purchase(int receiver, int32_t value, bool valueAsArg) {
    if (value <= 0) return Cancelled();
    // The cut comes before the comparison below, so the bound is shown both for 45000, which
    // becomes 30000, and for exactly 30000. For 29999 nothing is shown.
    value = std::min(value, kMostAtOnce);
    Confirm confirm = MoveTo(receiver, value, valueAsArg ? value : 0);
    if (value == kMostAtOnce) confirm.boundShown = kMostAtOnce;
    return confirm;
}

// The inventory takes a stack from storage, the cart or a box.
Confirm ToInventory(int32_t value, const AmountDrag& drag, bool setUpShopOpen) {
    if (value <= 0) return Cancelled();
    // The value -1 marks a source kind the switch does not know, which keeps it apart from a real
    // limit of 0. For such a kind the return below takes the drag's own count and ignores the
    // typed one.
    int32_t limit = -1;  // none found: the count stays
    switch (drag.sourceKind) {
    case kFromStorage: limit = g_session.GetStorageAmount(drag.itemIndex); break;
    case kFromCart:
        if (setUpShopOpen) return Cancelled();  // the cart's items are being put up for sale
        limit = g_session.GetCartAmount(drag.itemIndex);
        break;
    case kFromBox: limit = drag.count; break;
    default: break;
    }
    return MoveTo(8, limit < 0 ? drag.count : std::min(value, limit));
}

} // namespace

// Answers from its arguments and the session alone and sends nothing, so the caller alone decides
// when the result takes effect. The numbers given to MoveTo and the helpers are window ids, which
// OnOk looks up.
Confirm Decide(int mode, int32_t value, const AmountDrag& drag, bool setUpShopOpen) {
    for (const KindRule& rule : kKindRules)
        if (rule.mode == mode) return ByKind(rule, value, drag);
    const int32_t index = drag.itemIndex;
    switch (mode) {
    case 0: {
        // A drop on the world is refused when out of range, not cut: with 10 dragged, a typed 12
        // drops nothing.
        if (value < 1 || value > drag.count) return Cancelled();
        Confirm confirm = MoveTo(0, value);
        confirm.drop = true;
        return confirm;
    }
    case 1: return Purchase(23, value, false);
    case 21: return Purchase(272, value, true);
    case 2: return FromHeldList(24, value, g_session.GetShopItemAmount(index));
    case 16: return FromHeldList(161, value, g_session.GetShopItemAmount(index));
    case 3: return FromHeldList(22, value, g_session.GetPurchaseAmountById(drag.itemIdText));
    case 22: return FromHeldList(271, value, g_session.GetPurchaseAmountById(drag.itemIdText));
    // Modes 4 and 15 pass 1 as message 38's argument. Mode 4 shares receiver 22 with mode 3, so
    // the argument is what tells the two apart there.
    case 4: return FromHeldList(22, value, g_session.GetSellAmount(index), 1);
    case 15: return FromHeldList(160, value, g_session.GetSellAmount(index), 1);
    // The item must still be in the inventory when OK is pressed. If the count read for it is 0,
    // the drag's own count is used in place of the typed value.
    case 5: case 13: {
        if (!g_session.HasInventoryItem(index) || value <= 0) return Cancelled();
        const int32_t limit = InventoryCount(index);
        return MoveTo(mode == 5 ? 31 : 117, limit != 0 ? std::min(value, limit) : drag.count);
    }
    case 6: return ToInventory(value, drag, setUpShopOpen);
    // No source is consulted here, so the typed value goes on uncut.
    case 12: return value <= 0 ? Cancelled() : MoveTo(44, value);
    case 19: {
        if (value <= 0) return Cancelled();
        // From 100 up the whole amount is refused and the bound is shown, with no cut to a smaller
        // amount: 99 moves 99, 100 moves nothing.
        if (std::min(value, kMostAtOnce) >= kCashShopBound) {
            Confirm refused = Cancelled();
            refused.boundShown = kCashShopBound;
            return refused;
        }
        return MoveTo(184, value);
    }
    case 20: {
        // This limit is looked up by id text. When nothing is found under it, a positive typed
        // value only serves as consent and the drag's own count is moved.
        const int32_t limit = g_session.GetPurchaseAmountById(drag.itemIdText);
        if (limit > 0) return MoveTo(184, std::min(value, limit));
        return value <= 0 ? Cancelled() : MoveTo(184, drag.count);
    }
    default: return Cancelled();  // 14 and unknown modes: the box only closes
    }
}

// The local static is built on the first call and then lasts, so the receivers already reached are
// remembered between uses of the box.
PendingRoutes& PendingReceivers() {
    // None left: every window the box hands an amount to is built.
    static PendingRoutes receivers("amount receiver window", PendingRoutes::Format::Decimal, {});
    return receivers;
}

} // namespace item_drop_cnt

namespace {

using namespace item_drop_cnt;

constexpr int kChatTakesFocus = 54;
constexpr uint32_t kChatRed = 0x0000FF;

IItemDropCntNeighbours& Neighbours() { return shell::Need<IItemDropCntNeighbours>(); }

// Null stands both for a window that is not there and for missing window services; callers treat
// the two alike.
UIWindow* FindWindow(int id) {
    IWindowServices* services = GetWindowServices();
    return services ? services->FindWindowById(id) : nullptr;
}

void SendModeMsg(int message, intptr_t a = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, 0);
}

void ShowBound(int bound) {
    // The string must live until the second dispatch below returns, since that message carries
    // only a raw pointer into it.
    const std::string text = text::CheckedFormat(MsgStr(kBoundText), {bound});
    g_windowMgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
    g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text.c_str()), kChatRed);
}

} // namespace

void UIItemDropCntWnd::OnCreate(int cx, int cy) {
    m_itemNameText = new UIStaticText;
    m_itemNameText->Create(cx - 2 * kNameX, kNameHeight);
    m_itemNameText->Move(kNameX, kNameY);
    AddChild(m_itemNameText);

    m_amountEdit = new UIEditCtrl;
    m_amountEdit->Create(kEditWidth, kEditHeight);
    m_amountEdit->Move(kEditX, kEditY);
    // OnOk's conversion relies on this limit: six digits reach 999999 at most, well inside 32
    // bits. Raising it towards ten digits would need a checked conversion there.
    m_amountEdit->SetMaxLength(kMaxChars);
    m_amountEdit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    AddChild(m_amountEdit);

    // The place is measured from the right and bottom edges: in a box of 182 x 46 the button lies
    // at (127, 14).
    AddPictureButton(*this, "btn_ok", kOk, cx - kOkFromRight, cy - kOkFromBottom);
    m_defaultId = kOk;  // Enter presses OK
    m_cancelId = 0;     // Esc does nothing
    m_state = 0;
    // Hidden until someone asks for an amount, so that the first showing
    // fills the box.
    m_show = 0;
}

void UIItemDropCntWnd::OnDraw() { DrawSysBox(); }

void UIItemDropCntWnd::SetShow(bool show) {
    UIFrameWnd::SetShow(show);
    IWindowServices* services = GetWindowServices();
    if (!show) {
        // The focus is handed on only when the edit holds it. Otherwise typing would keep going to
        // a hidden field, while a focus that already lies elsewhere must stay there.
        if (services && m_amountEdit && services->GetFocusWindow() == m_amountEdit)
            if (UIWindow* chat = FindWindow(window_ids::kChatWnd)) chat->SendMsg(this, kChatTakesFocus);
        if (services) services->RemoveSnapRect(this);
        return;
    }
    AmountDrag drag;
    const bool dragging = Neighbours().ReadDrag(&drag);
    if (m_amountEdit) {
        // The text is set before SelectAll so that the selection covers the new count and the
        // first key typed replaces it.
        m_amountEdit->SetText(std::to_string(drag.count).c_str());
        if (services) services->SetFocusWindow(m_amountEdit);
        m_amountEdit->SelectAll();
    }
    if (dragging && !drag.itemIdText.empty() && m_itemNameText) {
        // A temporary record with just the name and the identified flag is enough to get a display
        // name. Without a drag or an id text the label keeps its former text, which kMsgName can
        // replace.
        ITEM_INFO item;
        item.m_itemName = drag.itemIdText;
        item.m_isIdentified = drag.identified ? 1 : 0;
        m_itemNameText->SetText(item.GetDisplayName().c_str());
    }
    Invalidate();
    if (services) services->UpdateSnapRect(this);
}

intptr_t UIItemDropCntWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kOk) OnOk(b, c, d);
        return 0;
    case kMsgMode:
        m_state = int(a);
        // Mode 20 brings its own starting amount in b. SetShow writes the drag's count into the
        // same field, so this message has to come after the box is shown or its amount is
        // overwritten.
        if (m_state == 20 && m_amountEdit) m_amountEdit->SetText(std::to_string(b).c_str());
        return 0;
    case kMsgName:
        if (b && m_itemNameText) {
            m_itemNameText->SetText(reinterpret_cast<const char*>(b));
            Invalidate();
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemDropCntWnd::OnOk(intptr_t b, intptr_t c, intptr_t d) {
    IItemDropCntNeighbours& neighbours = Neighbours();
    IWindowServices* services = GetWindowServices();
    // A replayed click brings the amount that was typed: the box's own edit
    // is empty then.
    const bool replayed = services && services->IsReplayPlaying() && b == kReplayedClick;
    const char* text = m_amountEdit ? m_amountEdit->GetText() : "";
    // An empty field leaves the box open and the drag running, so the player can still type an
    // amount.
    if (!replayed && (!text || !*text)) return;
    int32_t value = replayed ? int32_t(c) : int32_t(std::atoi(text));  // at most 6 characters: no overflow
    int mode = replayed ? int(d) : m_state;
    // The click goes into a recording with the amount and the mode it
    // had, which a replayed click takes instead of the box's own.
    RecordReplayMsg(kOk, kReplayedClick, value, mode);
    if (replayed) neighbours.ClearReplayInput();

    AmountDrag drag;
    neighbours.ReadDrag(&drag);
    // The drag record is read again at this moment, so the decision rests on its present state and
    // not on what was there when the box was shown.
    const Confirm confirm = Decide(mode, value, drag, FindWindow(window_ids::kVendingMakeWnd) != nullptr);
    if (confirm.boundShown) ShowBound(confirm.boundShown);
    if (confirm.move) {
        // Written before anybody is told, because neither message 38 nor its argument is the
        // general carrier of the amount: the receiver takes it from the drag record.
        neighbours.SetDragCount(confirm.count);
        // Mode 0 has no receiver window, so the drop has to be tested before the look-up by id.
        if (confirm.drop) {
            SendModeMsg(mode_msg::kDropDraggedCount, confirm.count);
        } else if (UIWindow* receiver = FindWindow(confirm.receiver)) {
            receiver->SendMsg(this, kMsgMove, confirm.receiverArg);
        } else {
            PendingReceivers().Reach(confirm.receiver);  // closed meanwhile, or not built yet
        }
    }
    // Sent for refused amounts too, so that every OK that gets this far ends the drag. It must
    // follow the receiver's message, which still needs the drag record.
    SendModeMsg(mode_msg::kCancelDrag);
    if (IsShow()) SetShow(false);
}

void RegisterItemDropCntWnd() {
    RegisterWindowConstructor(kWindowId, [](int) -> UIWindow* { return new UIItemDropCntWnd; });
}

void UnregisterItemDropCntWnd() { UnregisterWindowConstructor(kWindowId); }
