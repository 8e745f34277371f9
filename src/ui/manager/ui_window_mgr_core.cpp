// The manager's lifetime, its draw list, deferred deletion, redraw and the
// drawing of the shown windows.
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/snap_mgr.h"

#include "render/dc_bitmap.h"
#include "render/screen_prims.h"
#include "render/surface.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ime_window_classes.h"
#include "ui/manager/screen_layer_neighbours.h"
#include "files/formats/bitmap_source.h"
#include "shell/neighbour_slot.h"

#include <algorithm>

// Owns the top-level windows through m_drawList, which runs from the bottom window to the top one;
// updating and drawing walk it in that order. The id map, slots and other lists only point at
// these windows. Closing a window merely queues it: PurgeDeletedWindows later passes it through
// DestroyWindowNow to DeleteListed, which clears every such pointer by ForgetWindow before the
// delete. A modal window holds back the purge and keeps the place on top. The interfaces the
// manager calls are looked up anew at each use and may be null.
UIWindowMgr g_windowMgr;

namespace {

constexpr int kKeptChatSlots[] = {130, 131, 133};

} // namespace

UIWindowMgr::UIWindowMgr() {
    RegisterImeWindowClasses();
    ResetWindowPointers();
    ResetReplayWindowFlags();
}

UIWindowMgr::~UIWindowMgr() { DestroyAllWindows(); }

// Deletes nothing and leaves m_drawList alone, so the caller must already have destroyed the
// windows or saved the pointers it still needs.
void UIWindowMgr::ResetWindowPointers() {
    m_windowMap.clear();
    m_captureWnd = m_focusWnd = m_modalWnd = m_hoverWnd = nullptr;
    m_slots.fill(nullptr);
    m_subChatWindows.clear();
    m_messageBoxes.clear();
}

// --- Draw list ---

bool UIWindowMgr::IsInDrawList(const UIWindow* window) const {
    return std::find(m_drawList.begin(), m_drawList.end(), window) != m_drawList.end();
}

std::list<UIWindow*>::iterator UIWindowMgr::TopPlace(const UIWindow* window) {
    // A running modal box stays on top of everything else: it holds the
    // only clicks that can land, so a window opened or raised meanwhile goes
    // directly under it.
    if (!m_modalWnd || window == m_modalWnd) return m_drawList.end();
    // If the modal window is not listed, find gives end(), which is the top as usual.
    return std::find(m_drawList.begin(), m_drawList.end(), m_modalWnd);
}

bool UIWindowMgr::AddWindow(UIWindow* window) {
    if (!window) return false;
    m_drawList.remove(window);  // listed twice it would be deleted twice
    m_drawList.insert(TopPlace(window), window);
    return true;
}

// The front of the list is drawn first, so the window lies under all the others.
void UIWindowMgr::AddWindowAtBottom(UIWindow* window) {
    if (!window) return;
    m_drawList.remove(window);
    m_drawList.push_front(window);
}

void UIWindowMgr::BringToTop(UIWindow* window) {
    if (FindWindowById(window_ids::kWorldMapWnd) && window != FindWindowById(window_ids::kNavigationWnd)) return;  // the world map stays on top
    if (FindWindowById(window_ids::kMakeCharWnd)) return;  // character creation keeps its place
    // The comparison window is raised first and the window itself after it, so the pair comes up
    // together with the comparison directly underneath.
    if (window && (window->m_id == 12 || window->m_id == 82)) {
        UIWindow* comparison = FindWindowById(window->m_id == 12 ? 251 : 267);
        if (comparison && IsInDrawList(comparison)) {
            m_drawList.remove(comparison);
            m_drawList.insert(TopPlace(comparison), comparison);
        }
    }
    auto it = std::find(m_drawList.begin(), m_drawList.end(), window);
    if (it == m_drawList.end()) return;
    m_drawList.splice(TopPlace(window), m_drawList, it);
}

