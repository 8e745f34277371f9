#pragma once
// The main chat window (window 1) at the bottom of the game screen: a strip
// of tabs, each a history box showing the display types its filter lets
// through, above the input bar (whisper-name box, input line, whisper-list,
// chat-mode and size buttons). Enter sends the input line as chat, a command
// or a whisper; received lines (message 37) land in every tab whose filter
// takes their type. The height steps through size levels 0..15.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox;
class UIEditCtrl;
class UIResizer;
class UITabControl;
class UIWhisperEditCtrl;
class UIWindowMgr;
struct SUBCHATWND_INFO;

// The chat mode chosen in the chat-mode list: 0 normal, 1 party, 2 guild,
// 3 clan. The game mode sends a plain line by it.
extern int g_chatMode;

class UINewChatWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kChatWnd;
    static constexpr int kWidth = 600;
    static constexpr int kTabBarHeight = 16, kInputBarHeight = 24, kMaxSizeLevel = 15, kMaxWindows = 10;
    static constexpr int kInputBytes = 70, kNameBytes = 24, kWrapBytes = 94;
    // Messages.
    static constexpr int kMsgStepSize = 2, kMsgPageBack = 3, kMsgPageForward = 4, kMsgGripDrag = 14,
                         kMsgSetLevel = 15, kMsgShown = 16, kMsgSelectTab = 22, kMsgRestoreLayout = 34,
                         kMsgAddLine = 37, kMsgListChoice = 39, kMsgFocusInput = 54, kMsgForgetName = 70,
                         kMsgIgnored = 115, kMsgTabsChanged = 116, kMsgDetachTab = 117, kMsgAttachWindow = 118;
    // Commands (message 6).
    static constexpr int kCmdSend = 147, kCmdFilter = 156, kCmdDeleteTab = 165, kCmdSize = 175,
                         kCmdWhisperList = 188, kCmdChatModeList = 201, kCmdWhisperName = 310, kCmdExpand = 320,
                         kCmdDetachTab = 321, kCmdNewTab = 337;

    explicit UINewChatWnd(UIWindowMgr& mgr);
    ~UINewChatWnd() override;

    void Resize(int cx, int cy) override;
    void Move(int x, int y) override;
    void SaveLayout() override;
    void SetShow(bool show) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    bool HasCustomTransBox(UITransBox& box) override;
    void DrawCustomTransBox() override;

    void SetSizeLevel(int level);
    void SetExpanded(bool expanded);
    void ShowCurrentTab(bool placeBoxes);
    void LayoutInputBar();
    void PlaceTitleButtons();
    // The window manager showed or hid the input bar (the Enter and Escape
    // keys): shown, the input line takes the focus; hidden by the Enter that
    // ends a line, that Enter still sends it.
    void InputBarToggled();
    // Each tab with a caption, then each separate chat window, writes its
    // shown lines to a log of its own under the client's Chat folder; a log
    // that cannot be written says so in a red line.
    void SaveChatLog();

    // The level a step of the size button (larger) or of its reverse
    // (smaller) leads to from `level`.
    static int SteppedLevel(int level, bool larger);
    // The level of a top-grip drag to that height.
    static int LevelForGripHeight(int height);
    // The window's height at a level above 0.
    static int HeightForLevel(int level) { return kInputBarHeight + 14 * level + kTabBarHeight + 42; }

    UIChatEditCtrl* Input() const { return m_chatEdit; }
    UIWhisperEditCtrl* WhisperEdit() const { return m_whisperEdit; }
    WhisperNameBox& WhisperNames() { return m_whisperNames; }
    UITabControl* Tabs() const { return m_tabControl; }
    const std::vector<UIChatHisBox*>& TabBoxes() const { return m_tabBoxes; }
    int SizeLevel() const { return m_sizeLevel; }
    int CurrentTab() const { return m_curTab; }
    bool IsExpanded() const { return m_isExpanded; }

private:
    void SendTypedLine();
    void AddReceivedLine(const char* text, uint32_t colour, int type, const char* name);
    void OpenWhisperList();
    void OpenChatModeList();
    void TakeListChoice(intptr_t index);
    void SelectWhisperName(int index);
    void ForgetWhisperName(const char* name);
    void RestoreLayout();
    void SelectTab(int index);
    void ShowRedLine(int textId);
    // Tab management: the invariant is that key i of the tab list, tab i
    // of the tab control and box i hold the same tab.
    void NewTab();
    void DeleteShownTab();
    void RenameOrRedrawTabs(UIWindow* sender, const char* caption, int tab, int formerWidth);
    void DetachTab(UIWindow* sender, int tab);
    void AttachWindow(UIWindow* sender);
    void OpenFilterWindow();
    void RecountTabWidth();
    // Clears the tab strip from x 3 up to `right` so the control draws anew.
    void ClearStrip(int right);
    void RefreshFilterWindow(int how);
    // The shown tab after one before it went: one back, the control too.
    void StepBackAfterRemoval();
    // The drop-down list (window 26), emptied and set to report to this
    // window; an open one is closed first.
    UIWindow* OpenDropDown();
    UIChatHisBox* NewParkedBox(int height);
    // An edit control of the input bar, 16 high, at x on the bar.
    void AddInputEdit(UIEditCtrl* edit, int x, int width, int maxBytes);
    void ParkBoxes(int shown);
    // The shared pictures of the input bar and title strip.
    UIBitmapButton* MakeButton(const std::string& base, const char* normal, const char* hover, int command);

    UIWindowMgr& m_mgr;
    int m_sizeLevel = 0;
    int m_savedSizeLevel = 0;
    bool m_isExpanded = true;
    bool m_barJustHidden = false;  // hidden by the manager since the last line sent
    UIWindow* m_lastFocusEdit = nullptr;
    UIChatEditCtrl* m_chatEdit = nullptr;
    UIWhisperEditCtrl* m_whisperEdit = nullptr;
    WhisperNameBox m_whisperNames;
    UIResizer* m_inputGrip = nullptr;
    UIResizer* m_topGrip = nullptr;
    UITabControl* m_tabControl = nullptr;
    std::vector<UIChatHisBox*> m_tabBoxes;  // children of the window
    int m_curTab = 0;
    int m_tabWidth = 0;
    int m_popupMode = 0;  // 0 whisper names, 1 chat modes
    int m_lockIconX = 0;
    int m_chatModeIconX = 0;
    UITransBox m_textAreaBox;
    // Title strip: delete, new tab, detach, filter (right to left).
    UIBitmapButton* m_deleteButton = nullptr;
    UIBitmapButton* m_newTabButton = nullptr;
    UIBitmapButton* m_detachButton = nullptr;
    UIBitmapButton* m_filterButton = nullptr;
    // Input bar.
    UIBitmapButton* m_whisperListButton = nullptr;
    UIBitmapButton* m_sizeButton = nullptr;
    UIBitmapButton* m_chatModeButton = nullptr;
};

// Cuts a speaker name to at most 24 bytes, ending on a whole character.
std::string CutSpeakerName(const char* name, size_t length);
// The speaker name a chat line of types 1, 3, 4 and 20 carries before its
// " :", or empty when the text has none inside it.
std::string SpeakerNameInText(const std::string& text);
// The text without its colour codes ('^' and six hexadecimal digits); a
// '^' without six digits after it stays as text.
std::string StripChatColourCodes(const std::string& text);
