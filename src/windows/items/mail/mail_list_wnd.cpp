/*
 * Runs the mail window, which is either a paged list of received letters or a form for writing
 * one, as m_mode says. Clicks, drops and packet handlers reach it mostly through SendMsg, which
 * changes the state and then has LayoutControls park every control and place those of the current
 * mode. The list is read from the session on each layout and draw, so only the page number is kept
 * here. Requests leave through Post as mode messages, and attachments are posted as soon as they
 * are chosen, before the letter itself. Any path that drops or replaces an attachment therefore
 * posts a clear as well.
 */
#include "windows/items/mail/mail_list_wnd.h"

#include <cstring>
#include <ctime>
#include <string>

#include "game/mode_messages.h"
#include "session/session.h"
#include "shell/util.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "text/word_filter.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_edit_ctrl3.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/mail/mail_parts.h"
#include "windows/items/mail/mail_rules.h"
#include "windows/items/shops/shop_wnd_parts.h"

namespace {

using namespace mail;

// Mode messages of the mail service.
constexpr int kListRequest = 192, kSendLetter = 193, kClearAttachments = 194, kOpenLetter = 195, kAttach = 196;
// What a clear request withdraws: everything when the form is opened or left, the item alone when
// another replaces it or it was refused, the coin alone when its amount is opened again.
constexpr int kClearAll = 0, kClearItem = 1, kClearCoin = 2;
// The first two are drag source kinds: a drop must come from the inventory, and a drag out of the
// attachment box carries the mail's own kind. The last is the service type on which a drop of more
// than one piece is turned away.
constexpr int kFromInventory = 1, kFromMail = 15, kAmountMode = 13, kServiceNoAmountBox = 14;
constexpr int kListTitle = 1025, kWriteTitle = 1026, kPrevText = 1053, kNextText = 1054, kTimeFormat = 1066,
              kReceiverLabel = 1099, kTitleLabel = 1100, kNoReceiver = 1106, kCoinOpen = 1110;
// The fixed line of a letter with a listed word.
constexpr char kBadWordLine[] =
    "\xba\xd2\xb7\xae\xb4\xdc\xbe\xee\xb0\xa1 \xb0\xcb\xc3\xe2\xb5\xc7\xbe\xee \xb8\xde\xc0\xcf\xc0\xbb "
    "\xba\xb8\xb3\xbe\xbc\xf6 \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr uint32_t kSenderColour = 0x7687AF, kTitleColour = 0x545D81, kHoverColour = 0x9A9AFF,
                   kPageColour = 0x9FB3E1, kTimeColour = 0x7777FF;
// Controls are hidden by moving them out of the window. The body edit is 238 x 216, so at -100 it
// would still reach 138, 116 inside the window; at -300 it ends at -62, -84.
constexpr int kParked = -100, kBodyParked = -300;
constexpr int kItemX = 249, kItemY = 333;
constexpr char kListBack[] = QV_BASIC_INTERFACE "maillist1_bg.bmp";
constexpr char kWriteBack[] = QV_BASIC_INTERFACE "maillist2_bg.bmp";
constexpr char kEnvelope[] = QV_BASIC_INTERFACE "envelop.bmp";
// The fields of a listed letter.
constexpr size_t kTitleAt = 4, kListTitleBytes = 40, kSenderAt = 45, kSenderBytes = 24, kTimeAt = 69;

// Reads at most the width of the field, so a name or title that fills it without a closing zero
// does not run into the next field.
std::string EntryText(const MAIL_ENTRY& entry, size_t at, size_t bytes) {
    const char* start = reinterpret_cast<const char*>(entry.m_bytes + at);
    return std::string(start, strnlen(start, bytes));
}

// Copied byte by byte because a field may stand at an unaligned offset, such as the time at 69.
int32_t EntryWord(const MAIL_ENTRY& entry, size_t at) {
    int32_t value = 0;
    std::memcpy(&value, entry.m_bytes + at, sizeof value);
    return value;
}

// The entry shown in row k of the page, or null.
const MAIL_ENTRY* RowEntry(int page, int row) {
    // Page 0 would wrap to a huge index here; the test for page >= 1 comes first in the return, so
    // that index is never used. A row past the end of the list gives null, which callers take as
    // an empty row.
    const size_t at = size_t(page - 1) * kRowsPerPage + size_t(row);
    return page >= 1 && at < g_session.m_mailList.size() ? &g_session.m_mailList[at] : nullptr;
}

// The button starts empty and parked; whoever lays out the window gives it text and a place. The
// id comes back as the first argument of the click message.
UITextButton* MakeTextButton(UIWindow& parent, int id, uint32_t colour) {
    auto* button = new UITextButton;
    button->Create(10, 14);
    button->SetText("", colour, 0, kFont, false, false);
    button->m_hoverColor = kHoverColour;
    button->m_id = id;
    button->Move(kParked, kParked);
    parent.AddChild(button);
    return button;
}

UIEditCtrl2* MakeEdit(UIWindow& parent, int w, int h, int maxBytes) {
    auto* edit = new UIEditCtrl2;
    edit->Create(w, h);
    edit->SetMaxLength(maxBytes);
    edit->SetBackColor(255, 253, 246);
    edit->SetTextColor(129, 93, 84);
    edit->Move(kParked, kParked);
    parent.AddChild(edit);
    return edit;
}

// An edit's text without the spaces a cut on a character boundary pads it
// with.
std::string EditText(UIEditCtrl* edit) {
    // An edit that is missing or has no text counts as empty. Spaces the user typed at the end go
    // too, so a receiver made of spaces alone is refused by Send.
    std::string text = edit && edit->GetText() ? edit->GetText() : "";
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Accepts null because the send button does not exist on a read-only service.
void SetDisabled(UIBitmapButton* button, bool disabled) {
    if (button) button->SetDisabled(disabled);
}

} // namespace

// On these service types the window has no send button, its write tab does nothing, and a click on
// a sender's name starts no reply.
bool UIMailListWnd::ReadOnlyService() {
    const int service = shop_parts::Neighbours().ServiceType();
    return service == 0 || service == 8 || service == 9;
}

void UIMailListWnd::OnCreate(int, int) {
    AddMailButton(*this, "close2", kClose, 288, 4)->SetToolTip("Close");
    // All rows share the same two ids; PlaceRows stores the row number in each button so that a
    // click can be told apart.
    for (int k = 0; k < kRows; ++k) {
        m_senderButtons[k] = MakeTextButton(*this, kSenderName, kSenderColour);
        m_titleButtons[k] = MakeTextButton(*this, kTitle, kTitleColour);
    }
    m_prevButton = MakeTextButton(*this, kPrevPage, kPageColour);
    m_prevButton->SetText(MsgStr(kPrevText), kPageColour, 0, kFont, false, false);
    m_prevButton->SetToolTip(MsgStr(kPrevText));
    m_nextButton = MakeTextButton(*this, kNextPage, kPageColour);
    m_nextButton->SetText(MsgStr(kNextText), kPageColour, 0, kFont, false, false);
    m_nextButton->SetToolTip(MsgStr(kNextText));
    // The letter request holds 24 bytes of receiver and 40 of title, each
    // with its zero.
    m_receiverEdit = MakeEdit(*this, 110, 16, kReceiverBytes);
    m_titleEdit = MakeEdit(*this, 170, 16, mail::kTitleBytes);
    m_bodyEdit = new UIEditCtrl3;
    m_bodyEdit->Create(238, 216);
    m_bodyEdit->SetMaxLength(kBodyBytes);
    m_bodyEdit->SetBackColor(253, 237, 225);
    m_bodyEdit->SetTextColor(129, 93, 84);
    m_bodyEdit->Move(kBodyParked, kBodyParked);
    AddChild(m_bodyEdit);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_bodyEdit);
    m_coinEdit = MakeEdit(*this, 65, 16, kCoinDigits);
    m_coinText = new UIStaticText;
    m_coinText->Create(65, 16);
    m_coinText->SetTextColor(129, 93, 84);
    m_coinText->Move(kParked, kParked);
    AddChild(m_coinText);
    m_openCoinButton = AddMailButton(*this, "inputzelk", kOpenCoin, kParked, kParked);
    m_setCoinButton = AddMailButton(*this, "setzelk", kSetCoin, kParked, kParked);
    // Left out on a read-only service, so every use of m_sendButton has to test it first.
    if (!ReadOnlyService()) m_sendButton = AddMailButton(*this, "send", kSend, kParked, kParked);
    m_cancelButton = AddMailButton(*this, "cancel2", kCancel, kParked, kParked);
    // Must come last: the layout uses most of the controls without a null test. Passing this
    // window as the sender keeps m_mode as it is.
    SendMsg(this, kMsgLayout);
}

