/*
 * Shows both sides of a trade and turns clicks, drags and the typed amount into mode messages. A
 * refresh message copies the offers from the session into two item lists, and drawing and mouse
 * lookup both filter those lists through ShownItems so that their rows agree. Lock messages set
 * the two lock flags, which decide which buttons are in reach and when the money entry goes away.
 * Separate "sent" flags keep a repeated click from posting the same request twice. A snapshot
 * stores the partner and the flags but no items, and Restore feeds it back through SendMsg.
 */
#include "windows/items/trade/exchange_wnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "files/sanitize_file_name.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "shell/util.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_name_drawing.h"

namespace {

constexpr int kChatTakesFocus = 54, kShowItemInfo = 24, kAmountBoxMode = 13, kTradeAmountMode = 5;
constexpr int kFromInventory = 1;
constexpr int kNoNumberServiceType = 6;

// Colours as the text drawing takes them (0x00BBGGRR).
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kPartnerGrey = 0xB4B4B4, kMoneyGrey = 0xC8C8C8,
                   kRed = 0x0000FF;
constexpr int kFontHeight = 12, kMoneyFontKind = 1, kMoneyFontHeight = 16;
constexpr uint8_t kEditGrey = 232;

// The panes: the x of the row pictures, the icons, the names and the
// balloons, and the right edge of the money.
struct Pane {
    int rowX, iconX, nameX, balloonX, moneyRight;
};
// The partner's row, icon, name and balloon positions are these plus 279, while the money edge is
// shifted by 280. Move the values of a pane together.
constexpr Pane kMyPane{12, 16, 48, 42, 219};
constexpr Pane kPartnerPane{291, 295, 327, 321, 499};
constexpr int kFirstRowY = 20, kFirstIconY = 21, kFirstNameY = 29;
constexpr int kMoneyY = 331;

// The item area the mouse finds items in.
constexpr int kSideBorder = 3, kItemTop = 20, kItemBottomRoom = 40, kRowOrigin = 17, kBalloonRowY = 4;

constexpr int kLockChipColumn = 10, kLockChipRow = 6;

const char* const kButtonNames[3] = {"btn_ok", "btn_exchange", "btn_cancel"};
// The names, the ids, the x positions in OnCreate and the m_buttons indexes in PlaceButtons share
// one order: OK, exchange, cancel.
const int kButtonIds[3] = {UIExchangeWnd::kOk, UIExchangeWnd::kExchange, UIExchangeWnd::kCancel};
// The pictures left in view under the OK and exchange buttons.
constexpr char kOkDisabled[] = QV_UI_FOLDER "btn_ok_dis.bmp";
constexpr char kExchangeDisabled[] = QV_UI_FOLDER "btn_exchange_dis.bmp";
constexpr char kTitleBar[] = QV_BASIC_INTERFACE "titlebar_fix2.bmp";
constexpr char kBody[] = QV_BASIC_INTERFACE "exchange_bg2.bmp";
constexpr char kCheckOn[] = QV_UI_FOLDER "checkbox_1.bmp";
constexpr char kCheckOff[] = QV_UI_FOLDER "checkbox_0.bmp";
constexpr int kCheckX = 105, kCheckFromBottom = 19, kCheckWidth = 48, kCheckHeight = 12;
constexpr int kCheckLabelX = 123, kCheckLabelFromBottom = 20;

void PostModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    // Without window services the message is dropped silently, and callers are not told.
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

bool ReadDrag(item_drop_cnt::AmountDrag* drag) {
    // Has is asked before Need, so a missing neighbour means "no drag" and leaves the output
    // untouched.
    return shell::Has<IItemDropCntNeighbours>() && shell::Need<IItemDropCntNeighbours>().ReadDrag(drag);
}

std::string Money(int32_t amount) {
    // The buffer is local; returning a std::string copies the text before the buffer goes away.
    char buffer[kFormatThousandsSize];
    return FormatThousands(amount, buffer);
}

} // namespace

UIExchangeWnd::~UIExchangeWnd() = default;

// --- Rules ---

std::vector<ITEM_INFO> UIExchangeWnd::ShownItems(const std::vector<ITEM_INFO>& list) {
    std::vector<ITEM_INFO> shown;
    for (const ITEM_INFO& item : list) {
        // The limit counts the entries kept, not those looked at, so a skipped egg uses up no row
        // and the next item moves up into its place.
        if (shown.size() == size_t(kRows)) break;
        if (item.m_hideFlag != 0 && CSession::IsPetEggItem(item.GetItemId())) continue;
        shown.push_back(item);
    }
    return shown;
}

