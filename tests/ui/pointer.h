#pragma once
// Clicks as a mouse gives them: the pointer goes to a place on the screen
// and the window manager's own mouse pass (HandleMouseInput) turns the move,
// the press and the release into window events, one frame each. The click
// lands on whatever the manager's hit testing finds on top at that place,
// as a person's click would: a window lying over the control takes it, a
// control off the screen cannot be clicked at all.
//
// While a Pointer lives it is the manager's mouse; every other question the
// manager asks its input neighbours goes on to the ones installed before
// (the defaults of FakeWindowMgrInput when there were none).
#include <algorithm>
#include <string>

#include "fake_window_mgr_input.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_window.h"

// A window a test made itself, put on top of the manager's screen while
// this lives (so that the pointer can reach it) and taken off the draw list
// again undeleted, with every pointer the manager kept to it.
class OnTheScreen {
public:
    explicit OnTheScreen(UIWindow& window, UIWindowMgr& mgr = g_windowMgr) : m_window(window), m_mgr(mgr) {
        m_mgr.AddWindow(&m_window);
    }
    ~OnTheScreen() {
        m_mgr.m_drawList.remove(&m_window);
        m_mgr.m_deleteList.remove(&m_window);
        const auto inside = [this](const UIWindow* w) {
            for (; w; w = w->m_parent)
                if (w == &m_window) return true;
            return false;
        };
        if (inside(m_mgr.GetFocusWindow())) m_mgr.SetFocusWindow(nullptr);
        if (inside(m_mgr.GetCaptureWindow())) m_mgr.ReleaseCaptureWindow();
        if (inside(m_mgr.m_hoverWnd)) m_mgr.m_hoverWnd = nullptr;
    }
    OnTheScreen(const OnTheScreen&) = delete;
    OnTheScreen& operator=(const OnTheScreen&) = delete;

private:
    UIWindow& m_window;
    UIWindowMgr& m_mgr;
};

class Pointer final : public IWindowMgrInputNeighbours {
public:
    struct Point {
        int x, y;
    };

    explicit Pointer(UIWindowMgr& mgr = g_windowMgr)
        : m_mgr(mgr),
          m_previous(shell::Has<IWindowMgrInputNeighbours>() ? &shell::Need<IWindowMgrInputNeighbours>() : nullptr) {
        shell::Install<IWindowMgrInputNeighbours>(this);
    }
    ~Pointer() override { shell::Install<IWindowMgrInputNeighbours>(m_previous); }
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    // --- Where things are ---
    // The middle of a window or control on the screen.
    static Point Centre(const UIWindow& window) {
        int x = window.m_w / 2, y = window.m_h / 2;
        window.ClientToScreen(&x, &y);
        return {x, y};
    }
    // The control of that id among the window's descendants, or null; of
    // siblings sharing the id, the one the hit test meets first (the last).
    static UIWindow* Control(const UIWindow& window, int id) {
        for (auto it = window.m_children.rbegin(); it != window.m_children.rend(); ++it) {
            if ((*it)->m_id == id) return *it;
            if (UIWindow* inner = Control(**it, id)) return inner;
        }
        return nullptr;
    }
    // The window a click at the point reaches: the manager's hit test, then
    // nothing outside a running modal box; null off the screen.
    UIWindow* Reached(int x, int y) {
        if (!OnScreen(x, y)) return nullptr;
        UIWindow* hit = m_mgr.HitTest(x, y);
        if (m_mgr.m_modalWnd && !Within(hit, m_mgr.m_modalWnd)) return nullptr;
        return hit;
    }
    bool OnScreen(int x, int y) const { return x >= 0 && y >= 0 && x < m_mgr.m_screenWidth && y < m_mgr.m_screenHeight; }
    // --- end of where things are ---

