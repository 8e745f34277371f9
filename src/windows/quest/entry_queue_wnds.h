/*
 * Declares four windows and a list control that talk by message: the control reports a chosen line
 * to its parent, and the windows take commands through SendMsg, the list window also its layout
 * and the chosen line. The child pointers are filled while a window is built, in OnCreate or Init,
 * and are null before that, so code that can run earlier must test them.
 */
#pragma once
// The battleground entry queue's windows: the list of battlegrounds with
// the chosen one's details and the apply buttons (157), the wait in the
// queue (209), the server's call to enter with its count-down (210), the
// rules (211), and the list control of window 157.
#include <cstdint>
#include <map>
#include <string>

#include "data/lua/entry_queue_info.h"
#include "ui/controls/ui_list_box.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIStaticText;
class UITextViewer;


// List box whose lines also carry an id. AddEntry is the way to fill it: a line added straight
// through the base class has no id and gives -1.
class UIEntryQueueListBox final : public UIListBox {
public:
    // Sent to the parent with the control's id in a and the chosen line in b.
    static constexpr int kMsgLineChosen = 135;
    void OnLBtnUp(int x, int y) override;
    // A text listed already gets no line of its own; its first id stays.
    virtual void AddEntry(const std::string& text, int32_t id);
    // The id of a line's text, -1 for none.
    virtual int32_t GetEntryIdAt(int line) const;

private:
    std::map<std::string, int32_t> m_ids;
};

class UIEntryQueueWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kEntryQueueWnd;
    // The first four are the ids given to the picture buttons; kClose and kCloseButton both close
    // the window.
    static constexpr int kApplyAlone = 0, kApplyParty = 1, kApplyGuild = 2, kHelp = 3, kClose = 4, kCloseButton = 164;
    static constexpr int kLabels = 7;

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    void ShowEntry(const ENTRY_QUEUE_INFO& record);
    bool CheckIndividualApply();
    bool CheckPartyApply();
    bool CheckGuildApply();
    // Frames run while the question is open, so read the manager's current record again
    // afterwards.
    bool ConfirmApply(int questionMsg);
    int GetSelectedLine() const;

    UIEntryQueueListBox* ListBox() const { return m_list; }
    // i is not checked: it must be 0 to kLabels - 1, so 0 to 6.
    UIStaticText* ValueLabel(int i) const { return m_values[i]; }

private:
    void Apply(bool (UIEntryQueueWnd::*check)(), int questionMsg, uint16_t kind);
    bool CheckCommon();

    UIBitmapButton* m_apply[3] = {};
    UIBitmapButton* m_helpButton = nullptr;
    UIStaticText* m_captions[kLabels] = {};
    UIStaticText* m_values[kLabels] = {};
    UIEntryQueueListBox* m_list = nullptr;
    // Borrowed from the sender of the layout message and written again by SaveLayout; null until
    // that message comes.
    BATTLEFIELDWNDINFO* m_layout = nullptr;
};

class UIEntryQueueStandByWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kEntryQueueStandByWnd;
    static constexpr int kCancelWaiting = 0, kCloseButton = 1;
    // Must run once before the window is used; the registered constructor does it.
    void Init();
    void SetInfo(const std::string& name, int32_t requiredPlayers, int32_t queueNumber);
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    const std::string& Name() const { return m_name; }
    int32_t RequiredPlayers() const { return m_requiredPlayers; }
    int32_t QueueNumber() const { return m_queueNumber; }
    UITextViewer* Viewer() const { return m_viewer; }

private:
    std::string m_name;
    int32_t m_requiredPlayers = 0;
    int32_t m_queueNumber = 0;
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::string m_lines[3];
};

class UIEntryQueueRequestWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kEntryQueueRequestWnd;
    static constexpr int kAccept = 0, kDecline = 1;
    static constexpr uint32_t kTickMs = 1000;
    // The count-down starts from 20, and the window declines by itself at 0.
    static constexpr int kWaitSeconds = 20;
    void Init();
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIStaticText* CountdownLabel() const { return m_countdown; }
    UITextViewer* Viewer() const { return m_viewer; }

private:
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_acceptButton = nullptr;
    UIBitmapButton* m_declineButton = nullptr;
    uint32_t m_tickInterval = kTickMs;
    // Grows by kTickMs per counted tick, not by the time really passed.
    uint32_t m_elapsed = 0;
    uint32_t m_lastInterval = 0;
    uint32_t m_lastTick = 0;
    UIStaticText* m_countdown = nullptr;
    // Set by the first answer and never cleared, so one window sends at most one answer.
    bool m_answered = false;
};

class UIEntryQueueHelpWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kEntryQueueHelpWnd;
    static constexpr int kCloseButton = 0;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    UITextViewer* Viewer() const { return m_viewer; }

private:
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
};

// Windows 157, 209, 210 and 211 with the window manager, and out again.
void RegisterEntryQueueWindows();
void UnregisterEntryQueueWindows();