// Worked in 64 bits: offered and typed together can pass the 32-bit range.
int32_t UIExchangeWnd::MoneyToOffer(const char* typed, int32_t offered, int32_t held) {
    int64_t amount = 0;
    if (typed) {
        // strtoll does not clear errno on success, so an old error would otherwise make a good
        // number count as 0.
        errno = 0;
        char* end = nullptr;
        const long long value = std::strtoll(typed, &end, 10);
        // Leading digits are enough: "12abc" gives 12. Text without a number leaves end at the
        // start, and a value too large for 64 bits sets errno; both count as 0.
        if (end != typed && errno == 0) amount = value;
    }
    // A negative holding is raised to 0 so that the clamps below have a valid range.
    const int64_t money = std::max<int32_t>(held, 0);
    // The typed part is clamped by itself first, so a negative entry cannot lower what is already
    // offered: 700 offered and "-50" typed stays 700.
    amount = std::clamp<int64_t>(amount, 0, money);
    // The sum is clamped again: 700 offered, 500 typed and 1000 held makes 1200, cut to 1000. The
    // result therefore fits 32 bits.
    return int32_t(std::clamp<int64_t>(int64_t(offered) + amount, 0, money));
}

std::string UIExchangeWnd::PartnerLine() const {
    // Without a positive number neither the level nor the id code is shown, only the name.
    if (m_partnerNumber <= 0) return m_partnerName;
    std::string line = m_partnerName + "  Lv" + std::to_string(m_partnerLevel);
    IWindowMgrNeighbours* neighbours = g_windowMgr.Neighbours();
    // This service type shows the level but not the id code. With no neighbours to ask, the code
    // is shown.
    if (neighbours && neighbours->ServiceType() == kNoNumberServiceType) return line;
    return line + " (" + CSession::GetIdCodeLabel(uint32_t(m_partnerNumber)) + ")";
}

ITEM_INFO UIExchangeWnd::ItemAt(int x, int y) const {
    // Outside the item area the result is an empty record, which callers recognise by item index
    // 0.
    if (x <= kSideBorder || x >= m_w - kSideBorder || y < kItemTop || y >= m_h - kItemBottomRoom) return {};
    // Rows are counted from 17, although the area starts at 20: with 30-pixel rows, y 20 to 46 is
    // row 0 and y 47 begins row 1.
    const int row = (y - kRowOrigin) / m_rowHeight;
    const std::vector<ITEM_INFO> shown = ShownItems(x >= kPartnerPaneX ? m_partnerItems : m_myItems);
    // The area reaches a little below the tenth row, so at full height row can come out as 10. The
    // size check turns that, and rows without an item, into an empty record.
    return row >= 0 && size_t(row) < shown.size() ? shown[size_t(row)] : ITEM_INFO{};
}

// --- Building ---

void UIExchangeWnd::OnCreate(int cx, int cy) {
    // Every flag of the trade's progress starts anew here. The screenshot choice is not among
    // them, and the check box below takes its state from it.
    m_myLocked = m_partnerLocked = m_lockSent = m_tradeSent = m_cancelSent = 0;
    const int buttonsY = cy - kButtonsFromBottom;
    const int xs[3] = {kOkX, kExchangeX, kCancelX};
    for (int i = 0; i < 3; ++i) m_buttons[i] = AddPictureButton(*this, kButtonNames[i], kButtonIds[i], xs[i], buttonsY);

    m_moneyEdit = new UIEditCtrl;
    m_moneyEdit->Create(kEditWidth, kEditHeight);
    m_moneyEdit->Move(kEditX, kEditY);
    m_moneyEdit->SetMaxLength(kEditMaxChars);
    m_moneyEdit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    // MoneyToOffer reads this as nothing added, so pressing OK with the entry untouched leaves the
    // offered money as it is, within what the player holds.
    m_moneyEdit->SetText("0");
    AddChild(m_moneyEdit);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_moneyEdit);
    m_moneyEdit->SelectAll();

    m_screenshotCheck = new UICheckBox;
    m_screenshotCheck->SetBitmaps(kCheckOn, kCheckOff);
    m_screenshotCheck->Create(kCheckWidth, kCheckHeight);
    m_screenshotCheck->Move(kCheckX, cy - kCheckFromBottom);
    m_screenshotCheck->m_id = kScreenshotCheck;
    m_screenshotCheck->m_state = m_takeScreenshot ? 1 : 0;
    AddChild(m_screenshotCheck);

    // Enter and Esc keep the frame's default command, which nothing takes.
    PlaceButtons();
}

