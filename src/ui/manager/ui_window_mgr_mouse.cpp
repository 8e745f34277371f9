// The mouse pass: once per frame the mouse state becomes window events. The
// pointer goes to the capturing window or to the window under it; a pressed
// window comes to the top; windows hear when the pointer enters and leaves.
#include "ui/manager/ui_window_mgr.h"

#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"

namespace {

constexpr int kPressed = 1, kReleased = 3, kDoubleClicked = 4;
constexpr int kRedrawnEveryPass[] = {5, 10, 184, 139, 127};

bool IsSelfOrChild(const UIWindow* window, const UIWindow* root) {
    return window && (window == root || window->IsChildOf(root));
}

// The pointer in the window's own coordinates.
void ToLocal(const UIWindow* window, int mx, int my, int* lx, int* ly) {
    int ox = 0, oy = 0;
    window->ClientToScreen(&ox, &oy);
    *lx = mx - ox;
    *ly = my - oy;
}

struct Buttons {
    int primary, secondary;
};

Buttons ButtonsOf(const WindowMgrMouseState& m) {
    return m.swapped ? Buttons{m.right, m.left} : Buttons{m.left, m.right};
}

} // namespace

UIWindow* UIWindowMgr::HitTest(int x, int y) {
    // A see-through pane (the chat history) lets the point through to a
    // window drawn under it; only over the world does the pane take it.
    UIWindow* found = nullptr;
    UIWindow* seeThrough = nullptr;
    for (auto it = m_drawList.rbegin(); it != m_drawList.rend() && !found; ++it) {
        UIWindow* hit = (*it)->HitTest(x, y);
        if (!hit || !hit->m_show) continue;
        if (!hit->IsClickThrough()) found = hit;
        else if (!seeThrough) seeThrough = hit;
    }
    if (!found) found = seeThrough;
    m_prevHoverSerial = m_hoverSerial;
    m_hoverSerial = found ? found->m_serial : 0;
    if (m_prevHoverSerial == m_hoverSerial) return found;
    if (found) found->OnMouseEnter();
    if (m_prevHoverSerial != 0)
        if (UIWindow* previous = FindWindowBySerial(m_prevHoverSerial)) previous->OnMouseLeave();
    return found;
}

// Both drops go into a replay being recorded (when the window records
// drops) before the window receives them.
bool UIWindowMgr::DropAt(int x, int y, DRAG_INFO* drag) {
    UIWindow* target = HitTest(x, y);
    if (!target) return false;
    int lx = 0, ly = 0;
    ToLocal(target, x, y, &lx, &ly);
    target->RecordReplayItemDrop(lx, ly, drag, -1);
    target->DragAndDrop(lx, ly, drag);
    return true;
}

bool UIWindowMgr::DropOnWindowById(int id, int x, int y, DRAG_INFO* drag) {
    UIWindow* target = FindWindowById(id);
    if (!target) return false;
    int lx = 0, ly = 0;
    ToLocal(target, x, y, &lx, &ly);
    target->RecordReplayItemDrop(lx, ly, drag, -1);
    target->DragAndDrop(lx, ly, drag);
    return true;
}

