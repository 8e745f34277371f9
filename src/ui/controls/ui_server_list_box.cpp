/*
 * Shows the description of the list line under the mouse in a balloon, making a new one on each
 * hover in place of the last.
 */
#include "ui/balloon/ui_balloon_text.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kBalloonRight = 80, kBalloonAbove = 6;

} // namespace

void UIServerListBox::OnMouseHover(int x, int y) {
    if (m_descriptions.empty()) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const int line = HitTestLine(x, y);
    const bool described = line != -1 && static_cast<size_t>(line) < m_descriptions.size() &&
                           !m_descriptions[static_cast<size_t>(line)].empty();
    // The old balloon goes before the new line is judged, so a line without a description shows
    // none. Clearing the pointer keeps a later hover from queueing the same window again.
    if (m_balloon) services->QueueWindowDelete(m_balloon);
    m_balloon = nullptr;
    if (!described) return;
    int listX = 0, listY = 0, mouseX = x, mouseY = y;
    ClientToScreen(&listX, &listY);
    ClientToScreen(&mouseX, &mouseY);
    auto* balloon = new UIColorTransBalloonText;
    balloon->Create(8, 8);
    balloon->Move(listX + kBalloonRight, mouseY - kBalloonAbove);
    services->AddWindow(balloon);
    balloon->SetText(m_descriptions[static_cast<size_t>(line)].c_str(), kBalloonWrapBytes);
    m_balloon = balloon;
}