void UIExchangeWnd::PlaceButtons() {
    // Buttons leave view by moving, not by being hidden: at height 377 their row is y 354, and 120
    // more puts them at 474, below the window's edge.
    const int y = m_h - kButtonsFromBottom;
    // Exchange is in reach only between the second lock and its own click. OK goes away with the
    // player's own lock, and cancel stays throughout.
    const bool exchangeShown = m_myLocked && m_partnerLocked && !m_tradeSent;
    if (m_buttons[0]) m_buttons[0]->Move(kOkX, y + kOutOfSight * (m_myLocked ? 1 : 0));
    if (m_buttons[1]) m_buttons[1]->Move(kExchangeX, y + (exchangeShown ? 0 : kOutOfSight));
    if (m_buttons[2]) m_buttons[2]->Move(kCancelX, y);
    Invalidate();
}

void UIExchangeWnd::HideMoneyEdit() {
    // Both lock messages lead here, but the partner's lock alone must leave the entry usable.
    if (!m_myLocked) return;
    if (m_moneyEdit) {
        IWindowServices* services = GetWindowServices();
        // Focus is taken away while the pointer can still be compared, so the keyboard does not
        // stay with an entry that is out of view.
        if (services && services->GetFocusWindow() == m_moneyEdit) services->SetFocusWindow(nullptr);
        m_moneyEdit->Move(kEditGoneX, kEditGoneY);
        // The control is only moved out of the window, not deleted here. The null pointer makes
        // later calls skip this block and stops OK from offering money again.
        m_moneyEdit = nullptr;
        if (UIWindow* chat = services ? services->FindWindowById(window_ids::kChatWnd) : nullptr)
            chat->SendMsg(this, kChatTakesFocus);
    }
    Invalidate();
}

// --- Drawing ---

void UIExchangeWnd::DrawPane(const std::vector<ITEM_INFO>& list, int iconX, int nameX) {
    const std::vector<ITEM_INFO> shown = ShownItems(list);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Row 3 is 90 pixels down, so its icon is at y 111 and its name at y 119.
        const int offset = m_rowHeight * int(i);
        DrawItemIconWithCount(iconX, kFirstIconY + offset, shown[i], false, false);
        item_name::DrawItemName(*this, nameX, kFirstNameY + offset, shown[i], 0);
    }
}

