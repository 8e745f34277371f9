/*
 * Keeps the window tree: creation and teardown, redrawing, hit tests, focus order and fading, with
 * empty defaults for most input events. A parent owns its children through one ordered list;
 * drawing runs forward through it, so later children cover earlier ones, and hit tests run
 * backward to find the topmost first. Invalidating only sets a flag, and DrawTree later redraws
 * flagged windows and copies surfaces upward. A window has no surface until Create or Resize makes
 * one.
 */
#include "ui/window/ui_window.h"

#include <algorithm>
#include <iterator>

#include "platform/core/clock.h"
#include "render/dc_bitmap.h"
#include "ui/window/window_services.h"

namespace {

// Serial numbers are never reused: the first window gets 1.
int s_lastSerial = 0;

uint32_t Now() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : platform::NowMs();
}

} // namespace

UIWindow::UIWindow() : m_fadeStart(Now()), m_serial(++s_lastSerial) {}

UIWindow::~UIWindow() {
    // Runs the base version only: by now the derived part is gone, so a derived OnDestroy has to
    // be called before destruction begins.
    UIWindow::OnDestroy();
    m_dc.reset();
    DeleteAllChildren();
    // Takes this window off the pending redraws so that no pointer to it stays there after it is
    // gone.
    if (IWindowServices* services = GetWindowServices()) services->RemovePendingRedrawWindow(this);
    m_overlayQuads.clear();
}

void UIWindow::Create(int cx, int cy) {
    // The surface and size are in place before the hooks run, so OnCreate and OnSize can draw and
    // lay out children from m_w and m_h.
    m_dc.reset(CreateDCBitmap(cx, cy));
    m_w = cx;
    m_h = cy;
    Invalidate();
    OnCreate(cx, cy);
    OnSize(cx, cy);
}

// Unlike Create, this calls neither OnCreate nor OnSize, so existing children are neither built
// again nor moved.
void UIWindow::Resize(int cx, int cy) {
    // A surface whose pixels hold the new size is kept, cleared as a new one.
    if (!m_dc || !m_dc->Reshape(cx, cy)) m_dc.reset(CreateDCBitmap(cx, cy));
    m_w = cx;
    m_h = cy;
    Invalidate();
}

void UIWindow::Move(int x, int y) {
    m_x = x;
    m_y = y;
}

bool UIWindow::GetTransBox(UITransBox&) { return false; }
bool UIWindow::HasCustomTransBox(UITransBox&) { return false; }

void UIWindow::DragAndDrop(int, int, const DRAG_INFO*) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(kModeMsgCancelDrag, 0, 0);
}

void UIWindow::MoveFromDragOrigin(int, int) {}
void UIWindow::OnCreate(int, int) {}
void UIWindow::OnSize(int, int) {}
void UIWindow::OnLBtnDown(int, int) {}
void UIWindow::OnLBtnDblClk(int, int) {}
void UIWindow::OnMouseMove(int, int) {}
void UIWindow::OnMouseHover(int, int) {}
void UIWindow::OnGlobalMouseMove(int, int) {}
void UIWindow::OnLBtnUp(int, int) {}
void UIWindow::OnRBtnDown(int, int) {}
void UIWindow::OnRBtnUp(int, int) {}
void UIWindow::OnRBtnDblClk(int, int) {}
void UIWindow::OnWheel(int) {}

void UIWindow::OnSetCursor(int, int) {
    if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(0);
}

intptr_t UIWindow::SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    // Each level passes itself on as the sender and drops the arguments, so a distant ancestor
    // sees its direct child as the source.
    if ((message == kMsgEnter || message == kMsgEsc) && m_parent) m_parent->SendMsg(this, message, 0, 0, 0, 0);
    return 0;
}

uint32_t UIWindow::GetColor() {
    // One step for every 16 ms since the fade began. The unsigned difference stays right when the
    // clock wraps.
    const uint32_t step = (Now() - m_fadeStart) / 16;
    // The distance left is compared with the step before it is applied, so the alpha lands on the
    // target and cannot wrap below zero: 250 going to 255 with a step of 10 becomes 255.
    if (m_alpha < m_targetAlpha)
        m_alpha = m_targetAlpha - m_alpha > step ? m_alpha + step : m_targetAlpha;
    else if (m_alpha > m_targetAlpha)
        m_alpha = m_alpha - m_targetAlpha > step ? m_alpha - step : m_targetAlpha;
    return (m_alpha << 24) + 0xFFFFFF;
}

