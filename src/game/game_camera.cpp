// The camera per map and the mouse wheel's zoom and tilt.
#include "game/game_camera.h"

#include <algorithm>
#include <cstdlib>

#include "actors/player.h"
#include "game/game_mode.h"
#include "session/map_table_key.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "world/camera/view.h"
#include "world/world.h"

// Holds the camera's pitch and distance limits for each map and turns wheel steps into new targets
// for the view. SetupCameraForMap picks the indoor or outdoor profile and loads it into the
// g_current values and the view; ProcessMouseWheel then moves the view's destination values and
// copies the result back to the g_current values. SaveCameraProfile writes those into the profile
// chosen by m_outdoorCamera, so it has to run before a new map's setup replaces both.
float g_currentViewLatitude = CView::kStartLatitude;
float g_currentViewDistance = CView::kStartDistance;
float g_indoorViewLatitude = CView::kStartLatitude;
float g_indoorViewDistance = CView::kStartDistance;
float g_outdoorViewLatitude = CView::kStartLatitude;
float g_outdoorViewDistance = CView::kStartDistance;
int g_isFixedCamera = 0;

namespace {

constexpr float kBaseLatitude = -45.0f;
// The drag code in game_camera_drag.cpp has its own copies of these limits; change both, or wheel
// and drag will stop at different places.
constexpr float kMinDistance = 230.0f, kIndoorMaxDistance = 300.0f, kOutdoorMaxDistance = 400.0f;
constexpr float kIndoorHalfRange = 10.0f, kOutdoorHalfRange = 20.0f;
constexpr float kIndoorLongitude = 45.0f;
constexpr float kTiltStep = 5.0f, kZoomStep = 24.3f;
constexpr float kCtrlTiltDistance = 400.0f, kCtrlTiltTop = 45.0f, kTiltTop = 70.0f;
constexpr float kFarZoomFactor = 3.0f, kFarZoomPitch = -50.0f;
constexpr int kUiWheel = 41, kWheelUp = 7, kWheelDown = 6;
constexpr int kFarZoomSkill = 441, kFarZoomJob = 4047, kFarZoomState = 6, kFarZoomBlockingEffect = 334;

// Indices of a view-point row.
enum ViewPoint { kMinDist, kDistSpan, kStartDist, kTurnMin, kTurnMax, kStartTurn, kMaxPitch, kMinPitch, kStartPitch };

} // namespace

namespace game {

// The first row with a matching key wins. The result points into the table, so it stays valid only
// while the table is unchanged.
const TEXT_TABLE_ROW* FindMapRow(const std::vector<TEXT_TABLE_ROW>& table, const std::string& mapName) {
    const std::string key = MapTableKey(mapName);
    const auto found = std::find_if(table.begin(), table.end(), [&](const TEXT_TABLE_ROW& row) { return row.m_key == key; });
    return found == table.end() ? nullptr : &*found;
}

} // namespace game

void CGameMode::SetupCameraForMap() {
    if (!m_view) return;
    if (m_world && m_world->m_player) {
        const float* at = m_world->m_player->m_position;
        // Present and destination values are set together here and below, so the camera starts the
        // map in place and does not glide in from the last one.
        m_view->m_target = m_view->m_destTarget = C3dVector{at[0], at[1], at[2]};
    }
    const TEXT_TABLE_ROW* viewPoint = game::FindMapRow(g_session.m_viewPointTable, m_worldName);
    m_hasViewPoint = viewPoint ? 1 : 0;
    // Without a row all entries become 0, so no limits of the previous map stay behind.
    for (size_t i = 0; i < m_viewPoint.size(); ++i)
        m_viewPoint[i] = viewPoint ? int16_t(std::atoi(viewPoint->m_words[i].c_str())) : int16_t(0);
    m_outdoorCamera = game::FindMapRow(g_session.m_indoorMapTable, m_worldName) ? 0 : 1;

    float halfRange = kOutdoorHalfRange, maxDistance = kOutdoorMaxDistance;
    if (m_outdoorCamera) {
        g_currentViewLatitude = g_outdoorViewLatitude;
        g_currentViewDistance = g_outdoorViewDistance;
    } else {
        // DragCamera uses this as the middle of the indoor turning range, 20 to either side: 25 to
        // 65.
        m_fixedLongitude = kIndoorLongitude;
        m_view->m_longitude = m_view->m_destLongitude = kIndoorLongitude;
        halfRange = kIndoorHalfRange;
        maxDistance = kIndoorMaxDistance;
        g_currentViewLatitude = g_indoorViewLatitude;
        g_currentViewDistance = g_indoorViewDistance;
    }
    // A saved profile can lie outside the map's range, for example after a far zoom. Outdoors the
    // pitch ends within -65 to -25, indoors within -55 to -35.
    g_currentViewLatitude = std::clamp(g_currentViewLatitude, kBaseLatitude - halfRange, kBaseLatitude + halfRange);
    g_currentViewDistance = std::clamp(g_currentViewDistance, kMinDistance, maxDistance);
    // This comes after the clamp, so the row's start values replace the profile and are not held
    // to the general limits.
    if (m_hasViewPoint) {
        g_currentViewDistance = m_viewPoint[kStartDist];
        m_view->m_longitude = m_view->m_destLongitude = m_viewPoint[kStartTurn];
        g_currentViewLatitude = m_viewPoint[kStartPitch];
    }
    m_view->m_latitude = m_view->m_destLatitude = g_currentViewLatitude;
    m_view->m_distance = m_view->m_destDistance = g_currentViewDistance;
}

