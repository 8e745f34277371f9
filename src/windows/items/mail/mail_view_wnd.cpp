/*
 * Shows one opened letter and turns clicks on it into mode messages. Loading copies the attachment
 * and the Coin out of g_session.m_openMail and wraps the body into the body box, whereas the
 * title, sender and letter id are read from the session each time they are needed, so that letter
 * must stay current while the window is open. Taking, deleting and returning only post a request;
 * the window's copies of item and Coin are cleared by later messages. Those copies decide whether
 * a click takes and whether deletion is allowed.
 */
#include "windows/items/mail/mail_view_wnd.h"

#include <string>
#include <vector>

#include "session/session.h"
#include "shell/util.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/mail/mail_list_wnd.h"
#include "windows/items/mail/mail_parts.h"
#include "windows/items/mail/mail_rules.h"
#include "windows/items/shops/shop_wnd_parts.h"

namespace {

using namespace mail;

// Each goes out through Post with the open letter's id; the return request adds a pointer to the
// sender's name.
constexpr int kDeleteLetter = 197, kReturnLetter = 198, kTakeAttachments = 199;
constexpr int kViewTitle = 1027, kAttachmentsLeft = 1105;
constexpr uint32_t kBodyColour = 0x545D81, kTitleColour = 0x7687AF, kSenderColour = 0x9FB3E1, kCoinColour = 0x545D81;
constexpr int kItemX = 249, kItemY = 333;
constexpr char kBack[] = QV_BASIC_INTERFACE "maillist3_bg.bmp";

bool OnAttachmentBox(int x, int y) { return x >= 145 && x <= 278 && y >= 328 && y <= 362; }
bool OnItemBox(int x, int y) { return x >= 250 && x <= 272 && y >= 334 && y <= 356; }



} // namespace

void UIMailViewWnd::OnCreate(int, int) {
    m_bodyBox = new UIChatHisBox3;
    m_bodyBox->m_lineHeight = 18;
    m_bodyBox->m_bgRed = 253, m_bodyBox->m_bgGreen = 237, m_bodyBox->m_bgBlue = 225;
    m_bodyBox->CreateAt(21, 100, 258, 216, 0);
    AddChild(m_bodyBox);
    // In a read-only service both pointers stay null, and the delete button keeps its place at the
    // right.
    if (!UIMailListWnd::ReadOnlyService()) {
        m_returnButton = AddMailButton(*this, "return", kReturn, 135, 374);
        m_replyButton = AddMailButton(*this, "remail", kReply, 183, 374);
    }
    m_deleteButton = AddMailButton(*this, "del", kDelete, 231, 374);
    AddMailButton(*this, "close2", kClose, 288, 4)->SetToolTip("Close");
}

// Item or Coin alone is enough, so after kItemGone a letter still holding Coin goes on refusing
// deletion.
bool UIMailViewWnd::HasAttachments() const { return m_attachedItem.m_itemIndex != 0 || m_coin != 0; }

void UIMailViewWnd::Load(const uint8_t* body, intptr_t length) {
    const OPEN_MAIL& letter = g_session.m_openMail;
    // Starting from an empty item clears the previous letter's stack when this one has none.
    m_attachedItem = ITEM_INFO{};
    if (letter.m_itemId != 0) {
        m_attachedItem.m_itemIndex = letter.m_itemId;
        m_attachedItem.SetItemId(letter.m_itemId);
        m_attachedItem.m_type = letter.m_itemType;
        m_attachedItem.m_isIdentified = letter.m_isIdentified;
        m_attachedItem.m_hideFlag = letter.m_isDamaged;
        m_attachedItem.m_refiningLevel = letter.m_refineLevel;
        m_attachedItem.m_num = int32_t(letter.m_itemCount);
        for (int i = 0; i < 4; ++i) m_attachedItem.m_slot[i] = letter.m_cards[i];
    }
    m_coin = int(letter.m_money);
    // Without body bytes the box and m_bodyText are left untouched.
    if (length >= 1 && body) {
        m_bodyText = LetterText(body, size_t(length));
        std::vector<std::string> lines;
        WrapText(m_bodyText.c_str(), lines, m_bodyBox->m_w);
        // The box is emptied before the new lines are added, or they would follow those of the
        // earlier letter.
        m_bodyBox->ResetContent();
        for (const std::string& line : lines) m_bodyBox->AddColorLine(line.c_str(), kBodyColour);
    }
    Invalidate();
}