// Parks everything first and then places what the current mode needs, so nothing of the other mode
// stays visible. It can be called at any time after OnCreate and repeated freely.
void UIMailListWnd::LayoutControls() {
    for (int k = 0; k < kRows; ++k) {
        m_senderButtons[k]->Move(kParked, kParked);
        m_titleButtons[k]->Move(kParked, kParked);
    }
    for (UIWindow* control : std::initializer_list<UIWindow*>{m_prevButton, m_nextButton, m_receiverEdit, m_titleEdit,
                                                              m_coinEdit, m_coinText, m_openCoinButton,
                                                              m_setCoinButton, m_sendButton, m_cancelButton})
        if (control) control->Move(kParked, kParked);
    m_bodyEdit->Move(kBodyParked, kBodyParked);
    if (m_mode == kListMode) {
        m_prevButton->Move(110, 382);
        m_nextButton->Move(189, 382);
        m_pageCount = PageCount(g_session.m_mailList.size());
        // The list may have shrunk since the last layout, so the page is fitted to the new count.
        // An empty list leaves m_page alone and disables both page buttons.
        if (m_pageCount > 0) m_page = ShownPage(m_page, m_pageCount);
        m_prevButton->SetDisabled(m_page <= 1);
        m_nextButton->SetDisabled(m_page >= m_pageCount || m_pageCount == 0);
        PlaceRows();
    } else {
        m_bodyEdit->Move(41, 100);
        m_receiverEdit->Move(90, 34);
        m_titleEdit->Move(90, 65);
        if (m_sendButton) m_sendButton->Move(183, 374);
        m_cancelButton->Move(231, 374);
        // The coin amount has two faces in the same spot: an edit with its set button while it is
        // being typed, a plain text with its open button otherwise.
        if (m_coinInputOpen) {
            m_coinEdit->Move(135, 341);
            m_setCoinButton->Move(88, 338);
        } else {
            m_coinText->Move(135, 343);
            m_openCoinButton->Move(80, 338);
        }
    }
    Invalidate();
}

