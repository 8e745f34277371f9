#pragma once
// The window manager: the one owner of every top-level window. It keeps the
// windows in drawing order (the draw list, bottom first), knows them by
// window id, remembers the focus, capture, modal and hover windows, and
// deletes windows only at one safe point of the frame (the purge of the
// deferred-delete list that starts the mouse pass).
//
// ui_window_mgr_core.cpp: lifetime, draw list, deletion, redraw, drawing.
// ui_window_mgr_ids.cpp: opening, finding and closing windows by id.
// ui_window_mgr_basic.cpp: the script-placed basic windows and PIN windows.
// ui_window_mgr_frame.cpp: what the modes' frames and the controls ask.
// ui_window_mgr_snap.cpp: window snapping.
#include "ui/controls/web_browser.h"
#include "ui/manager/pending_windows.h"
#include "ui/manager/ui_window_ids.h"
#include "ui/manager/window_layout.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "text/rect_edges.h"
#include "ui/window/ui_window.h"

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IBitmapSource;
namespace platform {
class SettingsStore;
}
class IScreenLayerNeighbours;
class CSurface;
struct TexBitmap;
class IWindowMgrNeighbours;
class IWindowMgrInputNeighbours;
struct DRAG_INFO;

class UIWindowMgr {
public:
    UIWindowMgr();
    virtual ~UIWindowMgr();
    UIWindowMgr(const UIWindowMgr&) = delete;
    UIWindowMgr& operator=(const UIWindowMgr&) = delete;

    // --- Window layout (window_layout_store.cpp) ---
    // The screen the windows live on; the chat window goes to its bottom left.
    void SetScreenSize(int width, int height);
    // The layout block and its settings from the store key (first-run
    // defaults when the key is missing), and back into it in one save.
    void LoadWindowLayout(const platform::SettingsStore& store, const std::string& key);
    void SaveWindowLayout(platform::SettingsStore& store, const std::string& key);
    UIWindowLayout m_layout;
    // --- end of window layout ---
    void ReleaseWallpaper();

    // --- Lifetime, draw list and deletion ---
    // Forgets every window pointer the manager holds (deletes nothing).
    void ResetWindowPointers();
    // Appends the window on top (under a running modal box, which stays
    // on top); a window already listed is moved there.
    bool AddWindow(UIWindow* window);
    // Inserts the window under all others; a window already listed is moved.
    void AddWindowAtBottom(UIWindow* window);
    // Moves the window to the top (under a running modal box).
    void BringToTop(UIWindow* window);
    // Queues the window for the next purge; it stays alive and drawn until then.
    void QueueWindowDelete(UIWindow* window);
    // Deletes the queued windows (each once); nothing while a modal box runs.
    void PurgeDeletedWindows();
    // Saves the layout of a listed window, deletes and unlists it; a window
    // not in the draw list is left alone.
    void DestroyWindowNow(UIWindow* window);
    void DestroyAllWindows();
    // The same, but the chat window and the sub-chat windows survive.
    void DestroyWindowsKeepChat();
    // The id of every listed window in draw order into `out`; the count, or
    // 0 with a null `out`.
    int GetWindowIds(int32_t* out) const;
    UIWindow* FindWindowBySerial(int serial) const;
    bool IsInDrawList(const UIWindow* window) const;
    // Stable: a larger layer lies lower; equal layers keep their order.
    void SortDrawListByLayer();

    // --- Per frame ---
    void UpdateAllWindows();
    void DrawAllWindows();
    void RedrawAllWindows();
    // Once until the wallpaper clears m_redrawOnceDone.
    void RedrawAllWindowsOnce();
    void AddPendingRedrawWindow(UIWindow* window);
    void RemovePendingRedrawWindow(UIWindow* window);
    void RedrawPendingWindows();

