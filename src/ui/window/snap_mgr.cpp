/*
 * Links registered windows whose edges meet and moves them as blocks. Each link is stored on both
 * windows as a raw pointer under opposite sides, while m_objects owns the objects, so links to an
 * object must go before it does. A drag counts from saved origins: SaveGroupOrigins comes first,
 * then GetGroupSnapOffset tries a place and MoveGroup sets the final one. A height change goes
 * through MoveSnapGroup, which follows the links made before it and rebuilds them afterwards. Path
 * walks and stack moves share the m_visited marks, which are cleared before a walk and left set
 * after it.
 */
#include "ui/window/snap_mgr.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "ui/window/ui_frame_wnd.h"
#include "ui/window/window_services.h"

CSnapMgr g_snapMgr;

namespace {

bool Overlap(int p1, int p2, int q1, int q2) { return p1 <= q2 && q1 <= p2; }

void RecordRect(UIWindow* window) {
    if (IWindowServices* services = GetWindowServices()) services->UpdateSnapRect(window);
}

// Moves a window by (dx, dy) without snapping it.
void Shift(UIFrameWnd* window, int dx, int dy) {
    // The qualified call skips UIFrameWnd::Move, whose snapping could add a shift of its own and
    // open a gap in the stack.
    window->UIWindow::Move(window->m_x + dx, window->m_y + dy);
    RecordRect(window);
}

} // namespace

SnapSide OppositeSide(SnapSide side) {
    // Sides are numbered around the window, so two steps reach the facing one: bottom 3 gives 5 %
    // 4 = 1, top. SNAP_NONE is -1 and would otherwise turn into top.
    return side == SNAP_NONE ? SNAP_NONE : static_cast<SnapSide>((side + 2) % 4);
}

// --- Links of one window ---

SnapSide SnapObject::SideOf(const SnapObject& other) const {
    const UIWindow& a = *m_wnd;
    const UIWindow& b = *other.m_wnd;
    const bool vertical = Overlap(a.m_y, a.m_y + a.m_h, b.m_y, b.m_y + b.m_h);
    const bool horizontal = Overlap(a.m_x, a.m_x + a.m_w, b.m_x, b.m_x + b.m_w);
    if (a.m_x == b.m_x + b.m_w && vertical) return SNAP_LEFT;
    if (a.m_x + a.m_w == b.m_x && vertical) return SNAP_RIGHT;
    if (a.m_y == b.m_y + b.m_h && horizontal) return SNAP_TOP;
    if (a.m_y + a.m_h == b.m_y && horizontal) return SNAP_BOTTOM;
    return SNAP_NONE;
}

void SnapObject::Unlink(const SnapObject* other) {
    for (auto& list : m_links) {
        auto it = std::find(list.begin(), list.end(), other);
        if (it != list.end()) list.erase(it);
    }
}

bool SnapObject::HasPathTo(const SnapObject* target) {
    if (m_visited || this == target) return false;
    m_visited = 1;
    for (auto& list : m_links)
        for (SnapObject* next : list)
            if (next->Reaches(target)) return true;
    return false;
}

bool SnapObject::Reaches(const SnapObject* target) {
    // A marked object was already walked without finding the target, or is still being walked, so
    // rings of links end here.
    if (m_visited) return false;
    if (this == target) return true;
    m_visited = 1;
    for (auto& list : m_links)
        for (SnapObject* next : list)
            if (next->Reaches(target)) return true;
    return false;
}

int SnapObject::ChainHeight(SnapSide side) const {
    int height = m_wnd ? m_wnd->m_h : 0;
    std::set<const SnapObject*> seen{this};
    for (const SnapObject* at = this;;) {
        const SnapObject* next = nullptr;
        for (const SnapObject* o : at->m_links[side])
            if (o->m_wnd && o->m_wnd->m_h > 0) next = o;
        // An object met a second time ends the sum, so a ring of links cannot loop forever.
        if (!next || !seen.insert(next).second) return height;
        height += next->m_wnd->m_h;
        at = next;
    }
}

