#pragma once
// What the window base needs of its neighbours: the window manager (to forget
// a deleted window), the current mode (drops and the cursor) and the
// millisecond clock of the fades. The client installs one at start.
#include <cstdint>
#include <string>
#include "shell/neighbour_slot.h"

class CActRes;
class CBitmapRes;
class CSprRes;
class UIWindow;
class UIFrameWnd;
struct DRAG_INFO;
class CBitmapRes;

// The fields of a drag record the item and skill slots read.
// The bytes of a drag record inside a replay's drop record (offsets 18 to
// 371): eight numbers, a flag, three 100-byte texts, five numbers, a flag.
constexpr int kReplayDragBytes = 354;

struct DragFields {
    bool skill = false;      // a skill is dragged, not an item
    int32_t sourceKind = 0;  // where the drag started
    int32_t index = 0;       // the item's inventory index, or the skill id
    int32_t useLevel = 0;    // a skill's chosen use level
};

class IWindowServices {
public:
    virtual ~IWindowServices() = default;
    // The manager drops every pointer it holds to the window.
    virtual void QueueWindowDelete(UIWindow* window) = 0;
    // The manager forgets the window in its one-shot redraw list.
    virtual void RemovePendingRedrawWindow(UIWindow* window) = 0;
    // A mode message with its first two values to the current mode.
    virtual void SendModeMsg(int message, intptr_t a, intptr_t b) = 0;
    // A mode message with three values (a notice's guild, subject and body;
    // an emblem's bytes, size and guild). Services with no mode behind them
    // take the first two.
    virtual void SendModeMsg3(int message, intptr_t a, intptr_t b, intptr_t) { SendModeMsg(message, a, b); }
    virtual void SetCursorAction(int action) = 0;
    virtual uint32_t NowMs() = 0;

    // --- What the controls ask of the window manager ---
    // The one mouse-capture window: it gets the moves and the release even
    // outside its rectangle.
    virtual void SetCaptureWindow(UIWindow* window) = 0;
    virtual UIWindow* GetCaptureWindow() = 0;
    virtual void ReleaseCaptureWindow() = 0;
    // The one keyboard-focus window: setting it calls the old window's
    // OnKillFocus and the new one's OnSetFocus.
    virtual void SetFocusWindow(UIWindow* window) = 0;
    virtual UIWindow* GetFocusWindow() = 0;
    // The next, or the first, child of the focus window's parent that can
    // take the focus; none clears the focus.
    virtual void FocusNextSibling() = 0;
    virtual void FocusFirstSibling() = 0;
    // True while the chat window's message line or whisper name has the focus.
    virtual bool IsChatEditFocused() = 0;
    // The id of the frame window pressed last (-1 none).
    virtual void SetLastPressedFrameId(int windowId) = 0;
    virtual int GetLastPressedFrameId() = 0;
    // Moves the id to the front of the recently used ids Esc closes.
    virtual void BringIdToFront(int windowId) = 0;
    // Window snapping: the recorded rectangles (kept only while snapping is
    // on) and the shift that aligns a moving window with the screen or them.
    virtual void UpdateSnapRect(UIWindow* window) = 0;
    virtual void RemoveSnapRect(UIWindow* window) = 0;
    virtual void GetSnapOffset(UIFrameWnd* window, int* dx, int* dy, bool excludeGroup) = 0;
    // The screen the windows live on, in pixels.
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
    // Top-level windows by id.
    virtual UIWindow* OpenWindowById(int windowId) = 0;
    virtual UIWindow* FindWindowById(int windowId) = 0;
    virtual void CloseWindowById(int windowId) = 0;
    // Per-window replay switches: kind 3 is 1 when clicks in that window
    // pass, kind 5 when item drops on it are recorded, kind 6 when its edit
    // texts are.
    virtual int GetReplayWindowFlag(int kind, int windowId) = 0;
    // The interface path of an item's picture, from the item id written as
    // text: its identified or its unidentified picture.
    virtual std::string GetItemPicturePath(const char* itemIdText, bool identified) = 0;
    // --- end of the controls' manager calls ---

