#pragma once
// What the camera asks of the game mode: the clock, the camera settings
// (the "/camera" switch, reference distance 300), the fixed steps of the frame,
// the cell marker (the walk target mark), and the
// route marks and effects drawn after the world.
#include "game/game_camera.h"
#include "world/camera/view_neighbours.h"

namespace platform {
class IClock;
}

class CGameViewNeighbours final : public IViewNeighbours {
public:
    static constexpr float kReferenceDistance = 300.0f;

    explicit CGameViewNeighbours(platform::IClock& clock) : m_clock(clock) {}

    uint32_t NowMs() override;
    bool IsFixedCamera() override { return g_isFixedCamera != 0; }  // "/camera"
    float GetReferenceDistance() override { return kReferenceDistance; }
    int GetLogicStepsThisFrame() override;
    bool GetCursorCell(int32_t& x, int32_t& y, uint32_t& colour) override;
    bool GetSecondMarkerCell(int32_t&, int32_t&) override { return false; }
    void DrawRouteMarks(const C3dMatrix& view) override;
    void RenderEffects() override;

private:
    platform::IClock& m_clock;
};