// Walks breadth-first from the anchor through top links only, looking for this object; a window
// reached only through a side link does not count.
bool SnapObject::IsStackedAbove(const SnapObject* anchor) const {
    if (!anchor) return false;
    std::set<const SnapObject*> seen;
    std::list<const SnapObject*> open{anchor};
    while (!open.empty()) {
        const SnapObject* at = open.front();
        open.pop_front();
        for (const SnapObject* o : at->m_links[SNAP_TOP]) {
            if (o == this) return true;
            if (seen.insert(o).second) open.push_back(o);
        }
    }
    return false;
}

// The recursion follows one side only, so windows beside the stack stay; the mark keeps a window
// reachable by two paths from shifting twice.
void SnapObject::ShiftAlongSide(int dx, int dy, SnapSide side) {
    if (m_visited) return;
    m_visited = 1;
    if (m_wnd) Shift(m_wnd, dx, dy);
    for (SnapObject* o : m_links[side]) o->ShiftAlongSide(dx, dy, side);
}

void SnapObject::MoveStack(int dx, int dy, SnapSide side, const SnapObject* anchor, int screenHeight) {
    if (side == SNAP_NONE || m_visited) return;
    m_visited = 1;
    const int up = ChainHeight(SNAP_TOP);
    const int down = ChainHeight(SNAP_BOTTOM);
    UIFrameWnd* w = m_wnd;
    // Before the change the stack from here downward ended on the screen's bottom edge.
    const bool atBottom = down - dy + w->m_y == screenHeight;
    // `up` counts this window and the chain above it, so equality means the heights above add up
    // to m_y: the column starts at y 0 and has no room to grow upward.
    const bool columnFromTop = w->m_y + w->m_h == up;
    const bool anchorStaysPut = anchor && this == anchor && !atBottom;
    if (!columnFromTop && !anchorStaysPut) {
        // Take a window at y 500 grown by 20 to height 120 on a screen 600 high, with nothing
        // below: 120 - 20 + 500 = 600, so atBottom holds, dy becomes -20 and the window moves to
        // 480, its bottom edge back at 600.
        if (side == SNAP_BOTTOM && (IsStackedAbove(anchor) || atBottom)) {
            dy = -dy;
            side = SNAP_TOP;
        }
        if (side == SNAP_TOP) Shift(w, dx, dy);
    }
    // With side still SNAP_BOTTOM this window stays and the ones under it take the shift; after
    // the turn to SNAP_TOP the ones above move with it.
    for (SnapObject* o : m_links[side]) o->ShiftAlongSide(dx, dy, side);
}

// --- The registry ---

CSnapMgr::~CSnapMgr() { Clear(); }

SnapObject* CSnapMgr::Find(const UIWindow* window) const {
    if (!window) return nullptr;
    for (const auto& o : m_objects)
        if (o->m_wnd == window) return o.get();
    return nullptr;
}

void CSnapMgr::ClearMarks() {
    for (const auto& o : m_objects) o->m_visited = 0;
}

void CSnapMgr::RegisterAnchor(UIFrameWnd* window) {
    if (!window || m_anchor || Find(window)) return;
    auto object = std::make_unique<SnapObject>();
    object->m_wnd = window;
    m_anchor = object.get();
    m_objects.push_back(std::move(object));
}

void CSnapMgr::Register(UIFrameWnd* window) {
    if (!window || IsAnchor(window) || Find(window)) return;
    auto object = std::make_unique<SnapObject>();
    object->m_wnd = window;
    Relink(object.get());
    m_objects.push_back(std::move(object));
}

void CSnapMgr::Unregister(UIWindow* window) {
    if (IsAnchor(window)) m_anchor = nullptr;
    SnapObject* object = Find(window);
    if (!object) return;
    // The other objects hold raw pointers to this one, so these are dropped before remove_if
    // destroys it.
    for (const auto& o : m_objects) o->Unlink(object);
    m_objects.remove_if([&](const auto& o) { return o.get() == object; });
}

void CSnapMgr::Clear() {
    m_objects.clear();
    m_anchor = nullptr;
}

void CSnapMgr::Relink(SnapObject* object) {
    for (const auto& q : m_objects) {
        const SnapSide side = object->SideOf(*q);
        // Old links go from both ends before a new one is added, so treating a pair twice, as
        // RelinkAll does, leaves no duplicates.
        object->Unlink(q.get());
        q->Unlink(object);
        if (side == SNAP_NONE) continue;
        object->m_links[side].push_back(q.get());
        q->m_links[OppositeSide(side)].push_back(object);
    }
}

