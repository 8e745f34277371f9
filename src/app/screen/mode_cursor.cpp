// The animated mouse cursor of the modes.
#include "files/formats/act_res.h"
#include "platform/core/clock.h"
#include "shell/mode.h"
#include "shell/mode_screen_neighbours.h"
#include "shell/ui_messages.h"

namespace {

// A frame lasts 24 ms times the action's divisor.
uint32_t CursorDivisor(int action) {
    // The default of 4 gives 96 ms a frame, action 9 gives 24 ms.
    switch (action) {
    case 5: return 20;
    case 7: return 10;
    case 9: return 1;
    case 10: return 6;
    case 11: return 3;
    default: return 4;
    }
}


} // namespace

void CMode::SetCursorAction(int action) {
    // Repeating the current action must not restart its animation.
    if (action == m_cursorAction) return;
    const ModeScreenNeighbours* n = GetModeScreenNeighbours();
    m_cursorAction = action;
    m_cursorFrame = 0;
    if (!n) return;
    m_cursorStartTime = n->clock.NowMs();
    n->windows.DispatchUiMessage(ui_msg::kCursorAction, action, 0);
}

// Works out the frame from the time since the action began, announces it to the windows, then
// draws the sprite at the mouse position plus the offset.
void CMode::DrawCursor() {
    const ModeScreenNeighbours* n = GetModeScreenNeighbours();
    if (!n) return;
    CActRes* act = n->resources.GetAction("cursors.act");
    CSprRes* spr = n->resources.GetSprite("cursors.spr");
    const uint32_t now = n->clock.NowMs();
    const uint32_t steps = (now - m_cursorStartTime) / 24 / CursorDivisor(m_cursorAction);
    // With no action file the count is 1, which leaves frame 0.
    const uint32_t count = act ? static_cast<uint32_t>(act->GetMotionCount(m_cursorAction)) : 1;
    bool once = m_cursorAction == 1;
    // Actions 2 and 9 run only while the primary button is held. Until then the start time moves
    // along with each draw, so a press begins at frame 0.
    if (m_cursorAction == 2 || m_cursorAction == 9) {
        if (n->input.PrimaryButton() != 0) {
            once = true;
        } else {
            m_cursorStartTime = now;
            m_cursorFrame = 0;
        }
    }
    // A single run holds its last frame, others loop: with 5 frames and 5 steps done, the first
    // gives frame 4, the second frame 0.
    if (once)
        m_cursorFrame = static_cast<int>(steps >= count ? count - 1 : steps % count);
    else if (m_cursorAction != 2 && m_cursorAction != 9)
        m_cursorFrame = static_cast<int>(steps % count);
    n->windows.DispatchUiMessage(ui_msg::kCursorFrame, m_cursorFrame, 0);
    // The frame message has gone out by now, so windows get it even when the cursor files did not
    // load.
    if (!act || !spr) return;
    DrawSprite(static_cast<float>(static_cast<int>(n->input.MouseX() + m_cursorOffsetX)),
               static_cast<float>(static_cast<int>(n->input.MouseY() + m_cursorOffsetY)), act, spr, m_cursorAction,
               m_cursorFrame, 1.0f, 0.0f, 0xFAFFFFFF);
}
