#pragma once
// Snap groups: a few framed windows whose edges touch are linked, and the
// links make them one block. Dragging the anchor carries every window
// connected to it; a window whose height changed pushes the windows stacked
// below it (or, when that stack sits on the screen's bottom edge or the
// window sits above the anchor, grows upward and pushes the ones above).
// The window manager decides who takes part; links are recomputed when a
// member registers, when a drag of a registered window ends and after a
// height change, never by moving alone.
#include <array>
#include <list>
#include <memory>

class UIFrameWnd;
class UIWindow;

// The side of a window another window touches; also the index of a
// SnapObject's link lists.
enum SnapSide { SNAP_NONE = -1, SNAP_LEFT = 0, SNAP_TOP = 1, SNAP_RIGHT = 2, SNAP_BOTTOM = 3 };

SnapSide OppositeSide(SnapSide side);

// One registered window and the objects touching each of its sides.
class SnapObject {
public:
    virtual ~SnapObject() = default;

    // The side of this window that `other`'s window touches: edges must
    // coincide exactly and the spans overlap (touching ends count); left and
    // right are tested before top and bottom.
    SnapSide SideOf(const SnapObject& other) const;
    // Drops the first entry of `other` from each list.
    void Unlink(const SnapObject* other);

    // True when a chain of links leads from here to `target` (never to
    // itself). Uses the walk marks: clear them first.
    bool HasPathTo(const SnapObject* target);
    // After this window's height changed by dy: moves the stack along
    // `side` (Algorithms of the snap groups); `anchor` may be null.
    void MoveStack(int dx, int dy, SnapSide side, const SnapObject* anchor, int screenHeight);

    UIFrameWnd* m_wnd = nullptr;
    std::array<std::list<SnapObject*>, 4> m_links;
    int m_visited = 0;

private:
    bool Reaches(const SnapObject* target);
    // This window's height plus those stacked along `side`, following the
    // last linked window of positive height.
    int ChainHeight(SnapSide side) const;
    bool IsStackedAbove(const SnapObject* anchor) const;
    void ShiftAlongSide(int dx, int dy, SnapSide side);
};

class CSnapMgr {
public:
    CSnapMgr() = default;
    virtual ~CSnapMgr();
    CSnapMgr(const CSnapMgr&) = delete;
    CSnapMgr& operator=(const CSnapMgr&) = delete;

    // --- Registration ---
    // The anchor, when there is none and the window is not registered; no
    // links are computed yet.
    void RegisterAnchor(UIFrameWnd* window);
    // A member, linked at once to the windows it touches.
    void Register(UIFrameWnd* window);
    // The window is going: its object and every link to it.
    void Unregister(UIWindow* window);
    // Forgets every window and the anchor (world entry, exit).
    void Clear();

    // --- Links ---
    void Relink(SnapObject* object);
    // When the window is registered: every object relinked in registration order.
    void RelinkAll(UIWindow* window);

    // --- Queries ---
    bool IsRegistered(const UIWindow* window) const;
    bool IsAnchor(const UIWindow* window) const;
    // A chain leads from the window to the anchor (false for the anchor itself).
    bool IsInAnchorGroup(const UIWindow* window);
    // A chain leads from a to b; both registered, never a window to itself.
    bool AreLinked(const UIWindow* a, const UIWindow* b);
    // The window that drags its group: the anchor while it holds the mouse
    // capture; null otherwise.
    UIWindow* GetDraggedWindow() const;

    // --- Group drag (the anchor only; nothing for another window) ---
    void SaveGroupOrigins(UIWindow* window);
    // In: the drag (dx, dy). Out: the largest snap shift on each axis of the
    // group's windows placed at their origins plus the drag, (0, 0) unless
    // the window is the anchor. The members stay at those trial places.
    void GetGroupSnapOffset(UIWindow* window, int* dx, int* dy);
    void MoveGroup(UIWindow* window, int dx, int dy);
    // When the window is the anchor, widens the rectangle (left, top,
    // right, bottom) to take in the drag origins of every shown window of
    // its group; nothing otherwise.
    void AddGroupOrigins(UIWindow* window, int* left, int* top, int* right, int* bottom);

    // --- Height change ---
    // The window's height changed by dy (dx 0, side SNAP_BOTTOM): its stack
    // moves, then every link is recomputed. Nothing for an unregistered window.
    void MoveSnapGroup(UIWindow* window, int dx, int dy, SnapSide side);

    const SnapObject* GetAnchor() const { return m_anchor; }
    const std::list<std::unique_ptr<SnapObject>>& GetObjects() const { return m_objects; }

private:
    SnapObject* Find(const UIWindow* window) const;
    void ClearMarks();
    // The anchor and every window connected to it, in registration order.
    std::list<UIFrameWnd*> AnchorGroup();

    SnapObject* m_anchor = nullptr;
    std::list<std::unique_ptr<SnapObject>> m_objects;
};

extern CSnapMgr g_snapMgr;
