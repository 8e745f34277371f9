#pragma once
// The NPC shop's choice box (window 25, 280 x 120): the question of message
// text 92 in a text viewer over the message-box picture, and Buy, Sell and
// Cancel. Buy and Sell ask the NPC for its goods or its offer (mode
// messages 38 and 37 with the NPC's id) and hide the box; Cancel leaves the
// deal (mode message 40) and closes it. Enter is Buy; Esc does nothing.
//
// It is also the base of the yes/no request prompts: they keep the id the
// answer is about and the viewer, and bring their own buttons, texts and
// snapshot records.
#include <cstdint>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UITextViewer;

class UIChooseSellBuyWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kChooseSellBuyWnd;
    static constexpr int kWidth = 280, kHeight = 120;
    // Its UI messages: the NPC's id, and a replay snapshot to restore.
    static constexpr int kMsgNpcId = 28, kMsgRestore = 123;
    // Its buttons.
    static constexpr int kBuy = 187, kSell = 186, kCancel = 148;
    // Its snapshot: a begin and an end record, no data.
    static constexpr uint16_t kTagBegin = 0x5172, kTagEnd = 0x5173;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    int32_t m_targetId = 0;                // the NPC (or the requester) the answer is about
    UITextViewer* m_textViewer = nullptr;  // the question; a child

protected:
    // Builds the viewer in the box's text area and fills it with `text`.
    void CreateTextViewer(int cx, int cy, const char* text);
    // Replaces the viewer's text, wrapped at the box's width.
    void SetQuestion(const char* text);
    // Adds a line of plain text, wrapped at 38 bytes, below the others.
    void AddQuestionLine(const char* text);
};

// Registers window 25's constructor with the window manager.
void RegisterChooseSellBuyWnd();
void UnregisterChooseSellBuyWnd();
