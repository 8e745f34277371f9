#pragma once
// The windows a non-player character talks through: the dialogue (16) shows
// its text page by page with a next or close button, the menu (17) lists
// its choices, the warp window (39) lists the destinations of a warp skill.
// They answer through mode messages to the current mode; the dialogue's
// page button and the menu's choice share one 300 ms guard against double
// replies.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIListBox;
class UITextViewer;
struct LayoutRect;

// The time of the last accepted dialogue reply, shared by the dialogue's
// page button and the menu's choice for the whole run.
class CDialogueReplyGuard {
public:
    static constexpr uint32_t kGapMs = 300;
    // True (and the time kept) when kGapMs or more passed since the last
    // accepted reply, or none was accepted yet.
    static bool Accept(uint32_t nowMs);
    static void Reset();
};

class UISayDialogWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kNpcDialogueWnd;
    static constexpr int kPageButtonId = 181, kCloseTargetId = 164;
    static constexpr int kMsgScrollUp = 18, kMsgScrollDown = 19, kMsgShowNext = 25, kMsgText = 26,
                         kMsgRemovePageButton = 32, kMsgLayout = 34, kMsgShowClose = 63, kMsgClear = 75,
                         kMsgSetReply = 80, kMsgAddButton = 85, kMsgRemoveButton = 86, kMsgRestore = 123;
    static constexpr int kReplyNext = 22, kReplyClose = 89;
    // Snapshot record tags.
    static constexpr uint16_t kTagStart = 22500, kTagEnd = 22501, kTagLine = 22503, kTagClearFlag = 22504;

    ~UISayDialogWnd() override;
    void Resize(int cx, int cy) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // The page's lines and the clear-on-next-text flag, for replays.
    std::vector<uint8_t> GetSnapshotData() override;

    // The lines the viewer shows, top first.
    const std::vector<std::string>& Lines() const;

    UITextViewer* m_textViewer = nullptr;
    std::vector<UIBitmapButton*> m_buttons;
    int m_replyMsgId = 0;
    uint32_t m_npcId = 0;
    LayoutRect* m_layout = nullptr;
    int m_clearOnNextText = 0;

private:
    void OnCommand(int id, intptr_t recordedReply);
    void ShowPageButton(int reply, int enterTarget, const char* name);
    void AddButton(int id, const char* name);
    void RemoveButton(int id);
    // Removed buttons wait here for the next frame: the one clicked is
    // still in its own click handler when it is removed.
    std::vector<UIBitmapButton*> m_retiredButtons;
};

class UIChooseWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kNpcChoiceWnd;
    static constexpr int kMsgUp = 18, kMsgDown = 19, kMsgAddChoice = 27, kMsgNpcId = 28, kMsgLayout = 34,
                         kMsgRestore = 123;
    static constexpr int kHiddenChoiceMsg = 666;
    static constexpr int kReplyChoice = 23, kReplyEndTalk = 40;
    static constexpr uint16_t kTagStart = 21900, kTagEnd = 21901, kTagRow = 21903;

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // The shown rows, for replays.
    std::vector<uint8_t> GetSnapshotData() override;

    int m_choiceCount = -1;
    std::vector<int> m_choiceIndex;
    UIListBox* m_listBox = nullptr;
    uint32_t m_npcId = 0;
    LayoutRect* m_layout = nullptr;

private:
    void AddChoice(const char* text);
    void OnCommand(int id);
};

class UIChooseWarpWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kChooseWarpWnd;
    static constexpr int kMsgUp = 18, kMsgDown = 19, kMsgAddDestination = 27, kMsgSkillId = 59,
                         kMsgRestore = 123;
    static constexpr int kRandomMsg = 212, kTitleMsg = 213, kCancelMsg = 218;
    static constexpr int kReplyWarp = 74;
    static constexpr uint16_t kTagStart = 21950, kTagEnd = 21951, kTagRow = 21953;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // The destinations as received, for replays.
    std::vector<uint8_t> GetSnapshotData() override;

    UIListBox* m_listBox = nullptr;
    int m_skillId = 0;
    std::vector<std::string> m_destinations;

private:
    void AddDestination(const char* text);
};

// The number of an "^nItemID^" menu choice: the hexadecimal-digit run after
// the tag (at most 11 characters) read as a decimal number; -1 when the
// text does not begin with the tag.
int64_t MenuItemReference(const char* text);

// Registers windows 16, 17 and 39 with the window manager, and takes them
// off again.
void RegisterNpcDialogueWindows();
void UnregisterNpcDialogueWindows();