int UIWindowMgr::HandleMouseInput() {
    const WindowMgrMouseState mouse = Input() ? Input()->ReadMouse() : WindowMgrMouseState{};
    const Buttons buttons = ButtonsOf(mouse);
    const int mx = mouse.x, my = mouse.y;
    const bool standingStill = mx == m_lastMouseX && my == m_lastMouseY;
    // A double click during replay playback in the game is no double click.
    const bool doubleClickAllowed = !(IsReplayPlaying() && Input() && Input()->HasGameMode());

    if (!m_modalWnd) {
        // A queued window and everything inside it must not be reached again.
        for (UIWindow* queued : m_deleteList)
            for (UIWindow** member : {&m_captureWnd, &m_focusWnd, &m_modalWnd, &m_hoverWnd})
                if (IsSelfOrChild(*member, queued)) *member = nullptr;
        PurgeDeletedWindows();
    }

    auto raise = [this](UIWindow* window) {
        UIWindow* top = window->GetTopWindow();
        if (top->IsFrameWnd()) BringToTop(top);
    };
    auto moveOrHover = [&](UIWindow* window, int lx, int ly) {
        window->OnSetCursor(lx, ly);
        if (standingStill)
            window->OnMouseHover(lx, ly);
        else
            window->OnMouseMove(lx, ly);
        if (mouse.wheel) window->OnWheel(mouse.wheel);
    };

    int result = 0;
    if (UIWindow* capture = m_captureWnd) {
        result = 1;
        int lx = 0, ly = 0;
        ToLocal(capture, mx, my, &lx, &ly);
        if (buttons.primary == kPressed) {
            raise(capture);
            capture->OnLBtnDown(lx, ly);
        }
        if (buttons.primary == kDoubleClicked && doubleClickAllowed) {
            capture->OnLBtnDown(lx, ly);
            capture->OnLBtnDblClk(lx, ly);
        }
        moveOrHover(capture, lx, ly);
        if (buttons.primary == kReleased) capture->OnLBtnUp(lx, ly);
    } else {
        UIWindow* target = HitTest(mx, my);
        if (m_modalWnd && !IsSelfOrChild(target, m_modalWnd)) target = nullptr;
        if (target) {
            result = target->IsClickThrough() ? 2 : 1;
            int lx = 0, ly = 0;
            ToLocal(target, mx, my, &lx, &ly);
            if (buttons.primary == kDoubleClicked && doubleClickAllowed) target->OnLBtnDblClk(lx, ly);
            if (buttons.secondary == kDoubleClicked) target->OnRBtnDblClk(lx, ly);
            // A press through a see-through pane belongs to the world: the
            // pane's window does not come up over the others for it.
            const bool raises = result == 1;
            if (buttons.primary == kPressed) {
                if (raises) raise(target);
                target->OnLBtnDown(lx, ly);
            }
            if (buttons.secondary == kPressed) {
                if (raises) raise(target);
                target->OnRBtnDown(lx, ly);
            }
            moveOrHover(target, lx, ly);
            if (buttons.secondary == kReleased) target->OnRBtnUp(lx, ly);
            if (buttons.primary == kReleased) target->OnLBtnUp(lx, ly);
        }
        UIWindow* comboList = FindWindowById(window_ids::kComboBoxWnd);
        if (buttons.primary == kPressed && comboList && !IsSelfOrChild(target, comboList))
            CloseWindowById(window_ids::kComboBoxWnd);
        for (int id : kRedrawnEveryPass)
            if (UIWindow* window = FindWindowById(id)) window->Invalidate();
        if (UIWindow* skills = FindWindowById(window_ids::kSkillTreeWnd); skills && !m_skillDescribeShown) skills->Invalidate();
        // A target may have queued the old hover window's deletion: it stays
        // alive until the next purge, so its last notification is safe.
        if (target) {
            if (m_hoverWnd && m_hoverWnd != target) {
                int hx = 0, hy = 0;
                ToLocal(m_hoverWnd, mx, my, &hx, &hy);
                m_hoverWnd->OnMouseMove(hx, hy);
                m_hoverWnd->OnSetCursor(hx, hy);
            }
            m_hoverWnd = target;
        }
    }

    if (m_focusWnd) {
        m_focusWnd->Invalidate();
        UIWindow* top = m_focusWnd->GetTopWindow();
        if (top != FindWindowById(window_ids::kGuildPositionPageWnd)) top->Invalidate();
    }
    if (m_modalWnd || IsAnyBrowserActive()) result = 1;
    m_lastMouseX = mx;
    m_lastMouseY = my;
    // A copy: a window may raise itself; none is deleted before the next purge.
    const std::list<UIWindow*> listed(m_drawList);
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) (*it)->OnGlobalMouseMove(mx, my);
    return result;
}
