/*
 * Moves the camera after the player and draws the world from it. OnUpdate eases angles, distance
 * and target towards their destinations, adds the shake and builds the view matrix; Render then
 * culls the quad tree with that matrix and draws models, ground, markers, objects and effects. The
 * two halves share g_viewFrameRendered, which Render sets and the shake consumes. OnUpdate must
 * therefore have run before Render for the picture to match the current target.
 */
#include "world/camera/view.h"

#include <cmath>

#include "files/formats/gat_res.h"
#include "platform/core/project_rand.h"
#include "render/projection.h"
#include "render/renderer.h"
#include "world/c3d_object.h"
#include "world/camera/view_neighbours.h"
#include "world/ground/ground_mesh.h"
#include "world/quad/world_quad_node.h"
#include "world/world.h"

// Directions of the next shake push for position, distance and latitude, shared by all views.
float g_viewShakeSign[3] = {1.0f, 1.0f, 1.0f};
bool g_viewFrameRendered = false;

namespace {

// Each eased value moves this share of the way per update.
constexpr float kEasing = 10.0f;
constexpr float kFullTurn = 360.0f;
constexpr float kTanBase = 0.16f;
constexpr float kDepthScaleBase = 0.000009f;
constexpr float kDepthBiasBase = 0.000036f;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// Brought into [low, low + 360) by whole turns.
float Wrap(float degrees, float low) {
    while (degrees < low) degrees += kFullTurn;
    while (degrees >= low + kFullTurn) degrees -= kFullTurn;
    // With low 0, -30 becomes 330; with low -180, 350 becomes -10.
    return degrees;
}

// One shake jitter: (r - 2) / divisor for r = rand() % 5.
float Jitter(float divisor) { return float(qv::Rand() % 5 - 2) / divisor; }

} // namespace

CView::CView(IViewNeighbours& neighbours) : m_neighbours(neighbours) {}

CView::~CView() { m_frustum.Clear(); }

void CView::ResetCamera() {
    // Current and destination values are set together, so the camera jumps to the start view
    // instead of easing there.
    m_target = m_destTarget = {};
    m_latitude = m_destLatitude = kStartLatitude;
    m_longitude = m_destLongitude = 0;
    m_distance = m_destDistance = kStartDistance;
    m_up = {0, 1, 0};
}

void CView::StartShake(int active, int duration, float positionAmp, float distanceAmp, float latitudeAmp) {
    m_shaking = active;
    m_shakeStart = m_neighbours.NowMs();
    SetShakeAmplitude(positionAmp, distanceAmp, latitudeAmp);
    // 0 and 1 select the two preset lengths; other values are taken as milliseconds.
    m_shakeDuration = duration == 0 ? kLongShakeMs : duration == 1 ? kShortShakeMs : uint32_t(duration);
}

void CView::SetShakeAmplitude(float positionAmp, float distanceAmp, float latitudeAmp) {
    m_shakeAmp[0] = positionAmp;
    m_shakeAmp[1] = distanceAmp;
    m_shakeAmp[2] = latitudeAmp;
}

void CView::GetViewDir(C3dVector& out) const {
    out = m_target - m_eye;
    out.Normalize();
}

void CView::OnUpdate() {
    // When no player position is to be had, the last destination stays.
    if (C3dVector position; m_world && m_world->GetPlayerPosition(position)) m_destTarget = position;
    // The order matters: the shake is added on top of the eased values, and the view matrix is
    // built from the result.
    UpdateAngles();
    UpdateShake();
    UpdateView();
}

void CView::UpdateAngles() {
    m_destLongitude = Wrap(m_destLongitude, 0);
    // Takes the shorter way round: from 350 to 10 the difference of -340 wraps to 20, so this
    // update turns by 2, to 352.
    const float turn = Wrap(m_destLongitude - m_longitude, -kFullTurn / 2);
    m_longitude = Wrap(m_longitude + turn / kEasing, 0);
    m_latitude += (m_destLatitude - m_latitude) / kEasing;
    m_distance += (m_destDistance - m_distance) / kEasing;
    if (m_neighbours.IsFixedCamera())
        m_target = m_destTarget;
    else
        m_target = m_target + (m_destTarget - m_target) * (1.0f / kEasing);
    PublishViewFactors();
}

void CView::PublishViewFactors() {
    // Latitude is negated and cut to whole degrees, so -45.7 gives 45. The factors are worked out
    // before this update's shake is added.
    const int a = int(-m_latitude);
    const float sinA = SinDeg(a), cosA = CosDeg(a);
    const float yRatio = g_renderer ? g_renderer->GetYRatio() : 1.0f;
    const float reference = m_neighbours.GetReferenceDistance();
    g_viewTanFactor = kTanBase * (sinA / cosA) / yRatio;
    g_viewCotFactor = kTanBase * (cosA / sinA) / yRatio;
    // Both depth factors grow as the camera comes nearer: at half the reference distance the ratio
    // is 2 and they double.
    g_viewDepthScale = sinA / SinDeg(45) * kDepthScaleBase * (reference / m_distance);
    g_viewDepthBias = reference / m_distance * kDepthBiasBase;
}

