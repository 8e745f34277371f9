// What the manager does through the owners of windows, actors and replay
// that it does not hold itself: the replay's window records, the basic-info
// window's reopening, hiding the interface, and the sub-chat windows. The
// hot keys that reach them are in ui_window_mgr_owner_keys.cpp.
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"

#include <algorithm>

namespace {

// Covers the manager's work that depends on replay, session, game and chat owners, any of which
// may be absent. During a recording, window openings are written out as small packets; for
// playback, ApplyReplayUiState sets the layout flags that ReopenSavedWindows later reads to decide
// what to open. ToggleHideWindows steps through hiding and showing the interface over several
// calls, keeping its place in m_uiHideState. Sub-chat windows are kept by index, apart from the
// windows found by id.
constexpr int kMsgCommand = 6;
constexpr int kButtonHideWindows = 185;
constexpr int kRecordKind = 42;  // '*'
constexpr uint16_t kWindowOpenEvent = 0x08AE, kWindowOpenCode = 909, kWindowOpenLength = 10;

// Lowest byte first, whatever the machine's own byte order: 909, or 0x038D, becomes 8D 03.
void PutLe(uint8_t* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

// --- Replay records ---

void UIWindowMgr::RecordWindowOpen(int id) {
    IWindowMgrReplayNeighbours* replay = Owners().replay;
    if (!replay || replay->State() != IWindowMgrReplayNeighbours::kRecording) return;
    // Three fields of two bytes and an id of four make up the 10 bytes, and the third field holds
    // that total.
    uint8_t event[kWindowOpenLength];
    PutLe(event, kWindowOpenEvent, 2);
    PutLe(event + 2, kWindowOpenCode, 2);
    PutLe(event + 4, kWindowOpenLength, 2);
    PutLe(event + 6, static_cast<uint32_t>(id), 4);
    replay->WritePacket(event, sizeof event, kRecordKind);
}

void UIWindowMgr::ApplyReplayUiState(const uint8_t* record) {
    UIWindowLayout& l = m_layout;
    // Clearing these flags keeps ReopenSavedWindows from opening the player's own windows during
    // playback.
    for (int32_t* shown : {&l.item.show, &l.quest.show, &l.status.show, &l.equip.show, &l.option.show,
                           &l.shortenItem.show, &l.messengerGroup.show, &l.skillList.show})
        *shown = 0;
    // Bytes 6 and 7 are read without a length check, so the record must have at least 8 bytes.
    m_chatShown = record[6];
    m_layout.shortcut.show = record[7];
}

bool UIWindowMgr::ReplayAllows(int displayFlag) const {
    if (!IsReplayPlaying()) return true;
    return Owners().replay && Owners().replay->DisplayFlag(displayFlag);
}

void UIWindowMgr::NotifyFocusLost() {
    // Only the window is told; m_focusWnd keeps pointing to it, unlike in DropFocusForBox.
    if (m_focusWnd) m_focusWnd->OnKillFocus();
}

// --- The basic-info window brings back the windows left open ---

void UIWindowMgr::ReopenSavedWindows(UIWindow* basicInfo) {
    const bool shown = !IsReplayPlaying() || (Owners().replay && Owners().replay->ShowsBasicInfo());
    basicInfo->SetShow(shown);
    if (IsReplayPlaying())
        if (UIWindow* buttons = FindWindowById(window_ids::kMenuBarWnd)) buttons->SetShow(shown);
    const UIWindowLayout& l = m_layout;
    // The table points at the layout flags instead of copying them, so each flag is read when its
    // turn comes, after the windows before it have opened.
    const struct {
        int id;
        const int32_t* shown;
    } saved[] = {{8, &l.item.show},   {10, &l.equip.show},     {11, &l.status.show},
                 {13, &l.option.show}, {37, &l.skillList.show}, {205, &l.quest.show}};
    for (const auto& window : saved)
        if (*window.shown) OpenWindowById(window.id);
    if (Owners().game && Owners().game->IsMinimapZoomOn()) OpenWindowById(window_ids::kMinimapWnd);
    SetWindowVisible(window_ids::kChatWnd, m_chatShown);
    SetWindowVisible(window_ids::kShortcutBarWnd, m_layout.shortcut.show);
    SetWindowVisible(window_ids::kItemCountWnd, 0);
    if (m_layout.messengerGroup.show) OpenWindowById(window_ids::kPartyWnd);
    if (Owners().session && Owners().session->WantsDetailLevelWindow()) OpenWindowById(window_ids::kDetailLevelWnd);
}

bool UIWindowMgr::HasCompanion(Companion which) const {
    // Callers rely on true also meaning that there is a session.
    return Owners().session && Owners().session->HasCompanion(which);
}

void UIWindowMgr::SetBookingStatusOpen(bool open) const {
    if (Owners().session) Owners().session->SetBookingStatusOpen(open);
}

// --- Hiding the interface ---

void UIWindowMgr::ToggleHideWindows() {
    // The list holds bare pointers, so windows that have left the draw list are dropped before any
    // of them is used.
    m_hiddenWindows.remove_if([this](UIWindow* window) { return !IsInDrawList(window); });
    UIWindow* basicInfo = FindWindowById(window_ids::kBasicInfoWnd);
    auto tellBasicInfo = [&] {
        if (basicInfo) basicInfo->SendMsg(nullptr, kMsgCommand, kButtonHideWindows);
    };
    auto remember = [this](UIWindow* window) {
        if (std::find(m_hiddenWindows.begin(), m_hiddenWindows.end(), window) == m_hiddenWindows.end())
            m_hiddenWindows.push_back(window);
    };
    auto modeOwn = [this](UIWindow* window) { return Owners().game && Owners().game->IsModeOwnWindow(window); };
    auto remembered = [this](UIWindow* window) {
        return std::find(m_hiddenWindows.begin(), m_hiddenWindows.end(), window) != m_hiddenWindows.end();
    };
    // Closing a window can change the draw list, so the passes walk a copy and check that each
    // window is still listed.
    const std::list<UIWindow*> windows = m_drawList;

    if (m_uiHideState == 0) {
        tellBasicInfo();
        // State 0 is left for good on the first call, which remembers what was shown and goes
        // straight on to the next step.
        if (m_hiddenWindows.empty())
            for (UIWindow* window : windows)
                if (window->m_show) remember(window);
        m_uiHideState = 1;
    }
    if (m_uiHideState == 1) {
        bool closed = false;
        for (UIWindow* window : windows) {
            if (!IsInDrawList(window) || !window->m_show) continue;
            if (IsTransientWindowId(window->m_id)) remember(window);
            else closed = CloseWindowById(window->m_id) || closed;
        }
        // As long as something was closed the state stays 1, and a later call makes another pass.
        // Only a pass that closes nothing goes on to hide what is left.
        if (closed) return tellBasicInfo();
        for (UIWindow* window : m_drawList)
            if (!modeOwn(window)) window->SetShow(false);
        CloseWindowById(window_ids::kMinimapWnd);
        if (Owners().game) Owners().game->TellInterfaceShown(false);
        m_uiHideState = 2;
        return;
    }
    // State 2: windows that have appeared since are put away first, remembered ones hidden and
    // others closed. Only when none is showing does the call bring the interface back.
    bool any = false;
    for (UIWindow* window : windows) {
        if (!IsInDrawList(window) || !window->m_show || modeOwn(window)) continue;
        any = true;
        if (remembered(window)) window->SetShow(false);
        else CloseWindowById(window->m_id);
    }
    if (any) return tellBasicInfo();
    for (UIWindow* window : m_hiddenWindows) window->SetShow(true);
    OpenWindowById(window_ids::kMinimapWnd);
    if (Owners().game) Owners().game->TellInterfaceShown(true);
    m_uiHideState = 1;
}

// --- Sub-chat windows ---

UIWindow* UIWindowMgr::OpenSubChatWindow(int index, int x, int y, int w, int h) {
    // Default places are staggered by index: index 3 lands at 130, 160.
    if (x == -1 && y == -1) {
        x = 10 * index + 100;
        y = 20 * index + 100;
    }
    if (w == 0 || w > m_screenWidth) w = 300;
    if (h == 0 || h > m_screenHeight) h = 95;
    // Needs the width already corrected above: on a screen 800 wide, x 900 with width 300 becomes
    // 500.
    if (x > m_screenWidth) x = m_screenWidth - w;
    if (y > m_screenHeight) y = 100;
    // Looking up a new index creates a null entry, which is erased again if no window can be made,
    // so CloseSubChatWindow never queues a null. For an existing window the size and place passed
    // in are ignored.
    UIWindow*& window = m_subChatWindows[index];
    if (!window) {
        window = Owners().chat ? Owners().chat->NewSubChatWindow(index) : nullptr;
        if (!window) {
            m_subChatWindows.erase(index);
            return nullptr;
        }
        window->Create(w, h);
        window->Move(x, y);
        AddWindow(window);
    }
    window->SetShow(true);
    return window;
}

void UIWindowMgr::CloseSubChatWindow(int index) {
    auto it = m_subChatWindows.find(index);
    if (it == m_subChatWindows.end()) return;
    QueueWindowDelete(it->second);
    // The entry goes at once though the deletion is only queued, so opening the same index again
    // makes a new window.
    m_subChatWindows.erase(it);
}
