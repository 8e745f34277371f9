#pragma once
// Sprite drawing's neighbours in the client: the session's upside-down view
// and job names, the "/lightmap" switch and the local calendar. No game
// mode holds a camera, a world or the monster-view switch yet: until it
// does, Render finds no camera (and draws nothing), the ground is flat at 0
// and unlit, and the monster view is off.
#include "actors/sprite_draw_neighbours.h"

class ClientSpriteDrawNeighbours final : public ISpriteDrawNeighbours {
public:
    bool GetViewFactors(CRenderer*& renderer, SpriteViewFactors& factors) override;
    bool IsViewUpsideDown() override;
    float GetGroundHeight(float x, float z) override;
    bool GetGroundLight(float x, float z, float& red, float& green, float& blue) override;
    bool IsMonsterViewOn() override;
    int GetDayOfMonth() override;
    std::string GetJobName(int job) override;
};
