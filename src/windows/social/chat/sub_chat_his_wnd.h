#pragma once
// A chat tab torn off the main chat window into a window of its own: its
// caption tab with the delete, re-attach and filter buttons, a history box
// showing the display types its filter takes, and a corner grip that sizes
// it in steps. While the chat windows may be dragged it moves, resizes and
// renames; released over the main chat window it becomes a tab again.
// Windows 130 and 131 are the same class without an entry of their own.
#include <array>
#include <cstdint>
#include <string>

#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIChatHisBox;
class UIEditCtrl2;
class UIResizer;
class UIWindowMgr;
struct LayoutRect;

class UISubChatHisWnd final : public UIFrameWnd {
public:
    static constexpr int kCaptionHeight = 16, kBottomMargin = 15;
    static constexpr int kMinWidth = 280, kMinHeight = 74, kMaxWidth = 512, kMaxHeight = 384, kStep = 32;
    static constexpr int kCmdFilter = 156, kCmdDelete = 165, kCmdWhisperName = 310, kCmdAttach = 320;
    static constexpr int kMsgGripDrag = 14, kMsgLayout = 34, kMsgAddLine = 37, kMsgBoxDrawn = 116,
                         kMsgAttach = 118;
    static constexpr int kNoEntry = -1;

    // `index` is the key of its entry in the separate windows' list, or
    // kNoEntry for a window opened by id (130 or 131); only those carry an id.
    UISubChatHisWnd(UIWindowMgr& mgr, int index, int windowId = 0);

    void Resize(int cx, int cy) override;
    void Move(int x, int y) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    bool HasCustomTransBox(UITransBox& box) override;
    void DrawCustomTransBox() override;

    // The size a grip drag to (w, h) leads to.
    static int SteppedWidth(int w);
    static int SteppedHeight(int h);

    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    const std::string& Caption() const { return m_caption; }
    UIChatHisBox* History() const { return m_historyBox; }
    bool IsRenaming() const;

private:
    void PlaceTitleButtons();
    void CommitRename();
    void DeleteSelf();
    void RefreshFilterWindow(int how);
    int CaptionWidthOf(const std::string& caption);

    UIWindowMgr& m_mgr;
    int m_index;
    std::string m_caption;
    int m_captionWidth = 71;
    std::array<uint8_t, 21> m_options{};
    UIChatHisBox* m_historyBox = nullptr;
    UIResizer* m_resizeGrip = nullptr;
    UIEditCtrl2* m_renameEdit = nullptr;
    UIBitmapButton* m_deleteButton = nullptr;
    UIBitmapButton* m_attachButton = nullptr;
    UIBitmapButton* m_filterButton = nullptr;
    UITransBox m_textAreaBox;
    LayoutRect* m_layout = nullptr;
};

// The manager's map of separate chat windows again with keys 0, 1, 2, ...
// in their order, each window told its new index (after an entry went).
void RenumberSubChatWindows(UIWindowMgr& mgr);