void CSnapMgr::RelinkAll(UIWindow* window) {
    if (!Find(window)) return;
    for (const auto& o : m_objects) Relink(o.get());
}

bool CSnapMgr::IsRegistered(const UIWindow* window) const { return Find(window) != nullptr; }

bool CSnapMgr::IsAnchor(const UIWindow* window) const { return m_anchor && window && m_anchor->m_wnd == window; }

bool CSnapMgr::IsInAnchorGroup(const UIWindow* window) {
    ClearMarks();
    SnapObject* object = Find(window);
    if (!m_anchor || !object || object == m_anchor) return false;
    return object->HasPathTo(m_anchor);
}

bool CSnapMgr::AreLinked(const UIWindow* a, const UIWindow* b) {
    ClearMarks();
    SnapObject* from = Find(a);
    SnapObject* to = Find(b);
    if (!from || !to) return false;
    return from->HasPathTo(to);
}

UIWindow* CSnapMgr::GetDraggedWindow() const {
    IWindowServices* services = GetWindowServices();
    if (!m_anchor || !services) return nullptr;
    return services->GetCaptureWindow() == m_anchor->m_wnd ? m_anchor->m_wnd : nullptr;
}

std::list<UIFrameWnd*> CSnapMgr::AnchorGroup() {
    std::list<UIFrameWnd*> group;
    // IsInAnchorGroup answers false for the anchor, so that is tested apart; it also clears the
    // marks on each call, so one walk does not hide windows from the next.
    for (const auto& o : m_objects)
        if (o.get() == m_anchor || IsInAnchorGroup(o->m_wnd)) group.push_back(o->m_wnd);
    return group;
}

void CSnapMgr::SaveGroupOrigins(UIWindow* window) {
    if (!IsAnchor(window)) return;
    for (UIFrameWnd* w : AnchorGroup()) w->SaveDragOrigin();
}

void CSnapMgr::GetGroupSnapOffset(UIWindow* window, int* dx, int* dy) {
    // The parameters bring in the drag and take out the snap, so the drag is copied before they
    // are zeroed.
    const int dragX = *dx, dragY = *dy;
    *dx = *dy = 0;
    IWindowServices* services = GetWindowServices();
    if (!IsAnchor(window) || !services) return;
    for (UIFrameWnd* w : AnchorGroup()) {
        w->MoveFromDragOrigin(dragX, dragY);
        int sx = 0, sy = 0;
        services->GetSnapOffset(w, &sx, &sy, true);
        // Size decides, not sign, and each axis on its own: shifts of -6 and 4 leave -6. On a tie
        // the earlier member's shift stands.
        if (std::abs(sx) > std::abs(*dx)) *dx = sx;
        if (std::abs(sy) > std::abs(*dy)) *dy = sy;
    }
}

void CSnapMgr::MoveGroup(UIWindow* window, int dx, int dy) {
    if (!IsAnchor(window)) return;
    for (UIFrameWnd* w : AnchorGroup()) {
        w->MoveFromDragOrigin(dx, dy);
        RecordRect(w);
    }
}

void CSnapMgr::AddGroupOrigins(UIWindow* window, int* left, int* top, int* right, int* bottom) {
    if (!IsAnchor(window)) return;
    for (UIFrameWnd* w : AnchorGroup()) {
        if (!w->m_show) continue;  // a hidden member shows nowhere
        *left = std::min(*left, w->m_originX);
        *top = std::min(*top, w->m_originY);
        *right = std::max(*right, w->m_originX + w->m_w);
        *bottom = std::max(*bottom, w->m_originY + w->m_h);
    }
}

void CSnapMgr::MoveSnapGroup(UIWindow* window, int dx, int dy, SnapSide side) {
    ClearMarks();
    SnapObject* object = Find(window);
    if (!object) return;
    IWindowServices* services = GetWindowServices();
    object->MoveStack(dx, dy, side, m_anchor, services ? services->GetScreenHeight() : 0);
    RelinkAll(window);
}
