// The mode's one tooltip balloon.
#include "render/renderer.h"
#include "shell/mode.h"
#include "shell/mode_screen_neighbours.h"
#include "ui/balloon/ui_balloon_text.h"

#include <algorithm>

// Creates the balloon on first use and then reuses it, renewing its time on each call. Returns 1
// when shown, 0 for empty text, missing neighbours or a refused window.
int CMode::ShowHelpBalloon(const char* text, int x, int y, uint32_t color) {
    const ModeScreenNeighbours* n = GetModeScreenNeighbours();
    if (!text || !*text || !n) return 0;
    const std::string shown = n->session.ReplaceUnderscores(text);
    m_helpBalloonTime = n->clock.NowMs();
    if (m_helpBalloon) {
        n->windows.BringToTop(m_helpBalloon);
    } else {
        auto* balloon = new UITransBalloonText;
        balloon->Create(8, 8);
        if (!n->windows.AddWindow(balloon)) {
            // A refused window was not taken over, so it is freed here and m_helpBalloon stays
            // null.
            delete balloon;
            return 0;
        }
        m_helpBalloon = balloon;
    }
    auto* balloon = static_cast<UITransBalloonText*>(m_helpBalloon);
    balloon->SetText(shown.c_str(), 35);
    // Swaps red and blue and drops the top byte: 0x112233 becomes 0x332211.
    balloon->m_textColor = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    balloon->SetBackColor(0x88000000);
    const int width = g_renderer ? g_renderer->m_width : 0, height = g_renderer ? g_renderer->m_height : 0;
    // Lets the balloon overhang each edge by 3 pixels: 100 wide on an 800 screen, x stays within
    // -3 to 703.
    balloon->Move(std::min(std::max(x, -3), width - balloon->m_w + 3),
                  std::min(std::max(y, -3), height - balloon->m_h + 3));
    return 1;
}

void CMode::UpdateHelpBalloon() {
    const ModeScreenNeighbours* n = GetModeScreenNeighbours();
    if (!m_helpBalloon || !n) return;
    // Expires 100 ms after the last ShowHelpBalloon; the signed difference still works when the
    // millisecond counter wraps.
    if (static_cast<int32_t>(n->clock.NowMs() - (m_helpBalloonTime + 100)) >= 0) {
        n->windows.QueueWindowDelete(m_helpBalloon);
        m_helpBalloon = nullptr;
    }
}

void CMode::HideHelpBalloon() {
    const ModeScreenNeighbours* n = GetModeScreenNeighbours();
    if (!m_helpBalloon || !n) return;
    n->windows.QueueWindowDelete(m_helpBalloon);
    m_helpBalloon = nullptr;
    m_helpBalloonTime = n->clock.NowMs();
}