// Returns true only when the step went to the shortcut bar; tilting, zooming and ignored steps all
// return false.
bool CGameMode::ProcessMouseWheel(const WheelInput& input) {
    if (!m_view || input.wheel == 0 || m_skillUseMode != 0) return false;
    const bool up = input.wheel > 0;
    const float halfRange = m_outdoorCamera ? kOutdoorHalfRange : kIndoorHalfRange;
    // Tilting is handled before the window check, so Shift works with the pointer over a window
    // too.
    if (input.shift) {
        float pitch = m_view->m_destLatitude + (up ? kTiltStep : -kTiltStep);
        if (m_hasViewPoint) {
            pitch = std::min(std::max(pitch, float(m_viewPoint[kMinPitch])), float(m_viewPoint[kMaxPitch]));
        } else {
            pitch = std::max(pitch, kBaseLatitude - halfRange);
            // Ctrl raises the upper pitch limit, outdoors from 20 - 70 = -50 to 20 - 45 = -25, but
            // not once a far zoom has taken the distance beyond 400.
            const bool ctrlTop = input.ctrl && m_view->m_destDistance <= kCtrlTiltDistance;
            pitch = std::min(pitch, halfRange - (ctrlTop ? kCtrlTiltTop : kTiltTop));
        }
        g_currentViewLatitude = m_view->m_destLatitude = pitch;
        return false;
    }
    if (input.overWindow && !input.ctrl) return false;
    if (g_session.m_isQuickSpell2) {
        m_windows.SendWindowMsg(window_ids::kShortcutBarWnd, kUiWheel, up ? kWheelUp : kWheelDown);
        return true;
    }
    // Wheel up moves the camera away. Indoors, from 230, the steps give 254.3, 278.6 and then 300,
    // where the limit cuts off 302.9.
    float distance = m_view->m_destDistance + (up ? kZoomStep : -kZoomStep);
    const float maxDistance = m_outdoorCamera ? kOutdoorMaxDistance : kIndoorMaxDistance;
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    const bool farZoom = !g_session.FindSkill(kFarZoomSkill) && g_session.GetDisplayJob() == kFarZoomJob && player &&
                         player->m_state == kFarZoomState && !m_hasViewPoint &&
                         !player->HasEffect(kFarZoomBlockingEffect);
    if (farZoom) {
        // The limit triples, to 1200 outdoors and 900 indoors. Beyond the normal limit the view's
        // pitch is brought down to -50 at most, while g_currentViewLatitude keeps its earlier
        // value.
        distance = std::min(std::max(distance, kMinDistance), kFarZoomFactor * maxDistance);
        if (distance > maxDistance && m_view->m_destLatitude > kFarZoomPitch) m_view->m_destLatitude = kFarZoomPitch;
    } else if (m_hasViewPoint) {
        // The second entry is a span, not a limit: a minimum of 200 with a span of 100 allows 200
        // to 300.
        const float low = m_viewPoint[kMinDist];
        distance = std::min(std::max(distance, low), low + m_viewPoint[kDistSpan]);
    } else {
        distance = std::min(std::max(distance, kMinDistance), maxDistance);
    }
    g_currentViewDistance = m_view->m_destDistance = distance;
    return false;
}

void CGameMode::SaveCameraProfile() {
    if (m_outdoorCamera) {
        g_outdoorViewLatitude = g_currentViewLatitude;
        g_outdoorViewDistance = g_currentViewDistance;
    } else {
        g_indoorViewLatitude = g_currentViewLatitude;
        g_indoorViewDistance = g_currentViewDistance;
    }
}
