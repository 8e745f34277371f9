#pragma once
// A window manager and clock for the controls' tests: it records what the
// controls ask and keeps focus, capture and the last-pressed frame id as the
// real manager does; snapping answers the shifts a test sets.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "ui/window/ui_window.h"
#include "ui/window/window_services.h"

struct FakeWindowServices : IWindowServices {
    std::vector<UIWindow*> deleted, forgotten, snapUpdates, snapRemovals;
    std::vector<int> modeMessages, cursorActions, frontIds, openedIds, closedIds;
    uint32_t now = 1000;
    UIWindow* capture = nullptr;
    UIWindow* focus = nullptr;
    int lastPressedFrameId = -1;
    bool chatEditFocused = false;
    int snapDx = 0, snapDy = 0;  // what GetSnapOffset answers
    int screenWidth = 640, screenHeight = 480;

    void QueueWindowDelete(UIWindow* w) override {
        deleted.push_back(w);
        if (capture == w) capture = nullptr;
        if (focus == w) focus = nullptr;
    }
    void RemovePendingRedrawWindow(UIWindow* w) override { forgotten.push_back(w); }
    void SetCursorAction(int action) override { cursorActions.push_back(action); }
    uint32_t NowMs() override { return now; }

    void SetCaptureWindow(UIWindow* w) override { capture = w; }
    UIWindow* GetCaptureWindow() override { return capture; }
    void ReleaseCaptureWindow() override { capture = nullptr; }
    void SetFocusWindow(UIWindow* w) override {
        if (w == focus) return;
        UIWindow* old = focus;
        focus = w;
        if (old) old->OnKillFocus();
        if (w) w->OnSetFocus();
    }
    UIWindow* GetFocusWindow() override { return focus; }
    void FocusNextSibling() override {
        SetFocusWindow(focus && focus->m_parent ? focus->m_parent->GetNextFocusChild(focus) : nullptr);
    }
    void FocusFirstSibling() override {
        UIWindow* first = nullptr;
        if (focus && focus->m_parent)
            for (UIWindow* child : focus->m_parent->m_children)
                if (child->CanGetFocus()) {
                    first = child;
                    break;
                }
        SetFocusWindow(first);
    }
    bool IsChatEditFocused() override { return chatEditFocused; }
    void SetLastPressedFrameId(int id) override { lastPressedFrameId = id; }
    int GetLastPressedFrameId() override { return lastPressedFrameId; }
    void BringIdToFront(int id) override { frontIds.push_back(id); }
    void UpdateSnapRect(UIWindow* w) override { snapUpdates.push_back(w); }
    void RemoveSnapRect(UIWindow* w) override { snapRemovals.push_back(w); }
    void GetSnapOffset(UIFrameWnd*, int* dx, int* dy, bool) override {
        *dx = snapDx;
        *dy = snapDy;
    }
    int GetScreenWidth() override { return screenWidth; }
    int GetScreenHeight() override { return screenHeight; }
    UIWindow* OpenWindowById(int id) override {
        openedIds.push_back(id);
        return nullptr;
    }
    std::map<int, UIWindow*> windowsById;  // what FindWindowById finds, owned by the test
    UIWindow* FindWindowById(int id) override {
        const auto found = windowsById.find(id);
        return found == windowsById.end() ? nullptr : found->second;
    }
    void CloseWindowById(int id) override { closedIds.push_back(id); }
    int replayClicksPass = 1;  // kind 3; kinds 5 and 6 are 0
    bool replayPlaying = false;  // a replay playing back
    std::vector<UIWindow*> recordedEditTexts;  // windows whose edit texts the replay keeps
    std::set<std::pair<int, int>> replayFlags;  // (kind, window id) of kinds 5 and 6 that are set
    int GetReplayWindowFlag(int kind, int id) override {
        return kind == 3 ? replayClicksPass : int(replayFlags.count({kind, id}));
    }
    bool IsReplayPlaying() override { return replayPlaying; }
    void RecordEditTexts(UIWindow* window) override { recordedEditTexts.push_back(window); }
    // The replay recorder: recording or not, and the records windows wrote
    // with their kinds. A drag record is encoded as its first byte repeated.
    bool replayRecording = false;
    std::vector<std::pair<std::vector<uint8_t>, int>> replayRecords;
    bool IsReplayRecording() override { return replayRecording; }
    void WriteReplayRecord(const uint8_t* bytes, int length, int kind) override {
        replayRecords.emplace_back(std::vector<uint8_t>(bytes, bytes + length), kind);
    }
    uint8_t dragByte = 0x5A;
    bool EncodeReplayDrag(const DRAG_INFO* drag, uint8_t* out) override {
        if (!drag) return false;
        std::fill(out, out + kReplayDragBytes, dragByte);
        return true;
    }
    // "item <id>" for an identified item's picture, "item <id>?" otherwise.
    std::string GetItemPicturePath(const char* itemIdText, bool identified) override {
        return std::string("item ") + itemIdText + (identified ? "" : "?");
    }