void UIExchangeWnd::OnDraw() {
    if (CBitmapRes* bar = UIPicture(kTitleBar)) DrawBitmap(0, 0, bar, false);
    if (CBitmapRes* body = UIPicture(kBody)) DrawBitmap(0, 17, body, false);

    TextOutWithOutline(kCheckLabelX, m_h - kCheckLabelFromBottom, MsgStr(kScreenshotLabelText), 0, kRed, kWhite, 0,
                       kFontHeight, true);

    const std::string title = std::string(MsgStr(kTitleText)) + " : ";
    // Each title text is drawn twice, black first and then the light colour one pixel right and
    // down, which leaves a dark edge. The order decides which colour is on top.
    TextOutWithColor(12, 3, title.c_str(), 0, 0, kFontHeight, kBlack, false);
    TextOutWithColor(13, 4, title.c_str(), 0, 0, kFontHeight, kWhite, false);
    const std::string partner = PartnerLine();
    TextOutWithColor(62, 3, partner.c_str(), 0, 0, kFontHeight, kBlack, false);
    TextOutWithColor(63, 4, partner.c_str(), 0, 0, kFontHeight, kPartnerGrey, false);

    const int buttonsY = m_h - kButtonsFromBottom;
    if (CBitmapRes* ok = UIPicture(kOkDisabled)) DrawBitmap(kOkX, buttonsY, ok, false);
    if (CBitmapRes* exchange = UIPicture(kExchangeDisabled)) DrawBitmap(kExchangeX, buttonsY, exchange, false);

    for (int i = 0; i < kRows; ++i) {
        DrawItemWinMid(kMyPane.rowX, kFirstRowY + m_rowHeight * i);
        DrawItemWinMid(kPartnerPane.rowX, kFirstRowY + m_rowHeight * i);
    }

    // The shading is filled after the row pictures but before the items and the money, so a locked
    // pane is tinted while its contents stay readable on top.
    const uint32_t shade = OpaqueColorChip(kLockChipColumn, kLockChipRow);
    if (m_myLocked) FillBox(kMyShadeX, kShadeY, kShadeWidth, kShadeHeight, shade);
    if (m_partnerLocked) FillBox(kPartnerShadeX, kShadeY, kShadeWidth, kShadeHeight, shade);

    DrawPane(m_myItems, kMyPane.iconX, kMyPane.nameX);
    DrawPane(m_partnerItems, kPartnerPane.iconX, kPartnerPane.nameX);

    // Money is read from the session at each drawing, unlike the items, which change only when
    // Refresh copies them.
    const std::string mine = Money(g_session.m_myExchangeMoney);
    const std::string theirs = Money(g_session.m_otherExchangeMoney);
    for (const auto& [right, text] : {std::pair{kMyPane.moneyRight, mine}, std::pair{kPartnerPane.moneyRight, theirs}}) {
        // Two grey passes one pixel apart widen the digits; the black pass comes last, one pixel
        // lower, and covers part of them.
        TextOutRightAlign(right, kMoneyY, text.c_str(), 0, kMoneyFontKind, kMoneyFontHeight, kMoneyGrey);
        TextOutRightAlign(right + 1, kMoneyY, text.c_str(), 0, kMoneyFontKind, kMoneyFontHeight, kMoneyGrey);
        TextOutRightAlign(right + 1, kMoneyY + 1, text.c_str(), 0, kMoneyFontKind, kMoneyFontHeight, kBlack);
    }
}

// --- Mouse ---

void UIExchangeWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = ItemAt(x, y);
    IWindowServices* services = GetWindowServices();
    if (item.m_itemIndex == 0 || !services) return;
    // This has to stay the same formula as in ItemAt, or the balloon would appear beside a
    // different row from the item it names.
    const int row = (y - kRowOrigin) / m_rowHeight;
    int bx = x >= kPartnerPaneX ? kPartnerPane.balloonX : kMyPane.balloonX;
    int by = m_rowHeight * row + kBalloonRowY;
    // The position was worked out in window coordinates, but the balloon is placed on the screen.
    ClientToScreen(&bx, &by);
    // The type is changed on a copy used for the name alone; the colour below still comes from the
    // unchanged item.
    ITEM_INFO named = item;
    named.m_type = 20;
    services->ShowHelpBalloon(named.GetDisplayName().c_str(), bx, by, item_name::ShownNameColour(item));
}

void UIExchangeWnd::OnRBtnDown(int x, int y) {
    // A local copy whose address is sent below. It is valid only until this method returns, so the
    // receiver must not keep the pointer.
    ITEM_INFO item = ItemAt(x, y);
    IWindowServices* services = GetWindowServices();
    if (item.m_itemIndex == 0 || !services) return;
    if (UIWindow* info = services->OpenWindowById(window_ids::kItemInfoWnd))
        info->SendMsg(this, kShowItemInfo, reinterpret_cast<intptr_t>(&item));
}

// The empty override swallows the wheel, so the frame's own handling does not run.
void UIExchangeWnd::OnWheel(int) {}

void UIExchangeWnd::DragAndDrop(int, int, const DRAG_INFO*) {
    item_drop_cnt::AmountDrag drag;
    // The drag details come from the neighbour, not from the parameters. A locked side, no
    // readable drag or a source other than the inventory ends the drag without adding anything.
    if (m_myLocked || !ReadDrag(&drag) || drag.sourceKind != kFromInventory) {
        PostModeMsg(kModeEndDrag);
        return;
    }
    // A single item needs no amount, so it takes the accept path directly through the window's own
    // message.
    if (drag.count == 1) {
        SendMsg(this, kMsgAccept);
        return;
    }
    // The drag is not ended on this path, because AcceptDraggedItem reads the item and its count
    // from it again.
    g_windowMgr.SetWindowVisible(window_ids::kItemCountWnd, 1);
    IWindowServices* services = GetWindowServices();
    UIWindow* box = services ? services->FindWindowById(window_ids::kItemCountWnd) : nullptr;
    if (!box) {
        PostModeMsg(kModeEndDrag);  // no box to ask with: nothing moves
        return;
    }
    box->SendMsg(this, kAmountBoxMode, kTradeAmountMode);
}

