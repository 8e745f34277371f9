/*
 * Paints the title boxes over actors and turns a double click into a request to join or visit.
 * OnCreate makes the text label; a title message then stores its data, sets the label's font and
 * text and invalidates, while OnDraw paints the box and icon around the label. The room or owner
 * id kept from a message is what a later double click sends on, to the game mode or to the
 * password window.
 */
#include "ui/balloon/ui_title_boxes.h"

#include <cstdio>

#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "ui/balloon/balloon_pictures.h"
#include "ui/balloon/font_selector.h"
#include "ui/controls/ui_static_text.h"
#include "ui/window/window_services.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr int kLabelX = 31, kLabelY = 8, kLabelHeight = 15, kLabelFontHeight = 12;
constexpr int kTileStep = 12, kBottomMargin = 6;
constexpr int kCursorOverTitle = 2;

CBitmapRes* UiPicture(const char* file) { return BalloonPictures().Picture(UiPicturePath(file)); }

} // namespace

void UITitleBox::OnCreate(int cx, int) {
    m_label = new UIStaticText;
    // The label starts at 31, clear of the icon at x 3, and stops 3 pixels short of the right
    // edge: a box 140 wide gives it 106.
    m_label->Create(cx - (kLabelX + 3), kLabelHeight);
    m_label->Move(kLabelX, kLabelY);
    m_label->SetFont(0, kLabelFontHeight);
    AddChild(m_label);
}

void UITitleBox::OnSetCursor(int x, int y) {
    const bool inside = x >= 0 && x < m_w && y >= 0 && y <= m_h;
    if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(inside ? kCursorOverTitle : 0);
}

void UIChatRoomTitle::OnDraw() {
    ClearDC(kColorKey);
    const auto drawEdge = [this](const char* left, const char* middle, const char* right, bool bottom) {
        CBitmapRes* l = UiPicture(left);
        CBitmapRes* m = UiPicture(middle);
        CBitmapRes* r = UiPicture(right);
        // Bottom pieces end 6 pixels above the window's lower edge, leaving a strip for the arrow.
        // In a box 34 high a piece 10 high starts at 18.
        const auto top = [&](CBitmapRes* b) { return bottom && b ? m_h - b->m_height - kBottomMargin : 0; };
        if (l) DrawBitmap(0, top(l), l, true);
        if (r) DrawBitmap(m_w - r->m_width, top(r), r, true);
        // Rounds up so that the middle leaves no gap between the 12-pixel ends. A width of 140
        // leaves 116, which takes 10 tiles, at x 12 to 120; the last may run over the right
        // corner.
        const int tiles = (m_w - 2 * kTileStep + kTileStep - 1) / kTileStep;
        for (int i = 0; m && i < tiles; ++i) DrawBitmap(kTileStep + i * kTileStep, top(m), m, true);
    };
    drawEdge("sysbox_lu.bmp", "sysbox_mu.bmp", "sysbox_ru.bmp", false);
    drawEdge("sysbox_ld.bmp", "sysbox_md.bmp", "sysbox_rd.bmp", true);
    if (CBitmapRes* arrow = UiPicture("sysbox_arr_l.bmp")) {
        // Centred and flush with the lower edge, so the arrow reaches into the strip below the
        // box.
        DrawBitmap(m_w / 2 - arrow->m_width / 2, m_h - arrow->m_height, arrow, true);
    }
    // A title-only room also gets the open icon, since the test is for private alone.
    if (CBitmapRes* icon = UiPicture(m_room.type != CHATROOM_INFO::kPrivate ? "chat_open.bmp" : "chat_close.bmp")) {
        DrawBitmap(3, 3, icon, true);
    }
}