void UIWindowMgr::SortDrawListByLayer() {
    // Higher layers go to the front of the list and so are drawn lower: layers 0, 2, 1 become 2,
    // 1, 0. The sort is stable, so windows of one layer keep their order.
    m_drawList.sort([](const UIWindow* a, const UIWindow* b) { return a->m_layer > b->m_layer; });
}

// Writes the ids from bottom to top. The caller's array must have room for one entry per listed
// window, since no size is passed.
int UIWindowMgr::GetWindowIds(int32_t* out) const {
    if (!out) return 0;
    int count = 0;
    for (const UIWindow* window : m_drawList) out[count++] = window->m_id;
    return count;
}

UIWindow* UIWindowMgr::FindWindowBySerial(int serial) const {
    for (UIWindow* window : m_drawList) {
        if (window->m_serial == serial) return window;
        if (UIWindow* child = window->FindChildBySerial(serial)) return child;
    }
    return nullptr;
}

// --- Deletion ---

void UIWindowMgr::QueueWindowDelete(UIWindow* window) {
    if (!window) return;
    if (m_hoverWnd == window) m_hoverWnd = nullptr;
    // These slots are emptied at once, so SlotOf stops giving the window before it is destroyed.
    // Other slots keep it until their closer or ForgetWindow clears them.
    for (int id : {5, 127, 128})
        if (m_slots[id] == window) m_slots[id] = nullptr;
    // Queued once however often it is closed. Until the purge it stays in the draw list and is
    // still updated and, if shown, drawn.
    if (std::find(m_deleteList.begin(), m_deleteList.end(), window) == m_deleteList.end())
        m_deleteList.push_back(window);
}

void UIWindowMgr::PurgeDeletedWindows() {
    // While a modal window is up the queue just waits, and is worked off by the first purge after
    // it.
    if (m_modalWnd) return;
    std::list<UIWindow*> queued;
    // Taken out first, so a window that queues or unqueues others as it dies does not change the
    // list being walked. An entry destroyed meanwhile is no longer in the draw list, and
    // DestroyWindowNow skips it.
    queued.swap(m_deleteList);
    for (UIWindow* window : queued) DestroyWindowNow(window);
}

void UIWindowMgr::ForgetWindow(UIWindow* window) {
    // Nothing may keep pointing at a deleted window: its ids, its slots and
    // the lists that do not own it.
    std::erase_if(m_windowMap, [&](const auto& entry) { return entry.second == window; });
    // Clears every slot that holds the window, because one window can stand in several.
    std::replace(m_slots.begin(), m_slots.end(), window, static_cast<UIWindow*>(nullptr));
    std::erase_if(m_subChatWindows, [&](const auto& entry) { return entry.second == window; });
    std::erase_if(m_whisperWindows, [&](const auto& entry) { return entry.second == window; });
    std::erase(m_messageBoxes, window);
    m_deleteList.remove(window);
    m_redrawList.remove(window);
    m_hiddenWindows.remove(window);
    for (UIWindow** member : {&m_modalWnd, &m_lastMessageBox})
        if (*member == window) *member = nullptr;
    // Nor at one of its controls: a focused field first gives up its input.
    auto inside = [window](const UIWindow* w) {
        for (; w; w = w->m_parent)
            if (w == window) return true;
        return false;
    };
    // Must run while the window still exists, since SetFocusWindow calls OnKillFocus on the
    // control losing the focus. Capture and hover need no such call and are simply cleared.
    if (inside(m_focusWnd)) SetFocusWindow(nullptr);
    for (UIWindow** member : {&m_captureWnd, &m_hoverWnd})
        if (inside(*member)) *member = nullptr;
}