void UIExchangeWnd::AcceptDraggedItem() {
    item_drop_cnt::AmountDrag drag;
    // The count is read now, not remembered from the drop, so whatever amount the drag holds at
    // this moment is the one offered.
    if (ReadDrag(&drag)) PostModeMsg(kModeAddToOffer, drag.itemIndex, drag.count);
    // Posted after the add, and also when no drag could be read, so accepting leaves no drag open.
    PostModeMsg(kModeEndDrag);
}

// --- Messages ---

void UIExchangeWnd::OnCommand(int control, intptr_t value) {
    switch (control) {
    case kOk:
        // Set after the first click and not cleared by a reply handled here; OnCreate or a restore
        // resets it.
        if (m_lockSent) return;
        if (m_moneyEdit) {
            // Money uses the same message as items, with 0 in place of the item index. It is
            // posted before the lock, so the typed amount is on the table when the side is locked.
            PostModeMsg(kModeAddToOffer, 0,
                        MoneyToOffer(m_moneyEdit->GetText(), g_session.m_myExchangeMoney, g_session.m_money));
            HideMoneyEdit();
        }
        PostModeMsg(kModeLock);
        m_lockSent = 1;
        return;
    case kExchange:
        if (m_tradeSent) return;
        if (m_takeScreenshot) {
            // The partner's name comes from the server: the caption names a file.
            m_screenshotCaption = text::CheckedFormat(MsgStr(kScreenshotCaptionText), {m_partnerName});
            // Cleaned before the pointer is handed over, so the receiver never sees the raw name.
            SanitizeFileName(m_screenshotCaption);
            // The pointer refers to a member, not a local string, so it stays valid after this
            // call until the next caption replaces it or the window goes. The picture is asked for
            // before the confirmation.
            PostModeMsg(kModeScreenshot, reinterpret_cast<intptr_t>(m_screenshotCaption.c_str()));
        }
        PostModeMsg(kModeConfirm);
        // Set before PlaceButtons, which reads it to move the exchange button out of view.
        m_tradeSent = 1;
        PlaceButtons();
        return;
    case kCancel:
        // Cancel does not look at the locks, so it works at any stage of the trade, but is posted
        // once.
        if (m_cancelSent) return;
        PostModeMsg(kModeCancel);
        m_cancelSent = 1;
        return;
    case kScreenshotCheck: m_takeScreenshot = value != 0 ? 1 : 0; return;
    default: return;
    }
}

void UIExchangeWnd::Refresh() {
    // The lists are rebuilt from nothing, so an item withdrawn from the session also disappears
    // here.
    m_myItems.clear();
    m_partnerItems.clear();
    for (int slot = 0; slot < kRows; ++slot) {
        ITEM_INFO mine = g_session.GetExchangeOfferItem(slot);
        // Empty slots are skipped and the list closes up: items in slots 0 and 2 appear in rows 0
        // and 1, so a row is not a slot number.
        if (mine.m_num != 0) m_myItems.push_back(std::move(mine));
        ITEM_INFO theirs = g_session.GetExchangePartnerItem(slot);
        if (theirs.m_num != 0) m_partnerItems.push_back(std::move(theirs));
    }
    Invalidate();
}

intptr_t UIExchangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(int(a), b); return 0;
    // Taken here so that scrolling does not reach the frame.
    case kMsgScroll: return 0;
    case kMsgRefresh: Refresh(); return 0;
    case kMsgAccept: AcceptDraggedItem(); return 0;
    case kMsgPartner:
        // The text is copied, so the sender's buffer need only last for the call. A null pointer
        // clears the name.
        m_partnerName = a ? reinterpret_cast<const char*>(a) : "";
        m_partnerNumber = int32_t(b);
        m_partnerLevel = int16_t(c);
        Invalidate();
        return 0;
    case kMsgMyLock:
    // A lock message can only set a flag. The entry and the buttons are then brought in line with
    // both flags, whichever side locked.
    case kMsgPartnerLock:
        (message == kMsgMyLock ? m_myLocked : m_partnerLocked) = 1;
        HideMoneyEdit();
        PlaceButtons();
        return 0;
    case kMsgRestore:
        // The length is checked while still signed; a negative one would become a huge size after
        // the cast.
        if (a && b > 0) Restore(reinterpret_cast<const uint8_t*>(a), size_t(b));
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- Replay snapshots ---

