/*
 * Draws a list of entries and reports the one clicked. The list holds half-height strings, two for
 * an item and one for a separator, so a pixel row divided by kStringHeight is directly an index
 * into it. OnDraw and ChoiceAt walk the list through the same ForEachEntry, which keeps what is
 * drawn and the number reported in step. An opener sends the target and the entries, then kMsgFit,
 * and only then calls Move, because Move decides on flipping from the fitted size.
 */
#include "windows/hud/menu_wnd.h"

#include <algorithm>

#include "files/formats/bitmap_res.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr const char* kCornerLeftUp = QV_BASIC_INTERFACE "sysboxs_lu.bmp";
constexpr const char* kCornerLeftDown = QV_BASIC_INTERFACE "sysboxs_ld.bmp";
constexpr const char* kCornerRightUp = QV_BASIC_INTERFACE "sysboxs_ru.bmp";
constexpr const char* kCornerRightDown = QV_BASIC_INTERFACE "sysboxs_rd.bmp";
constexpr int kFontHeight = 12, kLeast = 20, kMargin = 6, kTextX = 3;
constexpr uint32_t kBlack = 0;

} // namespace

// Items advance by two strings and take the next choice number; separators advance by one and take
// none. For "A", "A", "-", "B", "B" it calls item(0, 0), separator(2) and item(3, 1). An item's
// text must not be "-", since it would be walked as two separators.
template <class Item, class Separator>
void UIMenuWnd::ForEachEntry(Item item, Separator separator) const {
    int choice = 0;
    for (size_t i = 0; i < m_entries.size();) {
        if (m_entries[i] == kSeparator) {
            separator(int(i));
            ++i;
            continue;
        }
        item(int(i), choice++);
        i += 2;
    }
}

int UIMenuWnd::StringAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || m_entries.empty()) return -1;
    // The cap matters while the window is taller than its strings, as it can be before Fit.
    return std::min(y / kStringHeight, int(m_entries.size()) - 1);
}

// Both halves of an item give the same choice: in "A", "A", "-", "B", "B", indexes 3 and 4 give 1,
// and index 2 gives -1.
int UIMenuWnd::ChoiceAt(int index) const {
    int found = -1;
    ForEachEntry([&](int first, int choice) { if (index == first || index == first + 1) found = choice; },
                 [](int) {});
    return found;
}

void UIMenuWnd::Move(int x, int y) {
    if (IWindowServices* services = GetWindowServices()) {
        // On a screen 800 wide, a menu 100 wide asked for at 750 goes to 750 - 100 - 2 = 648,
        // clear of the mouse.
        if (services->GetScreenWidth() - m_w < x) x = x - m_w - 2;
        if (services->GetScreenHeight() - m_h < y) y = y - m_h - 2;
    }
    UIWindow::Move(x, y);
}

// Replaces the frame's own move handling, so the menu does not follow the mouse while the button
// is held.
void UIMenuWnd::OnMouseMove(int x, int y) { OnMouseHover(x, y); }

void UIMenuWnd::OnMouseHover(int x, int y) {
    const int index = StringAt(x, y);
    if (index == m_hoverIndex) return;
    m_hoverIndex = index;
    Invalidate();
}

void UIMenuWnd::OnLBtnUp(int x, int y) {
    // The press began a frame drag; it ends here, so a menu left open is
    // neither translucent nor holding the mouse.
    UIFrameWnd::OnLBtnUp(x, y);
    // Worked out afresh from the release point, not taken from the last hover. A release on a
    // separator or outside gives no choice and leaves the menu open.
    m_hoverIndex = StringAt(x, y);
    const int choice = ChoiceAt(m_hoverIndex);
    if (choice < 0) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // A target named as sender comes first, then an open window with the target id, and the mode
    // only if no such window is found. Closing comes after the message, since the target is handed
    // this window as the sender.
    if (m_targetWindow)
        m_targetWindow->SendMsg(this, kMsgChoice, choice);
    else if (UIWindow* target = services->FindWindowById(m_targetWindowId))
        target->SendMsg(this, kMsgChoice, choice);
    else if (m_targetWindowId == kModeTarget)
        services->SendModeMsg(kModeMsgChoice, choice, 0);
    // A target window that has closed hears nothing.
    services->CloseWindowById(kWindowId);
}

void UIMenuWnd::Fit() {
    // The text counts as at least 20 wide, so the menu is never narrower than 26. Two items and a
    // separator are five strings, 35 pixels high.
    int widest = kLeast;
    for (const std::string& entry : m_entries)
        widest = std::max(widest, GetTextWidth(entry.c_str(), 0, 0, kFontHeight, false));
    Resize(widest + kMargin, int(m_entries.size()) * kStringHeight);
    Invalidate();
}

intptr_t UIMenuWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgSetTarget:
        if (a == kForgetSender) {
            // Only the current target can withdraw, so a window that goes away does not undo a
            // target set after it.
            if (sender && sender == m_targetWindow) m_targetWindow = nullptr;
        } else if (a == kTargetSender) {
            m_targetWindow = sender;
            m_targetWindowId = -1;  // once the sender takes it back, nobody
        } else {
            // An id drops any earlier sender, which OnLBtnUp would otherwise prefer.
            m_targetWindow = nullptr;
            m_targetWindowId = int(a);
        }
        return 0;
    case kMsgAddEntry: {
        const std::string text = a ? reinterpret_cast<const char*>(a) : "";
        m_entries.push_back(text);
        m_entries.push_back(text);
        Invalidate();
        return 0;
    }
    case kMsgAddSeparator:
        m_entries.push_back(kSeparator);
        Invalidate();
        return 0;
    case kMsgFit: Fit(); return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMenuWnd::OnDraw() {
    // The whole window takes the border colour, then a fill one pixel smaller on each side leaves
    // it showing as a thin frame.
    ClearDC(OpaqueColorChip(6, 6));
    FillBox(1, 1, m_w - 2, m_h - 2, OpaqueColorChip(2, 2));
    if (CBitmapRes* corner = UIPicture(kCornerLeftUp)) DrawBitmap(0, 0, corner, true);
    if (CBitmapRes* corner = UIPicture(kCornerLeftDown)) DrawBitmap(0, m_h - corner->m_height, corner, true);
    if (CBitmapRes* corner = UIPicture(kCornerRightUp)) DrawBitmap(m_w - corner->m_width, 0, corner, true);
    if (CBitmapRes* corner = UIPicture(kCornerRightDown))
        DrawBitmap(m_w - corner->m_width, m_h - corner->m_height, corner, true);
    ForEachEntry(
        [&](int first, int) {
            const int y = first * kStringHeight + 1;
            // Either half of the item lights the whole line.
            if (m_hoverIndex == first || m_hoverIndex == first + 1)
                FillBox(kTextX, y, m_w - kMargin, kFontHeight, OpaqueColorChip(6, 2));
            TextOutWithColor(kTextX, y, m_entries[size_t(first)].c_str(), 0, 0, kFontHeight, kBlack, false);
        },
        [&](int index) { FillBox(0, index * kStringHeight + 2, m_w, 1, OpaqueColorChip(14, 6)); });
}

void RegisterMenuWnd() {
    RegisterWindowConstructor(UIMenuWnd::kWindowId, [](int) -> UIWindow* { return new UIMenuWnd; });
}

void UnregisterMenuWnd() { UnregisterWindowConstructor(UIMenuWnd::kWindowId); }
