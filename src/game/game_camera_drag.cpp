// The secondary button turns the camera: dragging turns it, with Shift
// tilts it and with Ctrl moves it nearer or farther, each within the map's
// limits; a double click puts a value back.
#include <algorithm>

#include "game/game_camera.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "world/camera/view.h"

namespace {

// What the "/camera" switch tells the shortcut bar of a new drag.
constexpr int kUiWheel = 41, kDragStarted = 8;
constexpr int kCursorDrag = 4;
// These limits repeat those of the wheel code in game_camera.cpp and have to change together with
// them.
constexpr float kBaseLatitude = -45.0f, kTopWithCtrl = 45.0f, kTop = 70.0f;
constexpr float kOutdoorHalfRange = 20.0f, kIndoorHalfRange = 10.0f;
constexpr float kMinDistance = 230.0f, kIndoorMaxDistance = 300.0f, kOutdoorMaxDistance = 400.0f;
constexpr float kIndoorTurnRange = 20.0f;
// Both values lie within the indoor and the outdoor ranges that SetupCameraForMap clamps to, so a
// reset needs no clamp of its own.
constexpr float kResetDistance = 300.0f, kResetLatitude = -50.0f;

// Indices of a view-point row.
enum ViewPoint { kMinDist = 0, kDistSpan = 1, kTurnMin = 3, kTurnMax = 4, kMaxPitch = 6, kMinPitch = 7 };

// At least `low`, then at most `high`: a view-point row whose limits cross
// ends at its upper limit.
float Hold(float value, int low, int high) { return std::min(std::max(value, float(low)), float(high)); }

} // namespace

// Acts on the secondary button's state for one input pass. Movement is measured from m_oldMouseX
// and m_oldMouseY, which are only read here, so they must still hold the previous position when
// this is called. Changes go to the view's destination values; pitch and distance are also copied
// to the g_current values that SaveCameraProfile stores.
void CGameMode::DragCamera() {
    if (!m_view) return;
    CView& view = *m_view;
    const int dx = m_mouse.x - m_oldMouseX, dy = m_mouse.y - m_oldMouseY;
    switch (m_mouse.secondary) {
    case game::kButtonPressed:
        if (m_windows.HasWindow(window_ids::kMenuWnd)) m_windows.CloseWindow(window_ids::kMenuWnd);
        // A new camera drag first ends a drag in progress and any aiming, then notes where the
        // pointer went down.
        SendMsg(mode_msg::kCancelDrag);
        SendMsg(mode_msg::kEndAiming);
        m_anchorMouseX = m_mouse.x;
        m_anchorMouseY = m_mouse.y;
        if (g_isFixedCamera == 1 && m_windows.HasWindow(window_ids::kShortcutBarWnd))
            m_windows.SendWindowMsg(window_ids::kShortcutBarWnd, kUiWheel, kDragStarted);
        return;
    case game::kButtonHeld: {
        // Alt blocks turning and tilting but not the Ctrl branch below. Ctrl alone therefore turns
        // by dx and zooms by dy in the same pass, and Ctrl with Shift tilts and zooms by the same
        // dy.
        if (!m_keys.alt && !m_keys.shift) {
            SetCursorAction(kCursorDrag);
            float turn = view.m_destLongitude + float(dx);
            if (m_hasViewPoint)
                turn = Hold(turn, m_viewPoint[kTurnMin], m_viewPoint[kTurnMax]);
            else if (!m_outdoorCamera)
                turn = std::clamp(turn, m_fixedLongitude - kIndoorTurnRange, m_fixedLongitude + kIndoorTurnRange);
            view.m_destLongitude = turn;
            // The listener gets the limited turn, so it follows the camera and not the raw pointer
            // movement.
            m_input.TurnSoundListener(turn);
        } else if (m_keys.shift && !m_keys.alt) {
            // The integer division drops the odd pixel: a dy of 5 tilts by 2, and a dy of 1 or -1
            // does nothing.
            float pitch = view.m_destLatitude - float(dy / 2);
            if (m_hasViewPoint) {
                pitch = Hold(pitch, m_viewPoint[kMinPitch], m_viewPoint[kMaxPitch]);
            } else {
                const float v = m_outdoorCamera ? kOutdoorHalfRange : kIndoorHalfRange;
                pitch = std::max(pitch, kBaseLatitude - v);
                // The distance read here is the one from before this pass's zoom. Outdoors the
                // pitch may rise to -25 with Ctrl at 400 or nearer, otherwise to -50.
                const bool nearTop = m_keys.ctrl && view.m_destDistance <= kOutdoorMaxDistance;
                pitch = std::min(pitch, v - (nearTop ? kTopWithCtrl : kTop));
            }
            g_currentViewLatitude = view.m_destLatitude = pitch;
        }
        if (m_keys.ctrl) {
            float distance = view.m_destDistance - float(dy / 2);
            if (m_hasViewPoint) {
                // The upper limit is the minimum plus the span, as in ProcessMouseWheel.
                distance = Hold(distance, m_viewPoint[kMinDist], m_viewPoint[kMinDist] + m_viewPoint[kDistSpan]);
            } else {
                distance = std::clamp(distance, kMinDistance, m_outdoorCamera ? kOutdoorMaxDistance : kIndoorMaxDistance);
            }
            g_currentViewDistance = view.m_destDistance = distance;
        }
        return;
    }
    case game::kButtonDouble:
        // The reset values are general ones and could fall outside a view-point row's limits, so
        // such maps have no reset.
        if (m_hasViewPoint) return;
        if (m_keys.ctrl) g_currentViewDistance = view.m_destDistance = kResetDistance;
        if (m_keys.shift) g_currentViewLatitude = view.m_destLatitude = kResetLatitude;
        // A double click without Ctrl or Shift turns the view back to 0, on outdoor maps only and
        // not with the fixed camera. With both keys held, distance and pitch are both reset above.
        if (m_outdoorCamera && g_isFixedCamera != 1 && !m_keys.shift && !m_keys.ctrl) view.m_destLongitude = 0;
        return;
    default: return;
    }
}