void CView::UpdateShake() {
    if (!m_shaking) return;
    // When the time is up the shaken values snap to their destinations, which also ends easing
    // still under way.
    if (m_neighbours.NowMs() >= m_shakeStart + m_shakeDuration) {
        m_shaking = 0;
        m_target = m_destTarget;
        m_distance = m_destDistance;
        m_latitude = m_destLatitude;
        return;
    }
    // At most one push per rendered frame; further updates before the next Render leave the shake
    // alone.
    if (!g_viewFrameRendered) return;
    g_viewFrameRendered = false;
    const int turn = int(m_longitude);
    const float a = g_viewShakeSign[0] * m_shakeAmp[0];
    // The amplitude acts along a horizontal line set by the longitude; at 0 the sine is 0 and only
    // x moves. Jitter(10) adds between -0.2 and 0.2, drawn separately for x and z.
    m_target.x += CosDeg(turn) * (Jitter(10) + a);
    m_target.z -= SinDeg(turn) * (Jitter(10) + a);
    m_distance += Jitter(10) + g_viewShakeSign[1] * m_shakeAmp[1];
    m_latitude += Jitter(15) + g_viewShakeSign[2] * m_shakeAmp[2];
    // The pushes add to the running values, so alternating the sign makes successive ones work
    // against each other instead of piling up.
    for (float& sign : g_viewShakeSign) sign = -sign;
}

void CView::UpdateView() {
    C3dMatrix rotation;
    rotation.MakeRotateX(Radians(m_latitude));
    rotation.RotateY(Radians(m_longitude));
    C3dVector back;
    // The eye starts m_distance behind the target along z and is swung round it by latitude, then
    // longitude.
    back.Transform({0, 0, -m_distance}, rotation);
    m_eye = m_target + back;
    if (m_world && m_world->m_attr) {
        // The eye never goes under the ground (y grows downward).
        const float ground = m_world->m_attr->GetHeight(m_eye.x, m_eye.z);
        if (ground < m_eye.y) m_eye.y = ground;
    }
    // Built after the ground test, so a raised eye still looks at the unchanged target.
    m_view.MakeLookAt(m_eye, m_target, m_up);
    m_invView.SetInverse(m_view);
}

void CView::RenderLeafModels(CWorldQuadNode& leaf, bool test, bool animate, uint32_t frame) {
    for (C3dObject* model : leaf.m_models) {
        // A model listed in several leaves is handled once a frame; a second Animate would make it
        // run too fast.
        if (model->m_drawnFrame == frame) continue;
        model->m_drawnFrame = frame;
        const CViewFrustum::Visibility seen = test ? m_frustum.TestObject(*model) : CViewFrustum::kInside;
        // Runs whatever the visibility test said, so a model outside the view in a visited leaf
        // keeps its animation going.
        if (animate) model->Animate();
        if (seen == CViewFrustum::kInside)
            model->Render(m_view, 0, 0);
        else if (seen == CViewFrustum::kCrossing)
            model->Render(m_view, 1, 0);
    }
}

void CView::RenderCellMarkers() {
    C3dGround15* ground = m_world->m_ground.get();
    if (!ground) return;
    int32_t x = 0, y = 0;
    uint32_t color = 0;
    if (m_neighbours.GetCursorCell(x, y, color)) ground->DrawCellGrid(m_view, x, y, color);
    // Asked even when there is no cursor cell; a marker with either coordinate 0 is not drawn.
    if (m_neighbours.GetSecondMarkerCell(x, y) && x != 0 && y != 0)
        ground->DrawCellGrid(m_view, x, y, kSecondMarkerColor);
}

void CView::Render() {
    // Set before the early return, so a shake goes on even while there is no world to draw.
    g_viewFrameRendered = true;
    if (!m_world || !g_renderer) return;
    CRenderer& renderer = *g_renderer;
    m_frustum.Build(m_view, renderer.m_cullSlopeX, renderer.m_cullSlopeY);
    m_frustum.CollectLeaves(m_world->m_quadRoot);
    const uint32_t frame = renderer.m_frameCount;
    // Models in view animate once a frame in which a logic step ran, in
    // leaves partly or wholly in view alike.
    const bool animate = m_neighbours.GetLogicStepsThisFrame() > 0;
    C3dGround15* ground = m_world->m_ground.get();
    // Models in partly visible leaves are tested one by one; leaves wholly inside skip the test.
    for (CWorldQuadNode* leaf : m_frustum.m_partial) {
        RenderLeafModels(*leaf, true, animate, frame);
        if (ground) ground->RenderWithWater(m_view, leaf->m_tileRect[0], leaf->m_tileRect[1], leaf->m_tileRect[2],
                                            leaf->m_tileRect[3], true);
    }
    for (CWorldQuadNode* leaf : m_frustum.m_inside) {
        RenderLeafModels(*leaf, false, animate, frame);
        if (ground) ground->RenderWithWater(m_view, leaf->m_tileRect[0], leaf->m_tileRect[1], leaf->m_tileRect[2],
                                            leaf->m_tileRect[3], false);
    }
    // These models are not tested against the frustum, so they are drawn with the same clip flag
    // as crossing ones.
    for (C3dObject* model : m_world->m_dynamicModels) {
        if (animate) model->Animate();
        model->Render(m_view, 1, 0);
    }
    m_neighbours.DrawRouteMarks(m_view);
    RenderCellMarkers();
    // Where the actors draw: every object of the world in list order.
    m_world->DrawObjects(m_view);
    m_neighbours.RenderEffects();
    GetViewDir(renderer.m_viewDir);
    // The collected leaves serve this frame only.
    m_frustum.Clear();
}
