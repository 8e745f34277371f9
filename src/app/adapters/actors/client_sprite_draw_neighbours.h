#pragma once
// Sprite drawing's neighbours in the client: the camera drawing now and its
// world (the game mode's own camera, unless one is set), the session's upside-down view
// and job names, the "/lightmap" switch and the local calendar. Without a
// camera Render draws nothing; without a world the ground is flat at 0 and
// unlit. No game mode holds the monster-view switch yet: it stays off.
#include "actors/sprite_draw_neighbours.h"

class CView;
class CWorld;

class ClientSpriteDrawNeighbours final : public ISpriteDrawNeighbours {
public:
    // The camera sprites are drawn through, and with it its world: the one
    // set here, else the running game mode's camera; null when no camera
    // draws.
    void SetView(const CView* view) { m_view = view; }
    const CView* GetView() const;  // player characters: the camera's pitch

    bool GetViewFactors(CRenderer*& renderer, SpriteViewFactors& factors) override;
    bool IsViewUpsideDown() override;
    float GetGroundHeight(float x, float z) override;
    bool GetGroundLight(float x, float z, float& red, float& green, float& blue) override;
    bool IsMonsterViewOn() override;
    int GetDayOfMonth() override;
    std::string GetJobName(int job) override;

private:
    const CWorld* World() const;

    const CView* m_view = nullptr;
};
