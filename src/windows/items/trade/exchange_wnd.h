#pragma once
// The player trade window (31, 560 x 377): the player's offer on the left,
// the partner's on the right, up to ten items each and an amount of money.
// Items come from the inventory by drag and drop (through the amount box
// for a stack), money is typed into the entry under the left pane. OK puts
// the typed money on the table and locks the player's side; once both sides
// are locked the exchange button confirms; cancel leaves the trade. The
// offers live in the session and the window copies them on message 23; it
// builds no packets: every action is a mode message.
#include <cstdint>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;

class UIExchangeWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kTradeWnd;
    static constexpr int kWidth = 560, kHeight = 377;
    // Its UI messages.
    static constexpr int kMsgScroll = 7, kMsgRefresh = window_msg::kReread, kMsgAccept = 38, kMsgPartner = 50,
                         kMsgMyLock = 51, kMsgPartnerLock = 52, kMsgRestore = 123;
    // Its controls.
    static constexpr int kOk = 147, kExchange = 193, kCancel = 148, kScreenshotCheck = 176;
    // The mode messages it posts.
    static constexpr int kModeEndDrag = mode_msg::kCancelDrag, kModeAddToOffer = mode_msg::kAddToTrade, kModeLock = mode_msg::kLockTrade, kModeCancel = mode_msg::kCancelTrade, kModeConfirm = mode_msg::kConfirmTrade, kModeScreenshot = mode_msg::kScreenshot;
    // Rows per pane and the height of one.
    static constexpr int kRows = 10, kRowHeight = 30;
    // The left edge of the partner's pane for the mouse.
    static constexpr int kPartnerPaneX = 280;
    // Where the buttons and the lock shading lie.
    static constexpr int kOkX = 3, kExchangeX = 260, kCancelX = 510, kButtonsFromBottom = 23, kOutOfSight = 120;
    static constexpr int kShadeY = 21, kMyShadeX = 4, kPartnerShadeX = 283, kShadeWidth = 272, kShadeHeight = 310;
    // The money entry: its place, size and longest text; where it goes
    // once the player's side is locked.
    static constexpr int kEditX = 160, kEditY = 330, kEditWidth = 64, kEditHeight = 16, kEditMaxChars = 9;
    static constexpr int kEditGoneX = 129, kEditGoneY = 500;
    // Snapshot tags, in the order they are written.
    static constexpr uint16_t kTagBegin = 0x5078, kTagEnd = 0x5079, kTagName = 0x507A, kTagNumber = 0x507B,
                              kTagLevel = 0x507C, kTagMyLocked = 0x507D, kTagPartnerLocked = 0x507E,
                              kTagLockSent = 0x507F, kTagTradeSent = 0x5080, kTagCancelSent = 0x5081;
    // Message texts: the title, the screenshot box's label and the
    // screenshot's caption ("%s": the partner's name).
    static constexpr int kTitleText = 206, kScreenshotLabelText = 1831, kScreenshotCaptionText = 1832;

    UIExchangeWnd() = default;
    ~UIExchangeWnd() override;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    // The item shown under (x, y) in window coordinates, or an empty record.
    ITEM_INFO ItemAt(int x, int y) const;
    // The entries of a pane as they are drawn: flagged pet eggs left out, at
    // most ten.
    static std::vector<ITEM_INFO> ShownItems(const std::vector<ITEM_INFO>& list);
    // The money OK puts on the table: what is offered already plus the typed
    // amount (not a number or negative: 0), worked in 64 bits and never more
    // than the player holds.
    static int32_t MoneyToOffer(const char* typed, int32_t offered, int32_t held);
    // The partner line under the title.
    std::string PartnerLine() const;

    UIBitmapButton* m_buttons[3] = {};  // OK, exchange, cancel
    UIEditCtrl* m_moneyEdit = nullptr;  // null once the player's side is locked
    int m_myLocked = 0, m_partnerLocked = 0;
    int m_lockSent = 0, m_tradeSent = 0, m_cancelSent = 0;
    std::vector<ITEM_INFO> m_myItems, m_partnerItems;
    std::string m_partnerName;
    int32_t m_partnerNumber = 0;
    int16_t m_partnerLevel = 0;
    int16_t m_rowHeight = kRowHeight;
    UICheckBox* m_screenshotCheck = nullptr;
    uint8_t m_takeScreenshot = 0;
    // The caption of the screenshot asked for last, kept for whoever reads it.
    std::string m_screenshotCaption;

private:
    void OnCommand(int control, intptr_t value);
    void Refresh();
    void PlaceButtons();
    void HideMoneyEdit();
    void AcceptDraggedItem();
    void Restore(const uint8_t* data, size_t size);
    void DrawPane(const std::vector<ITEM_INFO>& list, int iconX, int nameX);
};

// Registers window 31's constructor with the window manager.
void RegisterExchangeWnd();
void UnregisterExchangeWnd();