// Erases the iterator, so a caller walking the list must fetch the next one beforehand. The layout
// is saved and the pointers are cleared while the window is still alive; the delete comes last.
void UIWindowMgr::DeleteListed(std::list<UIWindow*>::iterator it) {
    UIWindow* window = *it;
    m_drawList.erase(it);
    RemoveSnapRect(window);
    g_snapMgr.Unregister(window);
    window->SaveLayout();
    ForgetWindow(window);
    delete window;
}

void UIWindowMgr::DestroyWindowNow(UIWindow* window) {
    auto it = std::find(m_drawList.begin(), m_drawList.end(), window);
    // A window that is not listed is only taken off the queue. It is neither deleted nor read, as
    // the pointer may be stale or belong to a parent.
    if (it == m_drawList.end()) {
        m_deleteList.remove(window);
        return;
    }
    DeleteListed(it);
}

// Takes the front window each time instead of walking the list, so windows may leave it during a
// deletion. The pointers are reset only after the last window is gone.
void UIWindowMgr::DestroyAllWindows() {
    DestroyAllBrowsers();
    while (!m_drawList.empty()) DeleteListed(m_drawList.begin());
    m_deleteList.clear();
    m_messageBoxes.clear();
    m_snapRects.clear();
    ResetWindowPointers();
}

void UIWindowMgr::DestroyWindowsKeepChat() {
    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    if (!chat) return DestroyAllWindows();
    // Decides by pointer alone: the chat window, the sub chat windows and whatever stands in the
    // kept slots. It reads m_slots and m_subChatWindows, so it must be used before they are reset.
    auto kept = [&](const UIWindow* window) {
        if (window == chat) return true;
        for (const auto& entry : m_subChatWindows)
            if (entry.second == window) return true;
        for (int id : kKeptChatSlots)
            if (m_slots[id] == window) return true;
        return false;
    };
    for (auto it = m_drawList.begin(); it != m_drawList.end();) {
        auto next = std::next(it);
        if (!kept(*it)) DeleteListed(it);
        it = next;
    }
    // A kept window that was already queued stays queued, and the next purge still deletes it.
    m_deleteList.remove_if([&](UIWindow* window) { return !kept(window); });

    // ResetWindowPointers wipes the slots and maps of the kept windows too, so they are copied out
    // first and put back afterwards. The draw list needs no such care, as the reset does not touch
    // it.
    std::array<UIWindow*, std::size(kKeptChatSlots)> keptSlots{};
    for (size_t i = 0; i < keptSlots.size(); ++i) keptSlots[i] = m_slots[kKeptChatSlots[i]];
    auto subChats = m_subChatWindows;
    ResetWindowPointers();
    for (size_t i = 0; i < keptSlots.size(); ++i) m_slots[kKeptChatSlots[i]] = keptSlots[i];
    m_subChatWindows = std::move(subChats);
    // The chat goes back into both the slot and the id map, so SlotOf and FindWindowById agree on
    // it.
    m_slots[window_ids::kChatWnd] = chat;
    m_windowMap[window_ids::kChatWnd] = chat;
}

// --- Per frame ---

void UIWindowMgr::UpdateAllWindows() {
    // A window that closes itself here through the delete queue stays listed until the purge, so
    // the walk goes on undisturbed.
    for (UIWindow* window : m_drawList) window->OnProcess();
    UpdateBrowsers();
}