    // --- Windows by id ---
    UIWindow* OpenWindowById(int id);
    // True when a window was closed and its id forgotten among the recent ids.
    bool CloseWindowById(int id);
    UIWindow* FindWindowById(int id) const;
    bool SetWindowVisible(int id, int show);
    UIWindow* OpenBasicWindow(int id);
    bool CloseBasicWindow(int id);
    bool IsTransientWindowId(int id) const;
    void RecordRecentWindowId(int id);
    void ForgetRecentWindowId(int id);
    void SaveClosedWindowRect(int id);
    bool SendDefaultButton(int id);

    // --- Frame drawing of the modes, keys, focus and capture ---
    // The keys (ui_window_mgr_keys.cpp); lParam is (scan code << 16) | 1.
    bool HandleKeyInput(int vk, int lParam, bool down);
    // --- Chat, guild and name operations (ui_window_mgr_chat_ops.cpp) ---
    // The focus goes to the chat window's message line (nothing without a
    // chat window).
    void FocusChatLine();
    // A key the window procedure keeps from the chat line: the message line
    // is emptied, the whisper-name box set again to its own text.
    void ResetChatEditText();
    void HideChatWindow();
    // With the letter-key shortcuts on and not paused and the shortcut bar
    // open, a first press of one of the 27 letter keys (by scan code:
    // lParam is exactly (scan code << 16) | 1) selects its bar slot
    // (message 41 with column and row). Always false: the key goes on to
    // the focused control.
    bool HandleLetterShortcutKey(int vk, int lParam);
    static bool LetterKeySlot(int lParam, int* column, int* row);
    // Zone packet 0x89B with the 24-byte name buffer as given.
    void SendNameRequest(const char (&name)[24]);
    void SendNameRequest(const std::string& name);
    bool IsFriendName(const std::string& name) const;
    // Message 60 to each open guild window (60..66), and to the clan window.
    void RefreshGuildWindows();
    void RefreshClanWindow();
    // --- end of chat, guild and name operations ---

    // --- Browser windows (ui_window_mgr_browsers.cpp) ---
    static constexpr size_t kMaxBrowsers = 5;
    // A further browser; null when five are open (the chat window comes up
    // with the text of message 1578) or when it cannot be made.
    CWebBrowser* OpenBrowserWindow(int width, int height);
    // The shared browser, made on first use whatever size is asked later.
    CWebBrowser* GetSharedBrowser(int width, int height);
    CWebBrowser* FindBrowserByHwnd(intptr_t hwnd) const;
    // The browser of that handle goes (the shared one is forgotten with it).
    void CloseBrowser(intptr_t hwnd);
    void DestroyAllBrowsers();
    // While one is active, the mouse belongs to the interface.
    bool IsAnyBrowserActive() const;
    void UpdateBrowsers();
    std::map<intptr_t, std::unique_ptr<CWebBrowser>> m_browsers;
    CWebBrowser* m_sharedBrowser = nullptr;
    // A shared browser whose making failed: kept, never registered.
    std::unique_ptr<CWebBrowser> m_unmadeSharedBrowser;
    // --- end of browser windows ---
    // The focus window's answer to a key down (message 256; 3: it took the
    // key and the input line leaves it alone); no focus window answers 0.
    static constexpr int kMsgKeyDown = 256;
    int SendKeyToFocusWindow(int key) {
        return m_focusWnd ? int(m_focusWnd->SendMsg(nullptr, kMsgKeyDown, key)) : 0;
    }
    struct UiMessage {
        int message;
        intptr_t a, b;
        std::string text;  // message 1: the chat line
    };
    // --- UI messages (ui_window_mgr_messages.cpp) ---
    // The messages are ui_msg::UiMessage (shell/ui_messages.h). A chat line
    // waits for the chat window when there is none (at most
    // kMaxPendingChatLines). The last 64 are recorded in m_uiMessages.
    // Answers 0, but for an opened whisper window.
    static constexpr size_t kMaxPendingChatLines = 240;
    int DispatchUiMessage(int message, intptr_t a, intptr_t b, intptr_t c = 0, intptr_t d = 0);
    struct PendingChatLine {
        int windowMessage;
        std::string text;
        int colour, channel, extra;
    };
    std::deque<PendingChatLine> m_pendingChatLines;
    // --- end of UI messages ---
    // Draws the named picture at a screen position through a temporary
    // bitmap target; nothing when the picture cannot be read.
    void DrawBitmapAt(int x, int y, const char* bitmapName);
    void SetCaptureWindow(UIWindow* window) { m_captureWnd = window; }
    UIWindow* GetCaptureWindow() const { return m_captureWnd; }
    void ReleaseCaptureWindow() { m_captureWnd = nullptr; }
    void SetFocusWindow(UIWindow* window);
    UIWindow* GetFocusWindow() const { return m_focusWnd; }
    void FocusNextSibling();
    void FocusFirstSibling();
    // Whether the focus is one of the chat window's edit controls (its
    // message line or its whisper-name box).
    bool IsChatEditFocused() const;
    // The chat window's message line and whisper-name box (its owner
    // knows them), or null.
    UIWindow* ChatMessageLine(UIWindow* chat) const;
    UIWindow* ChatWhisperNameEdit(UIWindow* chat) const;
    // Whether the chat window shows its input line.
    bool IsChatInputShown() const { return m_chatInputShown != 0; }
    // Moves the id to the front of the recently used ids.
    void BringIdToFront(int windowId);
    // Window snapping (ui_window_mgr_snap.cpp).
    void UpdateSnapRect(UIWindow* window);
    void RemoveSnapRect(UIWindow* window);
    void GetSnapOffset(UIFrameWnd* window, int* dx, int* dy, bool excludeGroup);
    // The edges recorded per window while the session's snapping is on.
    std::map<UIWindow*, CRectEdges> m_snapRects;