void UIChatRoomTitle::OnLBtnDblClk(int, int) {
    // A title-only room cannot be joined from here.
    if (m_room.type == CHATROOM_INFO::kTitleOnly) return;
    if (m_room.type == CHATROOM_INFO::kPrivate) {
        IWindowServices* services = GetWindowServices();
        // A private room is not joined directly: the password window gets the room id and takes
        // over from there. If that window cannot be had, the click does nothing.
        if (UIWindow* password = services ? services->OpenWindowById(kPasswordWindowId) : nullptr) {
            password->SendMsg(this, kMsgPasswordRoom, m_room.roomId);
        }
        return;
    }
    if (CMode* game = g_modeMgr.GetGameMode()) game->SendMsg(kModeMsgJoinRoom, m_room.roomId);
}

intptr_t UIChatRoomTitle::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgCommand) return 0;
    if (message != kMsgSetTitle) return UITitleBox::SendMsg(sender, message, a, b, c, d);
    // The room is copied, so the sender's struct need only last for the call. A null pointer keeps
    // the earlier room and just refreshes the font and text.
    if (const auto* room = reinterpret_cast<const CHATROOM_INFO*>(a)) m_room = *room;
    m_fontSelector = static_cast<int16_t>(b);
    char text[128];
    if (m_room.type == CHATROOM_INFO::kTitleOnly) {
        std::snprintf(text, sizeof text, "%s", m_room.title.c_str());
    } else {
        // Gives text such as "Trade (3/20)". snprintf cuts at 127 bytes, so a very long title
        // would lose its count; a server title, held to 60 bytes, leaves room for it.
        std::snprintf(text, sizeof text, "%s (%d/%d)", m_room.title.c_str(), m_room.currentMembers,
                      m_room.memberLimit);
    }
    // The label is null until OnCreate has run; a message before that stores the room and font but
    // leaves no text on a label.
    if (m_label) {
        m_label->SetFont(FontKindOfSelector(m_fontSelector), kLabelFontHeight);
        m_label->SetTextEllipsis(text);
    }
    Invalidate();
    return 0;
}

void UIMerchantShopTitle::OnDraw() {
    ClearDC(kColorKey);
    // Owner 0 means none is set. Without that test, such a box would be painted as picked whenever
    // the picked id is 0 too.
    const bool picked = m_ownerId != 0 && m_ownerId == g_session.m_storeSearchPickedOwnerId;
    FillRoundBox(0, 0, m_w, m_h - kBottomMargin, kOpaque | (picked ? kPickedFill : kFill));
    // The frame lies 2 pixels inside the fill on each side: for a height of 34 the fill is 28 high
    // and the frame 24.
    DrawRoundBox(2, 2, m_w - 4, m_h - 10, kOpaque | kFrame);
    if (CBitmapRes* icon = UiPicture(m_kind == kBuyingStore ? "buyingshop.bmp" : "shop.bmp")) {
        DrawBitmap(3, 3, icon, true);
    }
}

void UIMerchantShopTitle::OnLBtnDblClk(int, int) {
    constexpr int kVisitVendingShop = 84, kVisitBuyingStore = 269;
    IWindowServices* services = GetWindowServices();
    const bool buying = m_kind == kBuyingStore;
    // Vending shops and buying stores have separate windows, so an open one blocks a visit to a
    // shop of its own kind but not of the other.
    if (services && services->FindWindowById(buying ? window_ids::kBuyingShopWnd : window_ids::kVendorShopWnd)) return;
    if (CMode* game = g_modeMgr.GetGameMode()) game->SendMsg(buying ? kVisitBuyingStore : kVisitVendingShop, m_ownerId);
}

intptr_t UIMerchantShopTitle::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                      intptr_t d) {
    if (message == kMsgCommand) return 0;
    if (message == kMsgSetOwner) {
        m_ownerId = static_cast<int32_t>(a);
        return 0;
    }
    if (message != kMsgSetTitle) return UITitleBox::SendMsg(sender, message, a, b, c, d);
    m_fontSelector = static_cast<int16_t>(b);
    // The text is copied, so the sender may free it after the call; null becomes an empty title.
    m_title = a ? reinterpret_cast<const char*>(a) : "";
    if (m_label) {
        m_label->SetFont(FontKindOfSelector(m_fontSelector), kLabelFontHeight);
        m_label->SetText(m_title.c_str());
    }
    Invalidate();
    return 0;
}
