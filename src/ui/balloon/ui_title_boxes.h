#pragma once
// The boxes over an actor that show its chat room's title (with the member
// count) or its shop's title. Both are 140 x 34 and let a double click join
// the room or open the shop.
#include <cstdint>
#include <string>

#include "game/mode_messages.h"
#include "ui/balloon/chatroom_info.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"

class UIStaticText;

class UITitleBox : public UIWindow {
public:
    static constexpr int kWidth = 140, kHeight = 34;
    static constexpr int kMsgSetTitle = 34;

    void OnCreate(int cx, int cy) override;
    // Cursor action 2 over the box, else 0.
    void OnSetCursor(int x, int y) override;

    UIStaticText* m_label = nullptr;
    int16_t m_fontSelector = 0;
};

class UIChatRoomTitle : public UITitleBox {
public:
    static constexpr int kPasswordWindowId = window_ids::kPasswordWnd;
    static constexpr int kMsgPasswordRoom = 47;
    static constexpr int kModeMsgJoinRoom = mode_msg::kJoinChatRoom;

    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    // 34: a = const CHATROOM_INFO*, b = font selector; 6 is ignored.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    CHATROOM_INFO m_room;
};

class UIMerchantShopTitle : public UITitleBox {
public:
    static constexpr int kWindowId = window_ids::kShopTitleWnd;
    static constexpr int kMsgSetOwner = 28;
    static constexpr uint32_t kPickedFill = 0x7DFAFF, kFill = 0xFFFFFF, kFrame = 0xC3C3C3;
    enum Kind { kVendingShop = 0, kBuyingStore = 1 };

    explicit UIMerchantShopTitle(int kind) : m_kind(kind) { m_id = kWindowId; }
    void OnDraw() override;
    // Visits the shop, unless its window is open already.
    void OnLBtnDblClk(int x, int y) override;
    // 34: a = const char* title, b = font selector; 28: a = owner id; 6 is ignored.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int32_t m_ownerId = 0;
    int m_kind;
    std::string m_title;  // as the title packet gave it
};
