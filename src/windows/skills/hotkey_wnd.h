#pragma once
// The key binding window (window 156): one tab per hot-key list of the
// hot-key script, the entries' labels and keys in two columns of 18 rows,
// 36 to a page. A click selects an entry; the next key press becomes its
// binding (Esc clears it), kept aside until OK hands the changes to the
// script and has it write the player's key file. Cancel drops the changes,
// Reset puts the script's own bindings back (saved on OK too).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "session/hotkey_info.h"
#include "ui/manager/key_binding_window.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITransBalloonText;

class UIHotKeyWnd final : public UIFrameWnd, public IKeyBindingWindow {
public:
    static constexpr int kWindowId = window_ids::kHotKeyWnd;
    static constexpr int kListCount = 3;
    static constexpr int kRowsPerColumn = 18, kRowsPerPage = 36;
    static constexpr int kOkId = 147, kCancelId = 148, kCloseId = 164, kResetId = 326, kChatCheckId = 176;
    static constexpr int kPrevPageId = 279, kNextPageId = 280;
    static constexpr int kMsgTabSelected = 22;
    static constexpr int kAnswerYes = 150;
    // The player's key file, as the hot-key script is asked to write it.
    static constexpr const char* kKeyFileName = "SaveData\\UserKeys.lua";

    UIHotKeyWnd();
    ~UIHotKeyWnd() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    bool TakeBindingKey(int keyClass, int key, int modifier) override;

    // --- What the window shows ---
    // Shown entries of a list (the session's count, hidden ones skipped).
    int ShownCount(int list) const;
    // The list index of a shown position, -1 past the list.
    int ListIndexOf(int list, int position) const;
    // The pending binding of the entry when it has one with a label, else
    // the session's.
    HOTKEY_INFO ShownRecord(int list, int position) const;
    // The list index of the selected entry on the current page, or -1.
    int SelectedListIndex() const;

    // --- Actions (buttons and tabs) ---
    void SelectTab(int tab);
    void ChangePage(int delta);
    void ResetToScriptBindings();
    // Hands the pending bindings to the script and has it write the key
    // file; the chat gets text 1707 when it was written, a red line when
    // not. Answers whether it was written.
    bool Save();

    // What the window asks of its surroundings; the constructor points them
    // at the window manager, a test at its own.
    std::function<int(const std::string& question)> m_ask;            // answers 150 for yes
    std::function<void(const std::string& line, uint32_t colour)> m_chatLine;

    int m_selRow = -1;
    int m_rowsPerColumn = kRowsPerColumn;
    int m_titleHeight = 17;
    int m_bottomHeight = 0;
    int m_tabHeight = 20;
    int m_margin = 3;
    int m_topMargin = 3;
    int m_rowHeight = 20;
    int m_keyBoxWidth = 80;
    int m_lineWidth = 135;
    std::map<int, HOTKEY_INFO> m_pending[kListCount];
    UITransBalloonText* m_prompt = nullptr;  // a top-level window of the manager
    UITabControl* m_tabControl = nullptr;
    int m_curTab = 0;
    UICheckBox* m_chatCheckBox = nullptr;
    int m_page = 1;
    int m_pageCount = 0;
    bool m_paged = false;
    UIBitmapButton* m_prevButton = nullptr;
    UIBitmapButton* m_nextButton = nullptr;

private:
    int ListTop() const { return m_titleHeight + m_topMargin + m_tabHeight; }
    // The position of the selected row in the whole list.
    int SelectedPosition() const { return m_selRow < 0 ? -1 : m_selRow + (m_page - 1) * kRowsPerPage; }
    void ComputePaging();
    void UpdatePageButtons();
    void ShowPrompt(const char* text, uint32_t colour);
    // 0 to go on, 1 to stop: the key is the selected entry's own, or another
    // entry has it and the player keeps it there.
    int CheckConflict(int key, int modifier);
    // The window's own refusals for the chat line's entry.
    static int ClassifyChatLineKey(int keyClass, int key, int modifier);
    void SetChatOption(bool on);
};

// Registers window 156's constructor with the window manager.
void RegisterHotKeyWnd();
void UnregisterHotKeyWnd();