    // --- Moves and clicks (one mouse pass a frame) ---
    // The pointer to (x, y); the mouse pass's answer (0 no window, 1 a
    // window, 2 a click-through window).
    int MoveTo(int x, int y) { return Frame(x, y, 0); }
    // Moved there, pressed and released: the answer of the press's pass.
    int ClickAt(int x, int y) {
        MoveTo(x, y);
        const int pressed = Frame(x, y, kPressed);
        Frame(x, y, kReleased);
        return pressed;
    }
    // A second press soon after the first: the double click's pass.
    int DoubleClickAt(int x, int y) {
        ClickAt(x, y);
        const int pressed = Frame(x, y, kDoubleClicked);
        Frame(x, y, kReleased);
        return pressed;
    }
    int RightClickAt(int x, int y) {
        MoveTo(x, y);
        const int pressed = Frame(x, y, 0, kPressed);
        Frame(x, y, 0, kReleased);
        return pressed;
    }
    // Pressed at one place, moved in steps of at most 8 pixels, released at
    // the other.
    void DragFromTo(int x0, int y0, int x1, int y1) {
        MoveTo(x0, y0);
        Frame(x0, y0, kPressed);
        int x = x0, y = y0;
        while (x != x1 || y != y1) {
            x += Step(x, x1);
            y += Step(y, y1);
            Frame(x, y, 0);
        }
        Frame(x1, y1, kReleased);
    }
    // A click in the middle of the control; true when it reached the
    // control (or a child of it). When it did not, `why` (if given) says
    // what lay there instead, and nothing is clicked.
    bool Click(const UIWindow& control, std::string* why = nullptr) {
        const Point at = Centre(control);
        if (!Reaches(control, at, why)) return false;
        ClickAt(at.x, at.y);
        return true;
    }
    bool DoubleClick(const UIWindow& control, std::string* why = nullptr) {
        const Point at = Centre(control);
        if (!Reaches(control, at, why)) return false;
        DoubleClickAt(at.x, at.y);
        return true;
    }
    // The control of that id in the window, clicked; false (with the reason
    // in `why`) when there is none or the click would not reach it.
    bool ClickControl(const UIWindow& window, int id, std::string* why = nullptr) {
        const UIWindow* control = Control(window, id);
        if (!control) {
            if (why) *why = "no control " + std::to_string(id) + " in window " + std::to_string(window.m_id);
            return false;
        }
        return Click(*control, why);
    }
    // --- end of moves and clicks ---

    // The mouse state of the next pass, as the window procedure leaves it.
    WindowMgrMouseState mouse;
    bool swapped = false;

    // --- IWindowMgrInputNeighbours ---
    WindowMgrMouseState ReadMouse() override { return mouse; }
    bool IsKeyHeld(int vk) override { return Others().IsKeyHeld(vk); }
    int GetBehaviorOfHotKey(int key, int modifier) override { return Others().GetBehaviorOfHotKey(key, modifier); }
    bool SendPacket(uint8_t* packet, int length) override { return Others().SendPacket(packet, length); }
    uint32_t AccountId() override { return Others().AccountId(); }
    bool HasGameMode() override { return Others().HasGameMode(); }
    bool HasCurrentMode() override { return Others().HasCurrentMode(); }
    bool IsQuitting() override { return Others().IsQuitting(); }
    void Disconnect() override { Others().Disconnect(); }

private:
    static constexpr int kPressed = 1, kReleased = 3, kDoubleClicked = 4;

    static bool Within(const UIWindow* window, const UIWindow* root) {
        for (; window; window = window->m_parent)
            if (window == root) return true;
        return false;
    }
    static int Step(int from, int to) { return to > from ? std::min(8, to - from) : -std::min(8, from - to); }
    static std::string Describe(const UIWindow* window) {
        if (!window) return "nothing";
        const UIWindow* top = window;
        while (top->m_parent) top = top->m_parent;
        return "control " + std::to_string(window->m_id) + " of window " + std::to_string(top->m_id);
    }
    bool Reaches(const UIWindow& control, Point at, std::string* why) {
        if (!OnScreen(at.x, at.y)) {
            if (why) *why = "control " + std::to_string(control.m_id) + " lies off the screen at (" +
                            std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
            return false;
        }
        UIWindow* reached = Reached(at.x, at.y);
        if (Within(reached, &control)) return true;
        if (why) *why = "a click on control " + std::to_string(control.m_id) + " at (" + std::to_string(at.x) + ", " +
                        std::to_string(at.y) + ") reaches " + Describe(reached);
        return false;
    }
    int Frame(int x, int y, int primary, int secondary = 0) {
        mouse.x = x;
        mouse.y = y;
        mouse.left = swapped ? secondary : primary;
        mouse.right = swapped ? primary : secondary;
        mouse.swapped = swapped ? 1 : 0;
        mouse.wheel = 0;
        return m_mgr.HandleMouseInput();
    }
    IWindowMgrInputNeighbours& Others() { return m_previous ? *m_previous : m_defaults; }

    UIWindowMgr& m_mgr;
    IWindowMgrInputNeighbours* m_previous;
    FakeWindowMgrInput m_defaults;
};
