#pragma once
// One opened letter (window 118): its title, sender and body, the attached
// item and Coin (a click on the box takes them), and the return, reply and
// delete buttons. Loaded from the session's open letter by message 60.
#include <cstdint>
#include <string>

#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIChatHisBox3;

class UIMailViewWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMailViewWnd;
    static constexpr int kMsgCommand = 6, kMsgTaken = 23, kMsgLoad = 60;
    static constexpr int kItemGone = 148, kClose = 164, kReply = 268, kDelete = 269, kReturn = 273;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Fills the window from the open letter and the body's bytes.
    void Load(const uint8_t* body, intptr_t length);

    UIChatHisBox3* m_bodyBox = nullptr;
    UIBitmapButton* m_returnButton = nullptr;
    UIBitmapButton* m_replyButton = nullptr;
    UIBitmapButton* m_deleteButton = nullptr;
    ITEM_INFO m_attachedItem;
    int m_coin = 0;
    int m_boxColour[3] = {255, 253, 246};
    // The body as last shown, line by line.
    std::string m_bodyText;

private:
    bool HasAttachments() const;
};

void RegisterMailViewWnd();
void UnregisterMailViewWnd();