    // --- Pictures of the framed windows: the ones a test puts here, by path ---
    std::map<std::string, CBitmapRes> pictures;
    std::vector<std::string> pictureRequests;
    CBitmapRes* GetUIBitmap(const char* path) override {
        pictureRequests.emplace_back(path);
        auto it = pictures.find(path);
        return it == pictures.end() ? nullptr : &it->second;
    }
    // --- end of the pictures ---
    // --- Edit control, labels and pictures ---
    struct Balloon {
        std::string text;
        int x, y;
        uint32_t color;
        bool operator==(const Balloon&) const = default;
    };
    bool chatInputShown = false;
    std::vector<Balloon> balloons;
    std::map<std::string, CBitmapRes*> bitmaps;  // by file name, the test's
    std::vector<std::string> bitmapRequests;
    bool IsChatInputShown() override { return chatInputShown; }
    void ShowHelpBalloon(const char* text, int x, int y, uint32_t color) override {
        balloons.push_back({text, x, y, color});
    }
    CBitmapRes* GetBitmap(const char* name) override {
        bitmapRequests.push_back(name);
        auto it = bitmaps.find(name);
        return it == bitmaps.end() ? nullptr : it->second;
    }
    // --- end of edit control, labels and pictures ---
    // --- Buttons ---
    struct ModeMsg {
        int message;
        intptr_t a, b;
        bool operator==(const ModeMsg&) const = default;
    };
    std::vector<ModeMsg> modeMessagesWith;
    std::map<int, std::string> behaviorTexts;  // by window id; absent: the call fails
    std::vector<int> behaviorRequests;
    // Every mode message: its id, and the id with its values.
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        modeMessages.push_back(message);
        modeMessagesWith.push_back({message, a, b});
    }
    bool GetWindowBehaviorText(int windowId, std::string* text) override {
        behaviorRequests.push_back(windowId);
        auto it = behaviorTexts.find(windowId);
        if (it == behaviorTexts.end()) return false;
        *text = it->second;
        return true;
    }
    // --- end of buttons ---
    // --- List boxes: the windows handed to the manager, owned by the test ---
    std::vector<std::unique_ptr<UIWindow>> addedWindows;
    void AddWindow(UIWindow* w) override { addedWindows.emplace_back(w); }
    // --- end of list boxes ---
    // --- Sprite buttons: the files a test puts here, by name ---
    std::map<std::string, CSprRes*> sprites;
    std::map<std::string, CActRes*> actions;
    CSprRes* GetSprite(const char* name) override {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    }
    CActRes* GetAction(const char* name) override {
        auto it = actions.find(name);
        return it == actions.end() ? nullptr : it->second;
    }
    // --- end of sprite buttons ---
    // --- The robe drawing: file names a test sets by robe number ---
    std::map<int, std::string> robeActions, robeSprites;
    float jobSpriteScale = 1.0f;
    std::string GetRobeFileName(bool sprite, int, int, int robe) override {
        const auto& names = sprite ? robeSprites : robeActions;
        auto it = names.find(robe);
        return it == names.end() ? std::string() : it->second;
    }
    float GetJobSpriteScale(int) override { return jobSpriteScale; }
    // --- end of the robe drawing ---
    // --- The tab control's message boxes: their texts ---
    std::vector<std::string> messageBoxes;
    void ShowMessageBox(const char* text, const char*, int, int) override { messageBoxes.emplace_back(text); }
    // --- end of the tab control's message boxes ---
    // --- The slots' drag records: the fields a test gives each record ---
    std::map<const DRAG_INFO*, DragFields> dragFields;
    bool ReadDragFields(const DRAG_INFO* drag, DragFields* fields) override {
        auto it = dragFields.find(drag);
        if (it == dragFields.end()) return false;
        *fields = it->second;
        return true;
    }
    // --- end of the slots' drag records ---
};