    // --- Message boxes (ui_window_mgr_msgbox.cpp) ---
    // Box answers: the id of the button that closed the box.
    static constexpr int kAnswerOk = 147, kAnswerCancel = 148, kAnswerYes = 150, kAnswerNo = 151;
    // A modal box of that kind (0 OK, 2 Yes/No with Yes the default when
    // `flag` is set, 4 Cancel) run until it is answered; the current mode's
    // frames go on meanwhile. 148 when another modal box runs (it takes the
    // text when `replaceIfBusy`). `timeoutMs` > 0 makes the text a countdown
    // format that answers 150 at its end.
    int ErrorMsg(const char* text, int kind = 0, int flag = 0, int replaceIfBusy = 0, int timeoutMs = 0,
                 const char* caption = nullptr, int width = 280, int height = 120);
    int RunModalLoop(UIWindow* box);
    int OpenEmailAddressBox();
    int ErrorMsgAutoreturn(const char* text, int timeoutMs);
    // A box that does not wait: it closes itself when answered.
    void OpenMessageBox(const char* text, int kind, int flag, int timeoutMs, const char* caption, int width,
                        int height, const char* picture = nullptr);
    // --- end of message boxes ---

    // --- Replay window flags (ui_window_mgr_replay_flags.cpp) ---
    // Kind 3: 1 when clicks in that window pass; 5: item drops on it are
    // recorded; 6: its edit texts are recorded.
    int GetReplayWindowFlag(int kind, int windowId) const;
    // --- end of replay window flags ---

    // --- Mouse pass (ui_window_mgr_mouse.cpp) ---
    // 0 the pointer is over no window, 1 over a window, 2 over a
    // click-through window; a capture or a modal box make it 1.
    int HandleMouseInput();
    // The window under a screen point, telling windows the pointer entered
    // or left them (found by serial, so a deleted window is never called).
    UIWindow* HitTest(int x, int y);
    bool DropAt(int x, int y, DRAG_INFO* drag);
    // A drag released anywhere, given to window `id` in its own coordinates;
    // false when that window is not open.
    bool DropOnWindowById(int id, int x, int y, DRAG_INFO* drag);
    // --- end of mouse pass ---

