#pragma once
// Sprite drawing neighbours for tests: a renderer and view factors set by
// the test, an upside-down switch, a flat ground with one light colour, the
// monster view with a calendar day, and job names from a map.
#include <map>
#include <string>

#include "actors/sprite_draw_neighbours.h"

class FakeSpriteDrawNeighbours final : public ISpriteDrawNeighbours {
public:
    FakeSpriteDrawNeighbours() { shell::Install<ISpriteDrawNeighbours>(this); }
    ~FakeSpriteDrawNeighbours() override { shell::Install<ISpriteDrawNeighbours>(nullptr); }

    bool GetViewFactors(CRenderer*& out, SpriteViewFactors& f) override
    {
        out = renderer;
        f = factors;
        return renderer != nullptr;
    }
    bool IsViewUpsideDown() override { return upsideDown; }
    float GetGroundHeight(float, float) override { return groundHeight; }
    bool GetGroundLight(float, float, float& r, float& g, float& b) override
    {
        if (!groundLit) return false;
        r = light[0];
        g = light[1];
        b = light[2];
        return true;
    }
    bool IsMonsterViewOn() override { return monsterView; }
    int GetDayOfMonth() override { return day; }
    std::string GetJobName(int job) override
    {
        auto found = jobNames.find(job);
        return found == jobNames.end() ? "" : found->second;
    }

    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    bool upsideDown = false;
    float groundHeight = 0;
    bool groundLit = false;
    float light[3] = {1, 1, 1};
    bool monsterView = false;
    int day = 1;
    std::map<int, std::string> jobNames;
};