    // --- Pictures of the framed windows ---
    // The interface picture of that path (beginning with the interface
    // folder) through the skin and language lookup and the resource cache;
    // null when it cannot be loaded. The cache keeps it.
    virtual CBitmapRes* GetUIBitmap(const char* path) = 0;
    // --- end of the framed windows' pictures ---
    // --- What the edit control, labels and pictures ask ---
    // The manager's chat-input-shown flag (the chat line is on screen).
    virtual bool IsChatInputShown() = 0;
    // The current mode's help balloon at a screen point; colour 0x00BBGGRR,
    // -1 for the balloon's own.
    virtual void ShowHelpBalloon(const char* text, int x, int y, uint32_t color) = 0;
    // The picture of that file name from the resource manager; null when it
    // cannot be read.
    virtual CBitmapRes* GetBitmap(const char* name) = 0;
    // --- end of the edit control's, labels' and pictures' calls ---
    // --- What the buttons ask ---
    // The behaviour text of a window (the Lua "GetBeHaviorOfWindow", "d>s")
    // through the session's Lua bridge; false when the call did not run.
    virtual bool GetWindowBehaviorText(int windowId, std::string* text) = 0;
    // --- end of the buttons' calls ---
    // --- What the list boxes ask ---
    // Hands a new top-level window (a balloon) to the manager, which then
    // owns it.
    virtual void AddWindow(UIWindow* window) = 0;
    // --- end of the list boxes' calls ---
    // --- What the sprite buttons ask ---
    // The sprite and the action file of that name from the resource manager;
    // null when it cannot be read.
    virtual CSprRes* GetSprite(const char* name) = 0;
    virtual CActRes* GetAction(const char* name) = 0;
    // --- end of the sprite buttons' calls ---
    // --- What the controls ask of the replay recorder ---
    // True while a replay plays back: check boxes and navigation lists then
    // ignore clicks.
    virtual bool IsReplayPlaying() = 0;
    // Records the edit texts of a window whose OK or Make button was clicked.
    virtual void RecordEditTexts(UIWindow* window) = 0;
    // True while a replay is being recorded.
    virtual bool IsReplayRecording() = 0;
    // Hands a window record to the recorder: kind 42 stamped with the time,
    // 41 played with the record after it.
    virtual void WriteReplayRecord(const uint8_t* bytes, int length, int kind) = 0;
    // The drag record's fields as a drop record holds them from its offset
    // 18 on (kReplayDragBytes bytes); false for no drag.
    virtual bool EncodeReplayDrag(const DRAG_INFO* drag, uint8_t* out) = 0;
    // --- end of the controls' replay calls ---
    // --- What the tab control asks ---
    // The manager's OK box with that text, caption and size.
    virtual void ShowMessageBox(const char* text, const char* caption, int width, int height) = 0;
    // --- end of the tab control's calls ---
    // --- What the robe drawing asks ---
    // The robe (garment) files of a job, sex and robe number: the action
    // file, or the sprite when `sprite` is set; empty when there is none.
    virtual std::string GetRobeFileName(bool sprite, int job, int sex, int robe) = 0;
    // The scale a job's figures are drawn at (baby jobs are smaller).
    virtual float GetJobSpriteScale(int job) = 0;
    // --- end of the robe drawing's calls ---
    // --- What the item and skill slots ask ---
    // The slots' fields of the current mode's drag record; false for none.
    virtual bool ReadDragFields(const DRAG_INFO* drag, DragFields* fields) = 0;
    // --- end of the slots' calls ---
};

// Installed with shell::Install<IWindowServices>(). The window classes
// also run without a manager (the control and window tests make windows on
// their own): then this is null, deletions and mode calls are not reported,
// and the fade clock reads the system clock.
IWindowServices* GetWindowServices();