    // --- Keys and hot keys (ui_window_mgr_keys.cpp, ui_window_mgr_key_route.cpp) ---
    // Key classes of TranslateKey.
    enum { kKeyEscape = 0, kKeyIgnored = 1, kKeyModifierAlone = 2, kKeyNeverHotKey = 3, kKeyCandidate = 4 };
    int TranslateKey(int vk, int lParam);
    static bool IsHotKeyCapable(int code);
    bool RouteKey(int vk, bool down);
    bool RouteEnterKey();
    bool RouteEscToChatInput();
    int GetBehaviorOfHotKey();
    bool ExecuteHotKey(int keyClass);
    bool IsHotKeyAllowedInReplay(int behaviour) const;
    void FocusFirstControl();
    void FocusNextControl();
    void FocusPrevControl();
    void FocusFirstInWindow();
    void FocusLastInWindow();
    // The Escape key outside a hot key.
    void RouteEscape();
    // --- end of keys ---

    // --- Layers, emotion keys and snapshot records (ui_window_mgr_layers.cpp) ---
    // Behaviours 210..218: mode message 31 with the emotion of the service type.
    void SendEmotionHotKey(int behaviour);
    static int EmotionOfHotKey(int behaviour, int serviceType);
    void ResetReplayWindowFlags();
    // The manager's block of a replay snapshot (25000 .. 25001): the offset
    // after its end record, the data size without one, -1 when refused.
    int RestoreManagerSnapshot(const uint8_t* data, int size);
    int SkipSnapshotBlock(const uint8_t* data, int size);
    // The window block of a replay snapshot (20000 .. 20001): one record
    // 20100 + id with the window's own state for every open window whose
    // flag 7 is set, bottom first.
    std::vector<uint8_t> SnapshotWindows();
    // The manager's block (25000, 25010 with the drag-all word, 25001) and
    // the reserved one (26000, 26001).
    std::vector<uint8_t> SnapshotManagerState() const;
    static std::vector<uint8_t> SnapshotReserved();
    // Opens the windows of a window block and hands each its state bytes
    // (message 123): the offset after the end record, the block's size
    // without one, -1 for a block that is empty or starts otherwise. Ids
    // outside the window table are passed over.
    int RestoreWindows(const uint8_t* data, int size);
    int m_isDragAll = 0;
    // One row per id of the window table.
    static constexpr int kReplayFlagIds = window_ids::kMaxOpenId + 1;
    std::array<std::array<int, 8>, kReplayFlagIds> m_replayWindowFlags{};
    // --- end of layers ---

