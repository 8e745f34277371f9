#pragma once
// The game mode's camera: an orbit around the user's character that eases
// toward its destination angles and distance, can shake for a while,
// builds the view matrix, publishes the view factors sprites draw with,
// and draws one frame of the world: the quad-tree leaves in view (models,
// then ground), the cell markers, the world's objects and the effects.
// y points down: a smaller y is higher, and a negative latitude looks down.
#include <cstdint>

#include "shell/math/math3d.h"
#include "world/camera/view_frustum.h"

class CWorld;
class IViewNeighbours;

// The shake's three signs (target, distance, latitude), +1 at start and
// never reset: each shake step flips them, so successive shakes alternate
// on from where the last one stopped.
extern float g_viewShakeSign[3];
// Set by every frame the camera draws, cleared by the shake step it allows.
extern bool g_viewFrameRendered;

class CView {
public:
    static constexpr float kStartLatitude = -45.0f;
    static constexpr float kStartDistance = 300.0f;
    // Shake lengths asked for by the durations 0 and 1, in ms.
    static constexpr uint32_t kLongShakeMs = 650;
    static constexpr uint32_t kShortShakeMs = 200;
    // The colour of the second cell marker.
    static constexpr uint32_t kSecondMarkerColor = 0xFEFF0000;

    explicit CView(IViewNeighbours& neighbours);
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Target at the origin, latitude -45, longitude 0, distance 300, the
    // destinations the same, up (0, 1, 0).
    virtual void ResetCamera();
    // One frame of the world through the view of the last update.
    virtual void Render();
    // Follows the player, eases the angles and distance, shakes, and builds
    // the view.
    virtual void OnUpdate();

    void AddLongitude(float delta) { m_destLongitude += delta; }
    void AddLatitude(float delta) { m_destLatitude += delta; }
    void AddDistance(float delta) { m_destDistance += delta; }
    // `duration` 0 lasts 650 ms, 1 lasts 200 ms, anything else that many ms.
    void StartShake(int active, int duration, float positionAmp, float distanceAmp, float latitudeAmp);
    void SetShakeAmplitude(float positionAmp, float distanceAmp, float latitudeAmp);
    // Unit vector from the eye toward the target.
    void GetViewDir(C3dVector& out) const;

    // The steps of OnUpdate.
    void UpdateAngles();
    void UpdateShake();
    void UpdateView();

    float m_shakeAmp[3] = {0, 0, 0};
    int32_t m_shaking = 0;
    uint32_t m_shakeStart = 0;
    uint32_t m_shakeDuration = 0;
    C3dVector m_target{};
    float m_latitude = 0;
    float m_longitude = 0;  // kept in 0..360
    float m_distance = 0;
    C3dVector m_destTarget{};
    float m_destLatitude = 0;
    float m_destLongitude = 0;
    float m_destDistance = 0;
    C3dVector m_eye{};
    C3dVector m_up{};
    C3dMatrix m_view;
    C3dMatrix m_invView;
    CViewFrustum m_frustum;
    CWorld* m_world = nullptr;

private:
    void PublishViewFactors();
    // Draws the models of a leaf not drawn yet this frame; `test` culls
    // each by its oriented box first.
    void RenderLeafModels(CWorldQuadNode& leaf, bool test, bool animate, uint32_t frame);
    void RenderCellMarkers();

    IViewNeighbours& m_neighbours;
};
