/*
 * Asks the player to buy, sell or cancel and sends the answer as a mode message. The NPC's id
 * arrives through kMsgNpcId and stays in m_targetId until Buy or Sell sends it, so it must come
 * before the click. The text helpers work on the viewer made by CreateTextViewer, which derived
 * prompts can call with their own question. A replay snapshot carries no data: restoring it sets
 * up a fresh choice.
 */
#include "windows/items/trade/choose_sell_buy_wnd.h"

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/trade/request_prompt_neighbours.h"

namespace {

constexpr int kQuestionText = 92;
// The viewer's place and the room it leaves for the buttons below it.
constexpr int kViewerX = 10, kViewerY = 22, kViewerSideRoom = 20, kViewerBottomRoom = 55;
constexpr int kWrapWidth = 38;
constexpr int kChipColumn = 2, kChipRow = 2;
constexpr int kButtonsY = 96, kBuyX = 144, kSellX = 189, kCancelX = 234;
// The shop windows a fresh choice closes.
constexpr int kShopWindows[] = {window_ids::kShopWnd, window_ids::kPurchaseWnd, window_ids::kSellWnd};

} // namespace

void UIChooseSellBuyWnd::CreateTextViewer(int cx, int cy, const char* text) {
    m_textViewer = new UITextViewer;
    // In the 280 x 120 box the viewer is 260 x 65 and ends at y = 87, above the buttons at 96.
    m_textViewer->CreateAt(kViewerX, kViewerY, cx - kViewerSideRoom, cy - kViewerBottomRoom, 0);
    m_textViewer->m_bgColor = OpaqueColorChip(kChipColumn, kChipRow);
    AddChild(m_textViewer);
    SetQuestion(text);
}

void UIChooseSellBuyWnd::SetQuestion(const char* text) {
    if (!m_textViewer) return;
    // Kept text would otherwise stay above the new question, as kMsgAddText appends.
    m_textViewer->ResetContent();
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text), kWrapWidth);
}

void UIChooseSellBuyWnd::AddQuestionLine(const char* text) {
    if (m_textViewer)
        m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text),
                              UITextViewer::kOutlinedWidth);
}

void UIChooseSellBuyWnd::OnCreate(int cx, int cy) {
    AddPictureButton(*this, "btn_buy", kBuy, kBuyX, kButtonsY);
    AddPictureButton(*this, "btn_sell", kSell, kSellX, kButtonsY);
    AddPictureButton(*this, "btn_cancel", kCancel, kCancelX, kButtonsY);
    m_defaultId = kBuy;
    CreateTextViewer(cx, cy, MsgStr(kQuestionText));
}

void UIChooseSellBuyWnd::OnDraw() {
    if (CBitmapRes* picture = UIPicture(QV_UI_FOLDER "win_msgbox.bmp")) DrawBitmap(0, 0, picture, false);
}

intptr_t UIChooseSellBuyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
    // Recorded before the switch, so each command is in the replay even when its handling hides or
    // closes the box.
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    IWindowServices* services = GetWindowServices();
    switch (message) {
    case kMsgNpcId: m_targetId = int32_t(a); return 0;
    case kMsgRestore: {
        if (!a || b <= 0) return 0;
        // The callback ignores every record; only whether the list ends properly decides if the
        // restore goes on.
        const TaggedListResult read =
            ReadTaggedRecordList(reinterpret_cast<const uint8_t*>(a), size_t(b), kTagBegin, [](const TaggedRecord&) {});
        if (read.end != TaggedListEnd::Closed) return 0;
        // As the NPC's question does: the deal with the NPC, a fresh choice,
        // the shop windows closed.
        shell::Need<IRequestPromptNeighbours>().SetNpcDeal();
        // Clears the id of an earlier NPC; a new kMsgNpcId has to follow before an answer can name
        // one.
        SendMsg(this, kMsgNpcId, 0);
        if (services)
            for (int id : kShopWindows) services->CloseWindowById(id);
        return 0;
    }
    case kMsgCommand:
        switch (a) {
        case kBuy:
        case kSell:
            if (services) services->SendModeMsg(a == kBuy ? mode_msg::kAskBuy : mode_msg::kAskSell, m_targetId, 0);
            // The box is hidden, not closed, so m_targetId is kept.
            SetShow(false);
            // Drops the goods of an earlier deal.
            g_session.ClearShopLists();
            return 0;
        case kCancel:
            if (services) {
                services->SendModeMsg(mode_msg::kEndDialogue, 0, 0);
                // No member is used after this call, which may end the window's life; the session
                // is global.
                services->CloseWindowById(kWindowId);
            }
            g_session.ClearShopLists();
            return 0;
        default: return 0;
        }
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIChooseSellBuyWnd::GetSnapshotData() {
    // Begin and end must both be written, because kMsgRestore rejects a list that is not closed.
    std::vector<uint8_t> list = MakeTaggedRecord(kTagBegin, nullptr, 0);
    AppendTaggedRecord(list, kTagEnd, nullptr, 0);
    return list;
}

void RegisterChooseSellBuyWnd() {
    RegisterWindowConstructor(UIChooseSellBuyWnd::kWindowId, [](int) -> UIWindow* { return new UIChooseSellBuyWnd; });
}

void UnregisterChooseSellBuyWnd() { UnregisterWindowConstructor(UIChooseSellBuyWnd::kWindowId); }