// The rows of the shown page: sender and title buttons, each carrying the
// row it stands in.
void UIMailListWnd::PlaceRows() {
    for (int k = 0; k < kRows; ++k) {
        const MAIL_ENTRY* entry = RowEntry(m_page, k);
        // A row without an entry is not moved, so it stays hidden only because LayoutControls
        // parked it beforehand.
        if (!entry) continue;
        // Row 0 has its title at y 49 and its sender at 32, row 1 at 99 and 82. OnDraw uses the
        // same formula for the envelope and the time, so both must change together.
        const int y = 49 + 50 * k;
        const std::string sender = EntryText(*entry, kSenderAt, kSenderBytes);
        const std::string title = EntryText(*entry, kTitleAt, kListTitleBytes);
        UITextButton* name = m_senderButtons[k];
        name->SetText(sender.c_str(), kSenderColour, 0, kFont, false, false);
        name->LimitWidth(120, name->m_h);
        // The button is limited to 120 wide; the tooltip carries the whole name.
        name->SetToolTip(sender.c_str());
        name->Move(70, y - 17);
        // Comes back as the second argument of the click message, where RowEntry turns it into the
        // letter again.
        name->m_commandParam = k;
        UITextButton* heading = m_titleButtons[k];
        heading->SetText(title.c_str(), kTitleColour, 0, kFont, false, false);
        heading->LimitWidth(190, heading->m_h);
        heading->SetToolTip(title.c_str());
        heading->Move(70, y);
        heading->m_commandParam = k;
    }
}