void UIMailViewWnd::OnDraw() {
    if (CBitmapRes* back = UIPicture(kBack)) DrawBitmap(0, 0, back, false);
    DrawTitle(*this, kViewTitle);
    const OPEN_MAIL& letter = g_session.m_openMail;
    const int width = GetTextWidth(letter.m_title.c_str(), 0, 0, kFont, false);
    const int x = (m_w - width) / 2;
    TextOutWithColor(x, 40, letter.m_title.c_str(), 0, 0, kFont, kTitleColour, false);
    // A second copy one pixel to the right thickens the title.
    TextOutWithColor(x + 1, 40, letter.m_title.c_str(), 0, 0, kFont, kTitleColour, false);
    TextOutRightAlign(280, 72, letter.m_senderName.c_str(), 0, 0, kFont, kSenderColour);
    // Packs the three parts under a full alpha byte: 255, 222, 179 becomes 0xFFFFDEB3.
    const uint32_t box = 0xFF000000u | uint32_t(m_boxColour[0]) << 16 | uint32_t(m_boxColour[1]) << 8 | uint32_t(m_boxColour[2]);
    FillBox(129, 327, 150, 2, box);
    FillBox(129, 361, 150, 2, box);
    FillBox(129, 327, 2, 36, box);
    FillBox(277, 327, 2, 36, box);
    // The session's amount decides whether Coin shows and the window's copy gives the figure,
    // which is why kMsgTaken zeroes both.
    if (letter.m_money != 0) {
        char shown[kFormatThousandsSize];
        TextOutRightAlign(195, 345, FormatThousands(m_coin, shown), 0, 0, kFont, kCoinColour);
    }
    if (m_attachedItem.m_itemIndex != 0) DrawItemIconWithCount(kItemX, kItemY, m_attachedItem, false, false);
}

void UIMailViewWnd::OnLBtnDown(int x, int y) {
    if (OnAttachmentBox(x, y) && HasAttachments()) Post(kTakeAttachments, intptr_t(g_session.m_openMail.m_mailId));
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMailViewWnd::OnRBtnDown(int x, int y) {
    if (OnItemBox(x, y) && m_attachedItem.m_itemIndex != 0) shop_parts::ShowItemInfo(m_attachedItem, 0);
}

void UIMailViewWnd::OnSetCursor(int x, int y) {
    if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(OnAttachmentBox(x, y) ? 2 : 0);
}

void UIMailViewWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const bool over = OnAttachmentBox(x, y) && HasAttachments();
    const int colour[3] = {255, over ? 222 : 253, over ? 179 : 246};
    // Green alone tells the two states apart, 253 or 222, as red stays at 255 and blue changes
    // together with green. Repainting only on a difference keeps plain mouse moves from redrawing
    // the window.
    if (colour[1] != m_boxColour[1]) {
        for (int i = 0; i < 3; ++i) m_boxColour[i] = colour[i];
        Invalidate();
    }
    if (!OnItemBox(x, y) || m_attachedItem.m_itemIndex == 0) return;
    ShowItemBalloon(*this, m_attachedItem);
}

intptr_t UIMailViewWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    IWindowServices* services = GetWindowServices();
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kItemGone:
            m_attachedItem = ITEM_INFO{};
            Invalidate();
            return 0;
        case kClose:
            if (services) services->CloseWindowById(kWindowId);
            return 0;
        case kReply: {
            // The name is copied because its address travels as a message argument while another
            // window opens; that address is good only until SendMsg returns.
            const std::string sender = g_session.m_openMail.m_senderName;
            if (UIWindow* list = services ? services->OpenWindowById(window_ids::kMailListWnd) : nullptr)
                list->SendMsg(this, UIMailListWnd::kMsgWrite, reinterpret_cast<intptr_t>(sender.c_str()));
            return 0;
        }
        case kDelete:
            if (HasAttachments()) RedLine(MsgStr(kAttachmentsLeft));
            else Post(kDeleteLetter, intptr_t(g_session.m_openMail.m_mailId));
            return 0;
        case kReturn:
            Post(kReturnLetter, intptr_t(g_session.m_openMail.m_mailId),
                 reinterpret_cast<intptr_t>(g_session.m_openMail.m_senderName.c_str()));
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kMsgTaken:
        m_attachedItem = ITEM_INFO{};
        m_coin = 0;
        g_session.m_openMail.m_money = 0;
        Invalidate();
        return 0;
    // The length comes in a and the bytes in b, the reverse of Load's parameters.
    case kMsgLoad: Load(reinterpret_cast<const uint8_t*>(b), a); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterMailViewWnd() {
    RegisterWindowConstructor(UIMailViewWnd::kWindowId, [](int) -> UIWindow* { return new UIMailViewWnd; });
}

void UnregisterMailViewWnd() { UnregisterWindowConstructor(UIMailViewWnd::kWindowId); }