void UIWindowMgr::DrawAllWindows() {
    for (UIWindow* window : m_drawList) {
        if (!window->m_show) continue;
        IWindowMgrWindowHooks* hooks = Owners().windows;
        if (window->m_id == 189) window->Invalidate();  // redraws every frame
        // The order makes the picture: the tree is drawn first, then the translucent box goes to
        // the screen, then the window's surface over it, and the overlay quads last.
        window->DrawTree(false);
        UITransBox box;
        if (window->GetTransBox(box))
            DrawFilledRect(box.x, box.y, box.w, box.h, box.color);
        else if (window->HasCustomTransBox(box))
            window->DrawCustomTransBox();
        if (window->m_id == 140 && hooks) hooks->DrawWorldMapLayer(window);
        // Only the window standing in the navigation slot gets the picture, not another one with
        // the same id.
        if (window->m_id == 203 && hooks && SlotOf(window_ids::kNavigationWnd) == window)
            hooks->DrawNavigationPicture(window);
        // With hooks installed, DrawBasicButtons takes the place of the surface for this id;
        // without them the window is drawn like the others.
        if (window->m_id == 182 && hooks)
            hooks->DrawBasicButtons(window);
        else if (CDCBitmap* surface = window->GetSurface())
            surface->DrawToScreen(window->m_x, window->m_y, window->m_w, window->m_h, window->GetColor());
        window->FlushOverlayQuads();
        if (hooks) hooks->FlushCooltimeOverlay();
    }
}

void UIWindowMgr::RedrawAllWindows() {
    for (UIWindow* window : m_drawList) window->InvalidateAll();
}

void UIWindowMgr::RedrawAllWindowsOnce() {
    // Does nothing until DrawWallpaper clears the flag, so repeated calls between two wallpaper
    // draws cost one pass.
    if (m_redrawOnceDone) return;
    m_redrawOnceDone = 1;
    for (UIWindow* window : m_drawList)
        if (window->WantsInfoRedraw()) window->InvalidateAll();
}

void UIWindowMgr::AddPendingRedrawWindow(UIWindow* window) {
    // Several requests before the next RedrawPendingWindows end in a single Invalidate.
    if (std::find(m_redrawList.begin(), m_redrawList.end(), window) == m_redrawList.end())
        m_redrawList.push_back(window);
}

void UIWindowMgr::RemovePendingRedrawWindow(UIWindow* window) {
    m_redrawList.remove(window);
    // Called as any window dies: a child deleted by its parent must not stay
    // queued for deletion.
    m_deleteList.remove(window);
}

void UIWindowMgr::RedrawPendingWindows() {
    for (UIWindow* window : m_redrawList) window->Invalidate();
    m_redrawList.clear();
}

namespace {
template <class I>
I* Installed() {
    // Need is asked only after Has, so an interface that is not installed gives null and callers
    // must test for it.
    return shell::Has<I>() ? &shell::Need<I>() : nullptr;
}
} // namespace

IBitmapSource* UIWindowMgr::Bitmaps() const { return Installed<IBitmapSource>(); }
IWindowMgrNeighbours* UIWindowMgr::Neighbours() const { return Installed<IWindowMgrNeighbours>(); }
IWindowMgrInputNeighbours* UIWindowMgr::Input() const { return Installed<IWindowMgrInputNeighbours>(); }
IScreenLayerNeighbours* UIWindowMgr::Layers() const { return Installed<IScreenLayerNeighbours>(); }
// Built from the installed interfaces at each call, so a later installation takes effect at once.
// Any member may be null.
WindowMgrOwners UIWindowMgr::Owners() const {
    return {.session = Installed<IWindowMgrSessionNeighbours>(),
            .chat = Installed<IWindowMgrChatWindows>(),
            .windows = Installed<IWindowMgrWindowHooks>(),
            .game = Installed<IWindowMgrGameNeighbours>(),
            .replay = Installed<IWindowMgrReplayNeighbours>(),
            .sounds = Installed<IWindowMgrSounds>()};
}

// Installs the same six interfaces that Owners reads back; a new member has to be added in both
// places.
void InstallWindowMgrOwners(const WindowMgrOwners& owners) {
    shell::Install<IWindowMgrSessionNeighbours>(owners.session);
    shell::Install<IWindowMgrChatWindows>(owners.chat);
    shell::Install<IWindowMgrWindowHooks>(owners.windows);
    shell::Install<IWindowMgrGameNeighbours>(owners.game);
    shell::Install<IWindowMgrReplayNeighbours>(owners.replay);
    shell::Install<IWindowMgrSounds>(owners.sounds);
}