void UIWindow::FadeTo(uint32_t alpha) {
    m_targetAlpha = alpha;
    m_fadeStart = Now();
}

// Takes ownership: the child must come from new and be in no other list, since every entry is
// deleted with its parent.
void UIWindow::AddChild(UIWindow* child) {
    child->m_parent = this;
    m_children.push_back(child);
}

void UIWindow::DeleteChild(UIWindow* child) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // Leaves the list before it is deleted, or DeleteAllChildren would delete it a second time. A
    // window that is not in the list is deleted all the same.
    if (it != m_children.end()) m_children.erase(it);
    if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(child);
    delete child;
}

// The list is emptied only after the loop, so a child's destructor must not add to or remove from
// it.
void UIWindow::DeleteAllChildren() {
    for (UIWindow* child : m_children) delete child;
    m_children.clear();
}

UIWindow* UIWindow::GetTopWindow() {
    UIWindow* window = this;
    while (window->m_parent) window = window->m_parent;
    return window;
}

bool UIWindow::IsChildOf(const UIWindow* window) const {
    for (const UIWindow* p = m_parent; p; p = p->m_parent)
        if (p == window) return true;
    return false;
}

// Adds to the values passed in: the point (3, 3) in a window at (10, 5) whose parent is at (100,
// 50) becomes (113, 58).
void UIWindow::ClientToScreen(int* x, int* y) const {
    for (const UIWindow* w = this; w; w = w->m_parent) {
        *x += w->m_x;
        *y += w->m_y;
    }
}

UIWindow* UIWindow::HitTest(int x, int y) {
    if (!CanHitTest() || !m_show) return nullptr;
    // The right and bottom edges are outside: a window at x = 10 with a width of 20 takes 10 to
    // 29. Parts of a child beyond its parent's rectangle cannot be hit.
    if (x < m_x || x >= m_x + m_w || y < m_y || y >= m_y + m_h) return nullptr;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (UIWindow* hit = (*it)->HitTest(x - m_x, y - m_y)) return hit;
    return this;
}

void UIWindow::DrawTree(bool force) {
    if (m_isDirty) {
        OnDraw();
        m_isDirty = 0;
        // A fresh drawing may have painted over the children, so all shown ones must be copied in
        // again, even those that are not dirty.
        force = true;
    }
    // Children come before the copy below, so their pixels travel upward with this window's
    // surface.
    for (UIWindow* child : m_children)
        if (child->m_show) child->DrawTree(force);
    if (force && m_parent && m_parent->m_dc && m_dc) m_parent->m_dc->CopyDC(m_x, m_y, m_w, m_h, m_dc.get());
}

// Hidden children are passed over and keep their flags as they are, unlike in ResetStateAll, which
// reaches them too.
void UIWindow::InvalidateAll() {
    m_isDirty = 1;
    OnInvalidateAll();
    for (UIWindow* child : m_children)
        if (child->m_show) child->InvalidateAll();
}

void UIWindow::ResetStateAll() {
    m_state = 0;
    Invalidate();
    for (UIWindow* child : m_children) child->ResetStateAll();
}

namespace {

// The focus walk over [first, last): from the entry holding `current` (which
// must take the focus) to the next child that takes it.
template <typename It>
UIWindow* NextFocus(It first, It last, UIWindow* current) {
    It it = std::find_if(first, last, [&](UIWindow* w) { return w == current && w->CanGetFocus(); });
    if (it == last) return nullptr;
    It next = std::find_if(std::next(it), last, [](UIWindow* w) { return w->CanGetFocus(); });
    // The walk does not wrap round: after the last child that takes the focus the answer is null,
    // and the caller decides where to go on.
    return next == last ? nullptr : *next;
}

} // namespace

UIWindow* UIWindow::GetNextFocusChild(UIWindow* current) {
    return NextFocus(m_children.begin(), m_children.end(), current);
}

// Reverse iterators make the same walk run backward.
UIWindow* UIWindow::GetPrevFocusChild(UIWindow* current) {
    return NextFocus(m_children.rbegin(), m_children.rend(), current);
}

// Looks at direct children only, not at their descendants.
UIWindow* UIWindow::FindChildBySerial(int serial) {
    for (UIWindow* child : m_children)
        if (child->m_serial == serial) return child;
    return nullptr;
}