    // --- Owners of the windows, actors and replay (ui_window_mgr_owners.cpp) ---
    // While a replay is recorded: the window-opened event of the id.
    void RecordWindowOpen(int id);
    // The eight-byte window-state block of a replay header: the saved
    // windows stay closed; bytes 6 and 7 are the chat window's and the
    // shortcut bar's shown values.
    void ApplyReplayUiState(const uint8_t* record);
    // The focus window loses the focus without being forgotten.
    void NotifyFocusLost();
    void SendChatMacro(int index);
    // Hides every window, or brings them back (the hot key's three states).
    void ToggleHideWindows();
    UIWindow* OpenSubChatWindow(int index, int x, int y, int w, int h);
    void CloseSubChatWindow(int index);
    // Whisper windows, one per partner name (ui_window_mgr_whispers.cpp).
    // UI message 14: 1 when a window was made for the name.
    int OpenWhisperWindow(const char* name, const char* info, const char* code);
    // Shows a whispered line in the partner's window, opening one first
    // when the whisper options allow (with a sound); false when no window
    // took it (never for the player's own name).
    bool ReceiveWhisper(const char* name, const char* line, int colour, uint32_t number);
    void RegisterWhisperWindow(const std::string& name, UIWindow* window);
    void RemoveWhisperWindow(const std::string& name);
    void NotifyWhisperWindow(const char* name);
    // Appends the name to the chat window's whisper-name history unless it
    // is there; the history's size (0 without a chat window).
    int AddWhisperName(const char* name);
    // Selects the name in the chat window's whisper-name box, appending it
    // when it is new.
    void SetWhisperName(const char* name);
    // The chat line being sent: set by the chat input, read and cleared by
    // the game mode. Never null.
    void SetChatMsg(const char* text) { m_chatMsg = text ? text : ""; }
    const char* GetChatMsg() const { return m_chatMsg.c_str(); }
    void ClearChatMsg() { m_chatMsg.clear(); }
    // Tells the item window, the shortcut bar and the quick slots that the
    // inventory changed.
    void RefreshItemWindows();
    std::map<std::string, UIWindow*> m_whisperWindows;
    // The minimap's colour value ("M_MINIMAPARGB"): 0xFFFFFFFF (-1) opaque
    // or 0xAAFFFFFF translucent.
    int32_t m_minimapArgb = static_cast<int32_t>(0xAAFFFFFF);
    // The town facility icons on the minimap are shown (not saved).
    uint8_t m_showMinimapFacilities = 1;
    // --- end of owners ---

    // --- Screen layers (ui_window_mgr_backdrop.cpp) ---
    // The picture drawn centred under every window; null deletes it.
    void SetWallpaper(const TexBitmap* bitmap);
    void DrawWallpaper();
    void DrawLoginBackdrop();
    void DrawSerialWatermark();
    struct Backdrop {
        int16_t tilesX = 0, tilesY = 0;  // the small tiles' offset
        int16_t tapeY = 0, tapeTop = 0;
        int16_t ageX = 0, ageY = 0;      // the rating badge's offset
        int16_t extraX = 0, extraY = 0;  // the fifth press area of the other backdrops
        uint8_t drag = 0;  // 0 none, 1 small tiles, 2 rating badge, 3 grade badge, 4 tape, 5 the fifth area
        int grade[4] = {0, 0, 203, 115};
    };
    Backdrop m_backdrop;
    std::unique_ptr<CSurface> m_wallpaper;
    // --- end of screen layers ---

    // --- Members ---
    struct WindowRect {
        int x, y, w, h;
    };
    static constexpr int kSlotCount = 285;

    std::map<int, UIWindow*> m_windowMap;
    int m_hotKeyCode = 0, m_hotKeyModifier = 0;
    std::list<int> m_recentWindowIds;  // most recent first
    int m_dragWindowId = -1;
    uint8_t m_chatInputShown = 0, m_passCharToInput = 0, m_bCanSetChatMode = 1;
    std::map<int, UIWindow*> m_subChatWindows;
    // First part of the layout block: the chat window.
    int m_chatX = 0, m_chatY = 0, m_chatHeight = 98, m_chatShown = 1;
    int m_skillDescribeShown = 0;
    // The shop windows' whole-stack flag (check box 176), kept for the run.
    int m_shopWholeStack = 0;
    std::list<UIWindow*> m_drawList;  // owning; the last is the top
    std::list<UIWindow*> m_deleteList;
    std::list<UIWindow*> m_redrawList;
    UIWindow* m_captureWnd = nullptr;
    UIWindow* m_focusWnd = nullptr;
    UIWindow* m_modalWnd = nullptr;
    UIWindow* m_hoverWnd = nullptr;
    // The live window of each id that has a dedicated slot (ui_window_ids.h).
    std::array<UIWindow*, kSlotCount> m_slots{};
    int m_lastMouseX = -1, m_lastMouseY = -1;
    int m_modalResult = 0;
    int m_screenWidth = 640, m_screenHeight = 480;
    std::string m_chatMsg;
    int m_redrawOnceDone = 0;
    int m_uiHideState = 0;
    std::list<UIWindow*> m_hiddenWindows;
    std::vector<UIWindow*> m_messageBoxes;
    UIWindow* m_lastMessageBox = nullptr;
    std::map<int, WindowRect> m_closedWindowRects;
    int m_prevHoverSerial = 0, m_hoverSerial = 0;