void UIMailListWnd::OnDraw() {
    const bool listing = m_mode == kListMode;
    if (CBitmapRes* back = UIPicture(listing ? kListBack : kWriteBack)) DrawBitmap(0, 0, back, false);
    DrawTitle(*this, listing ? kListTitle : kWriteTitle);
    if (listing) {
        // With no letters only the background and the title are drawn, without a page number.
        if (g_session.m_mailList.empty()) return;
        m_pageCount = PageCount(g_session.m_mailList.size());
        m_page = ShownPage(m_page, m_pageCount);
        for (int k = 0; k < kRows; ++k) {
            const MAIL_ENTRY* entry = RowEntry(m_page, k);
            if (!entry) break;
            const int y = 49 + 50 * k;
            // A zero mark byte gives the letter its envelope picture.
            if (entry->m_bytes[kMailReadMarkAt] == 0)
                if (CBitmapRes* envelope = UIPicture(kEnvelope)) DrawBitmap(36, y - 10, envelope, true);
            // Going through uint32_t keeps a time with the top bit set positive: 0x80000000
            // becomes 2147483648 instead of a negative number where time_t is 64 bits wide.
            const std::time_t sent = std::time_t(uint32_t(EntryWord(*entry, kTimeAt)));
            std::tm local{};
            char when[128] = {};
            // If the conversion to local time fails, the zeroed buffer is drawn as an empty
            // string.
            if (localtime_r(&sent, &local)) std::strftime(when, sizeof when, MsgStr(kTimeFormat), &local);
            TextOutWithColor(200, y - 14, when, 0, 0, 11, kTimeColour, false);
        }
        // The page may have just been corrected above, so the buttons are refilled to match the
        // rows drawn here.
        PlaceRows();
        const std::string pages = std::to_string(m_page) + " / " + std::to_string(m_pageCount);
        TextOutWithColor(148, 383, pages.c_str(), 0, 0, kFont, kPageColour, false);
        return;
    }
    TextOutWithColor(47, 37, (std::string(MsgStr(kReceiverLabel)) + ":").c_str(), 0, 0, kFont, kPageColour, false);
    TextOutWithColor(55, 68, (std::string(MsgStr(kTitleLabel)) + ":").c_str(), 0, 0, kFont, kPageColour, false);
    // An item index of 0 means nothing is attached; the whole window relies on this.
    if (m_attachedItem.m_itemIndex != 0) DrawItemIconWithCount(kItemX, kItemY, m_attachedItem, false, false);
}

// The bounds are inclusive, which makes a box of 23 x 23 just inside the corner where the icon is
// drawn. Clicks, hovering and drags all ask here, so none of them acts in list mode or without an
// attached item.
bool UIMailListWnd::OnItemBox(int x, int y) const {
    return m_mode == kWriteMode && m_attachedItem.m_itemIndex != 0 && x >= 250 && x <= 272 && y >= 334 && y <= 356;
}

void UIMailListWnd::OnLBtnDown(int x, int y) {
    // The left 20 pixels hold two tabs, each 60 high: the list from y 17 to 76 and the form from
    // 77 to 136.
    if (x < 20 && y >= 17 && y < 77) {
        // A window opened for one letter only has no list to go back to. The mode is set before
        // the form is reset, because the reset ends with a layout of the current mode.
        if (m_mode == kWriteMode && !m_writeOnly) {
            m_mode = kListMode;
            ResetWriteForm(true);
            Post(kListRequest);
        }
    } else if (x < 20 && y >= 77 && y < 137) {
        // Does nothing when the form is already open, so a second click on the tab keeps what has
        // been written.
        if (!ReadOnlyService() && m_mode != kWriteMode) {
            Post(kClearAttachments, kClearAll);
            m_mode = kWriteMode;
            ResetWriteForm(true);
        }
    } else if (OnItemBox(x, y)) {
        shop_parts::Neighbours().StartItemDrag(kFromMail, m_attachedItem, m_attachedItem.m_num);
    }
    LayoutControls();
    // Only a press on the title bar, the top 17 pixels, goes on to the frame.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMailListWnd::OnRBtnDown(int x, int y) {
    if (OnItemBox(x, y)) shop_parts::ShowItemInfo(m_attachedItem, 0);
}

void UIMailListWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    if (!OnItemBox(x, y)) return;
    ShowItemBalloon(*this, m_attachedItem);
}

void UIMailListWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    ShopDrag dragged;
    // The order matters: the source kind is read only after ReadDrag has filled the record. While
    // the trade window is open every drop is refused.
    if (shop_parts::FindWindow(window_ids::kTradeWnd) || !shop_parts::Neighbours().ReadDrag(drag, &dragged) ||
        dragged.sourceKind != kFromInventory) {
        UIFrameWnd::DragAndDrop(x, y, drag);
        shop_parts::EndDrag();
        return;
    }
    // A single piece needs no question and is attached at once. For more, the amount box is opened
    // and the drag is left running, because AttachDropped reads the current drag again for the
    // final amount.
    if (dragged.amount == 1) {
        SendMsg(this, kMsgAttachDropped);
    } else if (shop_parts::Neighbours().ServiceType() == kServiceNoAmountBox) {
        shop_parts::EndDrag();
    } else {
        shop_parts::Neighbours().AskAmount(kAmountMode);
    }
}

void UIMailListWnd::AttachDropped() {
    ShopDrag dragged;
    if (m_mode != kWriteMode || !shop_parts::Neighbours().CurrentDrag(&dragged)) {
        shop_parts::EndDrag();
        return;
    }
    // A letter holds one item, so the former one is withdrawn before the new one is posted.
    if (m_attachedItem.m_itemIndex != 0) Post(kClearAttachments, kClearItem);
    m_attachedItem = dragged.item;
    // Shows the amount chosen, not the size of the stack: 5 taken from 50 appear as 5.
    m_attachedItem.m_num = dragged.amount;
    LayoutControls();
    // The item is shown before any answer arrives; kMsgAttachRefused takes it away again.
    Post(kAttach, dragged.item.m_itemIndex, dragged.amount);
    shop_parts::EndDrag();
}

// Clears the receiver, the coin and the shown item, and enables the send button that Send
// disabled. With clearAll the title and body go too and the list returns to page 1; without it
// they stay and the focus moves to the receiver. It posts nothing, so the caller has to withdraw
// the attachments itself.
void UIMailListWnd::ResetWriteForm(bool clearAll) {
    SetDisabled(m_sendButton, false);
    m_attachedItem = ITEM_INFO{};
    m_coinInputOpen = 0;
    m_receiverEdit->SetText("");
    m_coinEdit->SetText("");
    m_coinText->SetText("");
    if (clearAll) {
        m_titleEdit->SetText("");
        m_bodyEdit->SetText("");
        m_page = 1;
    } else if (IWindowServices* services = GetWindowServices()) {
        services->SetFocusWindow(m_receiverEdit);
    }
    SendMsg(this, kMsgLayout);
}

void UIMailListWnd::OpenWriteMode(const char* receiver) {
    m_mode = kWriteMode;
    ResetWriteForm(true);
    // Filled in after the reset, which would otherwise wipe it. A null receiver leaves the field
    // blank.
    if (receiver) m_receiverEdit->SetText(receiver);
    Post(kClearAttachments, kClearAll);
    LayoutControls();
}

// Checks the form in steps and posts the letter only when all of them pass. A missing receiver or
// an open coin edit stops it at once, while listed words are counted over title and body so that
// both can turn red before the one line is shown.
void UIMailListWnd::Send() {
    IWindowServices* services = GetWindowServices();
    const std::string receiver = EditText(m_receiverEdit);
    if (receiver.empty()) {
        RedLine(MsgStr(kNoReceiver));
        if (services) services->SetFocusWindow(m_receiverEdit);
        return;
    }
    int badFields = 0;
    const std::string title = EditText(m_titleEdit);
    // Takes back the red of an earlier attempt before the title is checked again.
    m_titleEdit->SetTextColor(129, 93, 84);
    if (!g_badWordFilter.IsClean(title.c_str())) {
        m_titleEdit->SetTextColor(255, 0, 0);
        ++badFields;
    }
    // An amount still in the edit has not been posted yet, so the letter would leave without it.
    if (m_coinInputOpen) {
        RedLine(MsgStr(kCoinOpen));
        return;
    }
    const std::string body = m_bodyEdit->GetText() ? m_bodyEdit->GetText() : "";
    if (!g_badWordFilter.IsClean(body.c_str())) {
        m_bodyEdit->SetTextColor(255, 0, 0);
        ++badFields;
    }
    const std::string buffer = BodyBuffer(body);
    if (badFields) {
        RedLine(kBadWordLine);
        return;
    }
    SetDisabled(m_sendButton, true);
    // A second letter waits for the first one's answer.
    if (g_session.m_mailSending) return;
    g_session.m_mailSending = 1;
    // The three pointers lead into local strings that end with this call, so their texts have to
    // be read or copied before Post returns.
    Post(kSendLetter, reinterpret_cast<intptr_t>(receiver.c_str()), reinterpret_cast<intptr_t>(title.c_str()),
         reinterpret_cast<intptr_t>(buffer.c_str()));
}

