/*
 * Animates two slot machine windows that spin until a result message names the frame to stop on. A
 * click sends the stored target id to the game mode, so the message carrying that id has to arrive
 * before the click. Drawing advances the animation, while OnProcess requests the redraws, notices
 * the stop and closes the window after a pause. Both windows share the drawing helper and the
 * message format, but the taming machine counts draws and the collection machine measures time.
 */
#include "windows/quest/slot_machine_wnds.h"

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "render/act_dc_motion.h"
#include "render/dc_bitmap.h"
#include "render/spr_dc_sprite.h"
#include "ui/window/window_services.h"

namespace {

// Reads 0 when there are no window services, so elapsed times then stay at 0 if the stored time is
// 0 too.
uint32_t Now() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

void CloseWindow(int id) {
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(id);
}

// Every layer of the motion, each at the window's middle plus its offset.
void DrawCentred(UIFrameWnd& window, const CSprRes* sprite, const CActRes* action, int actionIndex, int motion) {
    CDCBitmap* surface = window.GetSurface();
    if (!surface || !sprite || !action) return;
    const SprDcSprite view(*sprite);
    const ActDcMotion frame(action->GetMotion(actionIndex, motion));
    surface->DrawMotionScaled(0, 0, window.m_w, window.m_h, &view, &frame, float(window.m_w / 2),
                              float(window.m_h / 2), 1.0f);
}

} // namespace

// --- The taming machine ---

// The machine may stop once it has slowed down to the pace the result set:
// before the result it never does, however long it spins after the click.
bool UIPetTamingDeceiveWnd::Standing() const {
    return m_stopFrame >= 0 && Frame() == m_stopFrame && m_frameDiv >= m_stopDiv;
}

void UIPetTamingDeceiveWnd::OnDraw() {
    ClearDC(kColorKey);
    IWindowServices* services = GetWindowServices();
    const CActRes* action = services ? services->GetAction(kAction) : nullptr;
    const CSprRes* sprite = services ? services->GetSprite(kSprite) : nullptr;
    DrawCentred(*this, sprite, action, m_action, Frame());
    // The counter freezes once the machine stands, which holds the stop frame on screen while
    // OnProcess waits to close.
    if (!Standing()) ++m_tick;
    // A missing action counts as a single frame, so the wrap below still works.
    const int frames = action ? action->GetMotionCount(m_action) : 1;
    // The wrap is checked after the step, so the next draw starts again from the first frame
    // instead of one past the end.
    if (Frame() >= frames) {
        m_tick = 0;
        if (m_stopFrame >= 0) ++m_frameDiv;  // slows down once a stop frame is known
    }
}

void UIPetTamingDeceiveWnd::OnProcess() {
    Invalidate();
    if (!Standing()) return;
    const uint32_t now = Now();
    // UINT32_MAX marks a stop not yet timed, so the first pass that finds the machine standing
    // starts the pause. Unsigned subtraction keeps the elapsed time right across a clock wrap:
    // from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (m_stopTime == UINT32_MAX) m_stopTime = now;
    if (now - m_stopTime > slot_machine::kCloseAfterMs - 1) CloseWindow(kWindowId);
}

void UIPetTamingDeceiveWnd::OnLBtnDown(int, int) {
    IWindowServices* services = GetWindowServices();
    // One click gets through, and none during replay playback. Without services the click is not
    // used up, so a later one can still work.
    if (m_clicked || !services || services->IsReplayPlaying()) return;
    m_action = 1;
    m_stopFrame = kClickStopFrame;
    m_clicked = true;
    services->SendModeMsg(kModeTame, m_targetId, 0);
}

intptr_t UIPetTamingDeceiveWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    if (message != slot_machine::kMsgResult) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // A zero in a delivers the target id. Any other value delivers the stop frame and sets the
    // pace and the required pace to the same number, so Standing then waits just for the frame to
    // match.
    if (a == 0) {
        m_targetId = int(b);
    } else {
        m_stopFrame = int(b);
        m_frameDiv = kResultFrameDiv;
        m_stopDiv = kResultFrameDiv;
    }
    return 0;
}

// --- The collection machine ---

CUICollectionSystemWnd::CUICollectionSystemWnd() {
    m_id = kWindowId;
    // Looked up once at construction, whereas the taming machine asks again on each draw.
    if (IWindowServices* services = GetWindowServices()) {
        m_act = services->GetAction(kAction);
        m_spr = services->GetSprite(kSprite);
    }
}

void CUICollectionSystemWnd::OnDraw() {
    ClearDC(kColorKey);
    DrawCentred(*this, m_spr, m_act, m_action, m_motion);
    if (m_stopped) return;
    const uint32_t now = Now();
    // Moves at most one motion per draw, however long the gap. With 5 motions, motion 4 is
    // followed by 0.
    if (now - m_animTime > uint32_t(m_frameDelay)) {
        const int motions = m_act ? m_act->GetMotionCount(m_action) : 1;
        m_motion = m_motion + 1 >= motions ? 0 : m_motion + 1;
        m_animTime = now;
    }
}

void CUICollectionSystemWnd::OnProcess() {
    Invalidate();
    // A negative stop motion means that no result has come yet.
    if (m_stopMotion < 0 || m_motion != m_stopMotion) return;
    const uint32_t now = Now();
    if (!m_stopped) {
        // From here m_animTime times the closing pause instead of the animation. That works
        // because OnDraw returns early once m_stopped is set and no longer rewrites it.
        m_stopped = true;
        m_animTime = now;
    }
    if (now - m_animTime > slot_machine::kCloseAfterMs) CloseWindow(kWindowId);
}

void CUICollectionSystemWnd::OnLBtnDown(int, int) {
    // The action doubles as the click marker: once it has left 0, further clicks send nothing.
    if (m_action != 0) return;
    m_action = 1;
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(kModeCollect, m_targetId, 0);
}

intptr_t CUICollectionSystemWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) {
    if (message != slot_machine::kMsgResult) return 0;
    if (a == 0) {
        m_targetId = int(b);
    } else {
        // Restarts from motion 0 at the result's delay, so a stop motion of 3 plays 0, 1, 2 and
        // halts on 3.
        m_stopMotion = int(b);
        m_motion = 0;
        m_frameDelay = kResultDelayMs;
    }
    return 0;
}
