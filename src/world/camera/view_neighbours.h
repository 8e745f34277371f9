#pragma once
// What the camera needs of the game mode that owns it and of the rest of
// the client while it follows the user's character and draws a frame.
#include <cstdint>

struct C3dMatrix;

class IViewNeighbours {
public:
    virtual ~IViewNeighbours() = default;

    // Milliseconds, wrapping after 2^32 like every tick count of the game.
    virtual uint32_t NowMs() = 0;

    // --- The game mode ---
    // The saved option "g_isFixedCamera": the target follows without easing.
    virtual bool IsFixedCamera() = 0;
    // The camera distance the published view factors are relative to.
    virtual float GetReferenceDistance() = 0;
    // Logic steps the game mode ran in the current frame.
    virtual int GetLogicStepsThisFrame() = 0;
    // The cell under the mouse and its marker colour; false while the
    // marker is hidden.
    virtual bool GetCursorCell(int32_t& cellX, int32_t& cellY, uint32_t& color) = 0;
    // The second cell marker; false while its flag is clear.
    virtual bool GetSecondMarkerCell(int32_t& cellX, int32_t& cellY) = 0;

    // --- Drawn after the world's ground and models ---
    // The marks of the current navigation route.
    virtual void DrawRouteMarks(const C3dMatrix& view) = 0;
    // The effect manager's live effects of the frame.
    virtual void RenderEffects() = 0;
};