// Turns the typed amount into the attached one and closes the edit. The formatted text is also
// written back to the edit, so ConfirmedCoin can meet that form again when the amount is reopened.
void UIMailListWnd::ConfirmCoin() {
    const int32_t amount = ConfirmedCoin(m_coinEdit->GetText(), g_session.m_money);
    char shown[kFormatThousandsSize];
    FormatThousands(amount, shown);
    m_coinText->SetText(shown);
    m_coinEdit->SetText(shown);
    m_coinInputOpen = 0;
    // Item index 0 marks the attachment as coin; an amount of 0 posts nothing.
    if (amount > 0) Post(kAttach, 0, amount);
    LayoutControls();
}

intptr_t UIMailListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    IWindowServices* services = GetWindowServices();
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kClose:
            // Closed here alone: a recorded replay keeps the close for its
            // playback.
            RecordReplayMsg(a, b, c, d);
            Post(kClearAttachments, kClearAll);
            if (services) services->CloseWindowById(kWindowId);
            return 0;
        case kSend: Send(); return 0;
        case kCancel:
            Post(kClearAttachments, kClearAll);
            // A window opened for one letter closes on cancel; otherwise it returns to the list.
            if (m_writeOnly) {
                if (services) services->CloseWindowById(kWindowId);
                return 0;
            }
            m_mode = kListMode;
            LayoutControls();
            return 0;
        case kOpenCoin:
            // Withdraws the amount already posted before it can be edited, so setting it again
            // does not add a second one.
            Post(kClearAttachments, kClearCoin);
            if (services) services->SetFocusWindow(m_coinEdit);
            m_coinEdit->SetText(m_coinText->GetText().c_str());
            m_coinInputOpen = 1;
            LayoutControls();
            return 0;
        case kSetCoin: ConfirmCoin(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kMsgAttachDropped:
        if (m_mode == kWriteMode) AttachDropped();
        else shop_parts::EndDrag();
        return 0;
    case kMsgLayout:
        // From the packet handlers: the list changed, and the window shows
        // it unless it was opened for one letter only.
        if (sender != this && !m_writeOnly) m_mode = kListMode;
        LayoutControls();
        return 0;
    case kMsgTextClick:
        // The tests keep the page between 1 and the last one, whatever state the buttons are in.
        if (a == kPrevPage && m_page > 1) --m_page;
        else if (a == kNextPage && m_page < m_pageCount) ++m_page;
        else if (a == kSenderName || a == kTitle) {
            const MAIL_ENTRY* entry = RowEntry(m_page, int(b));
            // The list may have changed since the button was placed.
            if (!entry) return 0;
            // The first four bytes of the entry tell the service which letter to open.
            if (a == kTitle) Post(kOpenLetter, EntryWord(*entry, 0));
            else if (!ReadOnlyService()) {
                const std::string name = EntryText(*entry, kSenderAt, kSenderBytes);
                // The name is a local string; this is a direct call, and the receiver edit is
                // filled before it returns.
                SendMsg(this, kMsgWrite, reinterpret_cast<intptr_t>(name.c_str()));
            }
            return 0;
        }
        LayoutControls();
        return 0;
    case kMsgShowItem:
        if (m_mode == kWriteMode && m_attachedItem.m_itemIndex != 0) shop_parts::ShowItemInfo(m_attachedItem, 0);
        return 0;
    case kMsgWrite: OpenWriteMode(reinterpret_cast<const char*>(a)); return 0;
    case kMsgAttachRefused:
        if (m_attachedItem.m_itemIndex != 0) {
            Post(kClearAttachments, kClearItem);
            m_attachedItem = ITEM_INFO{};
            LayoutControls();
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Lets the window manager create the window by its id; the lambda ignores its argument.
void RegisterMailListWnd() {
    RegisterWindowConstructor(UIMailListWnd::kWindowId, [](int) -> UIWindow* { return new UIMailListWnd; });
}

void UnregisterMailListWnd() { UnregisterWindowConstructor(UIMailListWnd::kWindowId); }
