#pragma once
// The window base's neighbours in the client: the window manager, the
// current mode and the system clock.
#include "ui/controls/web_browser.h"
#include "ui/window/window_services.h"

class ClientWindowServices final : public IWindowServices, public IBrowserWindows {
public:
    // The window manager's shared browser.
    CWebBrowser* GetSharedBrowser(int width, int height) override;
    void QueueWindowDelete(UIWindow* window) override;
    void RemovePendingRedrawWindow(UIWindow* window) override;
    void SendModeMsg(int message, intptr_t a, intptr_t b) override;
    void SendModeMsg3(int message, intptr_t a, intptr_t b, intptr_t c) override;
    void SetCursorAction(int action) override;
    uint32_t NowMs() override;

    void SetCaptureWindow(UIWindow* window) override;
    UIWindow* GetCaptureWindow() override;
    void ReleaseCaptureWindow() override;
    void SetFocusWindow(UIWindow* window) override;
    UIWindow* GetFocusWindow() override;
    void FocusNextSibling() override;
    void FocusFirstSibling() override;
    bool IsChatEditFocused() override;
    void SetLastPressedFrameId(int windowId) override;
    int GetLastPressedFrameId() override;
    void BringIdToFront(int windowId) override;
    void UpdateSnapRect(UIWindow* window) override;
    void RemoveSnapRect(UIWindow* window) override;
    void GetSnapOffset(UIFrameWnd* window, int* dx, int* dy, bool excludeGroup) override;
    int GetScreenWidth() override;
    int GetScreenHeight() override;
    UIWindow* OpenWindowById(int windowId) override;
    UIWindow* FindWindowById(int windowId) override;
    void CloseWindowById(int windowId) override;
    int GetReplayWindowFlag(int kind, int windowId) override;
    std::string GetItemPicturePath(const char* itemIdText, bool identified) override;

    // --- Pictures of the framed windows ---
    CBitmapRes* GetUIBitmap(const char* path) override;
    // --- Edit control, labels and pictures ---
    bool IsChatInputShown() override;
    void ShowHelpBalloon(const char* text, int x, int y, uint32_t color) override;
    CBitmapRes* GetBitmap(const char* name) override;
    // --- buttons ---
    bool GetWindowBehaviorText(int windowId, std::string* text) override;
    // --- end of buttons ---
    // --- list boxes ---
    void AddWindow(UIWindow* window) override;
    // --- end of list boxes ---
    // --- sprite buttons ---
    CSprRes* GetSprite(const char* name) override;
    CActRes* GetAction(const char* name) override;
    // --- end of sprite buttons ---
    // --- end of edit control, labels and pictures ---
    // --- the replay recorder ---
    bool IsReplayPlaying() override;
    void RecordEditTexts(UIWindow* window) override;
    bool IsReplayRecording() override;
    void WriteReplayRecord(const uint8_t* bytes, int length, int kind) override;
    bool EncodeReplayDrag(const DRAG_INFO* drag, uint8_t* out) override;
    // --- the tab control ---
    void ShowMessageBox(const char* text, const char* caption, int width, int height) override;
    // --- the item and skill slots ---
    bool ReadDragFields(const DRAG_INFO* drag, DragFields* fields) override;
    std::string GetRobeFileName(bool sprite, int job, int sex, int robe) override;
    float GetJobSpriteScale(int job) override;
};
