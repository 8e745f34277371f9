// The illustration window (id 78): the picture and place the server asked
// for, brought up to date once a frame.
#include "game/game_mode.h"
#include "ui/manager/window_id.h"

namespace {
// Keeps the illustration window in step with m_illustPos and m_illustName. The last shown pair is
// remembered, so an unchanged picture costs no messages, while a change or a closed window
// rebuilds everything. Position -1 closes the window.
constexpr int kUiMode = 34, kUiPicture = 78;
constexpr int kSideMargin = 200, kTopLeftX = 160;
} // namespace

void CGameMode::UpdateIllustration() {
    if (m_illustPos == -1) {
        if (m_windows.HasWindow(window_ids::kIllustWnd)) m_windows.CloseWindow(window_ids::kIllustWnd);
        return;
    }
    // Without a name the window is neither opened nor closed.
    if (m_illustName.empty()) return;
    if (m_windows.HasWindow(window_ids::kIllustWnd) && m_illustPos == m_shownIllustPos && m_illustName == m_shownIllustName) return;
    m_shownIllustPos = m_illustPos;
    m_shownIllustName = m_illustName;
    if (!m_windows.HasWindow(window_ids::kIllustWnd)) m_windows.OpenWindow(window_ids::kIllustWnd);

    // Points into the member copy, not a local string, so the text outlives this call and stays
    // put until the shown name next changes.
    const auto picture = reinterpret_cast<intptr_t>(m_shownIllustName.c_str());
    m_windows.SendWindowMsg(window_ids::kIllustWnd, kUiMode, -1);
    if (m_illustPos == 3) m_windows.SendWindowMsg(window_ids::kIllustWnd, kUiMode, -2);
    if (m_illustPos >= 0 && m_illustPos <= 4) m_windows.SendWindowMsg(window_ids::kIllustWnd, kUiPicture, picture);
    if (m_illustPos == 3) m_windows.SendWindowMsg(window_ids::kIllustWnd, kUiMode, 3);
    if (m_illustPos == 4) m_windows.SendWindowMsg(window_ids::kIllustWnd, kUiMode, 4);

    const auto [screenW, screenH] = m_windows.ScreenSize();
    const auto [width, height] = m_windows.WindowSize(window_ids::kIllustWnd).value_or(std::pair<int, int>(0, 0));
    // Here x is the window's centre; half the width comes off in the move. At position 0 a window
    // 300 wide starts at 200 - 150 = 50.
    int x = kTopLeftX, y = 0;
    switch (m_illustPos) {
    case 0: x = kSideMargin, y = screenH - height; break;
    case 1: x = screenW / 2, y = screenH - height; break;
    case 2: x = screenW - kSideMargin, y = screenH - height; break;
    case 3:
    case 4: x = screenW / 2, y = screenH / 2 - height / 2; break;
    default: break;
    }
    m_windows.MoveWindow(window_ids::kIllustWnd, x - width / 2, y);
}