    int m_lastPressedFrameId = -1;
    bool m_isTextInputOn = false;
    bool m_isSubModeChangeBlocked = false;
    std::string m_homePage;  // the client information's "viewhomepage", opened when the main window goes
    std::deque<UiMessage> m_uiMessages;
    // The manager's neighbours, each installed in its slot
    // (shell::Install<I>()), or null: the manager also runs without them
    // (the window and control tests make one on its own), and then it skips
    // what they would do.
    IBitmapSource* Bitmaps() const;
    IWindowMgrNeighbours* Neighbours() const;
    IWindowMgrInputNeighbours* Input() const;  // mouse pass and keys
    IScreenLayerNeighbours* Layers() const;
    WindowMgrOwners Owners() const;
    PendingRoutes m_pendingWindows = MakePendingWindows();  // ids without a class yet

private:
    // Where a window put on top goes in the draw list: the end, or the
    // running modal box's place for any other window.
    std::list<UIWindow*>::iterator TopPlace(const UIWindow* window);
    // A new window of the id from its registered class; null for an id
    // without one (an id of the pending list is logged once).
    UIWindow* MakeWindow(int id);
    // --- Owners ---
    // True outside playback, else what the replay player's display flag says.
    bool ReplayAllows(int displayFlag) const;
    void ReopenSavedWindows(UIWindow* basicInfo);
    bool HasCompanion(Companion which) const;
    void SetBookingStatusOpen(bool open) const;
    bool ExecuteOwnerHotKey(int behaviour);
    void ToggleChatWindow(UIWindow* chat);
    // A whisper from someone without a window: opens one when the options
    // allow; 1 when it did.
    int OpenWhisperWindowFor(const char* name, uint32_t number);
    void PlayNewWhisperSound(bool buttonSound);
    WhisperNameBox* ChatWhisperNames(UIWindow** chat) const;
    // --- end of owners ---
    // Pulls a window that leans out of the screen back onto it.
    void KeepOnScreen(UIWindow* window);
    // The nearest place with the whole window on the screen (its top left
    // corner kept on it when it is larger); true when that is not where the
    // window lies now.
    bool FitsOnScreen(const UIWindow& window, int* x, int* y) const;
    UIWindow* OpenTableWindow(int id);
    UIWindow* CreateTableWindow(int id);
    UIWindow* OpenGuildWindow();
    UIWindow* OpenPinWindow(int id);
    bool RefusedToOpen(int id);
    void OpenCompanions(int id);
    bool CloseWithExtras(int id);
    bool QueueAndForget(int id, bool saveLayout);
    UIWindow* SlotOf(int id) const;
    void SetSlot(int id, UIWindow* window);
    bool HasSlot(int id) const;
    // Drops every pointer the manager holds to the window, but the draw list's.
    void ForgetWindow(UIWindow* window);
    void DeleteListed(std::list<UIWindow*>::iterator it);
    void SendModeMsg(int message, intptr_t a);
    bool IsReplayPlaying() const;
    // --- UI messages ---
    void Record(int message, intptr_t a, intptr_t b);
    void ChatLine(int message, const char* text, int colour, int channel, int extra);
    void SendChatLine(UIWindow* chat, const PendingChatLine& line);
    void DeliverPendingChatLines(UIWindow* chat);
    void ShowChatWindow();
    // --- end of UI messages ---
    // --- Message boxes ---
    void DropFocusForBox();
    int RunBoxModally(UIWindow* box);
    // --- end of message boxes ---
};

extern UIWindowMgr g_windowMgr;
