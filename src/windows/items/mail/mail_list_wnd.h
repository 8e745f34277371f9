#pragma once
// The mail box (window 117): in list mode the letters received, seven to a
// page, each with its sender and title to click; in write mode the same
// window is the letter form with the receiver, title, body, one attached
// item stack and an amount of Coin. It sends nothing itself: every request
// is a mode message, every answer comes back through the packet handlers
// as a message to the window.
#include <cstdint>

#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl2;
class UIEditCtrl3;
class UIStaticText;
class UITextButton;

class UIMailListWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMailListWnd;
    static constexpr int kMsgCommand = 6, kMsgAttachDropped = 38, kMsgLayout = 60, kMsgTextClick = 98,
                         kMsgShowItem = 101, kMsgWrite = 103, kMsgAttachRefused = 104;
    static constexpr int kClose = 164, kSend = 268, kCancel = 270, kOpenCoin = 271, kSetCoin = 272,
                         kPrevPage = 279, kNextPage = 280, kSenderName = 285, kTitle = 286;
    static constexpr int kListMode = 0, kWriteMode = 1;
    static constexpr int kRows = 7;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Empties the form (and with `clearAll` the title, the body and the page).
    void ResetWriteForm(bool clearAll);
    void LayoutControls();
    // Mail is read-only in these services: no send, reply or return.
    static bool ReadOnlyService();

    UITextButton* m_senderButtons[kRows] = {};
    UITextButton* m_titleButtons[kRows] = {};
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    UIEditCtrl2* m_receiverEdit = nullptr;
    UIEditCtrl2* m_titleEdit = nullptr;
    UIEditCtrl2* m_coinEdit = nullptr;
    UIEditCtrl3* m_bodyEdit = nullptr;
    UIBitmapButton* m_openCoinButton = nullptr;
    UIBitmapButton* m_setCoinButton = nullptr;
    UIBitmapButton* m_sendButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIStaticText* m_coinText = nullptr;
    int m_mode = kListMode;
    int m_writeOnly = 0;
    int m_page = 1;
    int m_pageCount = 0;
    int m_coinInputOpen = 0;
    ITEM_INFO m_attachedItem;

private:
    void PlaceRows();
    void Send();
    void ConfirmCoin();
    void AttachDropped();
    void OpenWriteMode(const char* receiver);
    bool OnItemBox(int x, int y) const;
};

void RegisterMailListWnd();
void UnregisterMailListWnd();