std::vector<uint8_t> UIExchangeWnd::GetSnapshotData() {
    std::vector<uint8_t> list = MakeTaggedRecord(kTagBegin, nullptr, 0);
    // Number and level must come before the name, because Restore sends the partner message when
    // it meets the name, using the values read up to then.
    AppendTaggedRecord(list, kTagNumber, &m_partnerNumber, 4);
    AppendTaggedRecord(list, kTagLevel, &m_partnerLevel, 2);
    AppendTaggedRecord(list, kTagName, m_partnerName.data(), uint32_t(m_partnerName.size()));
    // The order must match the consecutive tags from kTagMyLocked on: index 2, the lock request,
    // is written under 0x507F, which is kTagLockSent.
    const int32_t states[5] = {m_myLocked, m_partnerLocked, m_lockSent, m_tradeSent, m_cancelSent};
    for (int i = 0; i < 5; ++i) AppendTaggedRecord(list, uint16_t(kTagMyLocked + i), &states[i], 4);
    AppendTaggedRecord(list, kTagEnd, nullptr, 0);
    return list;
}

// The whole list is read before anything changes: a list that is cut, runs
// past its end, holds a number of another width or a name too long restores
// nothing. Then the records are replayed in their order.
void UIExchangeWnd::Restore(const uint8_t* data, size_t size) {
    bool sound = true;
    std::vector<TaggedRecord> records;
    // The first pass only checks widths and collects records. Tags it does not know pass unchecked
    // and match no branch of the second pass.
    const TaggedListResult read = ReadTaggedRecordList(data, size, kTagBegin, [&](const TaggedRecord& record) {
        const uint16_t tag = record.header.tag;
        if (tag == kTagNumber || (tag >= kTagMyLocked && tag <= kTagCancelSent)) sound &= record.header.length == 4;
        else if (tag == kTagLevel) sound &= record.header.length == 2;
        else if (tag == kTagName) sound &= record.header.length <= kTaggedRecordMaxText;
        records.push_back(record);
    });
    if (read.end != TaggedListEnd::Closed || !sound) return;

    // These stay 0 if the list has no such record before the name, and PartnerLine then shows the
    // name alone.
    int32_t number = 0;
    int16_t level = 0;
    for (const TaggedRecord& record : records) {
        const uint16_t tag = record.header.tag;
        int32_t state = 0;
        if (tag == kTagNumber) {
            record.CopyTo(&number, 4);
        } else if (tag == kTagLevel) {
            record.CopyTo(&level, 2);
        } else if (tag == kTagName) {
            std::string name;
            record.ReadText(name);
            // Sent through the normal message, which copies the name before this local string goes
            // away.
            SendMsg(this, kMsgPartner, reinterpret_cast<intptr_t>(name.c_str()), number, level);
        } else if (tag >= kTagMyLocked && tag <= kTagCancelSent && record.CopyTo(&state, 4)) {
            // The stored state is a 32-bit number, and any value but 0 counts as set.
            const bool set = state != 0;
            switch (tag) {
            case kTagMyLocked: m_myLocked = set; if (set) SendMsg(this, kMsgMyLock); break;
            case kTagPartnerLocked: m_partnerLocked = set; if (set) SendMsg(this, kMsgPartnerLock); break;
            case kTagLockSent: m_lockSent = set; if (set) SendMsg(this, kMsgCommand, kOk); break;
            case kTagTradeSent: m_tradeSent = set; if (set) SendMsg(this, kMsgCommand, kExchange); break;
            default: m_cancelSent = set; if (set) SendMsg(this, kMsgCommand, kCancel); break;
            }
        }
    }
    // The snapshot holds no items, so the panes are filled from the session once the flags are in
    // place.
    SendMsg(this, kMsgRefresh);
}

void RegisterExchangeWnd() {
    // The window manager creates the window through this function when id 31 is asked for; the int
    // argument is not used.
    RegisterWindowConstructor(UIExchangeWnd::kWindowId, [](int) -> UIWindow* { return new UIExchangeWnd; });
}

void UnregisterExchangeWnd() { UnregisterWindowConstructor(UIExchangeWnd::kWindowId); }
