#pragma once
// The camera's neighbours, recorded: a clock set by the test, the game
// mode's camera settings and cell markers, and the route marks and effects
// drawn, logged in one list with whatever else a test logs.
#include <string>
#include <vector>

#include "world/camera/view_neighbours.h"

class FakeViewNeighbours final : public IViewNeighbours {
public:
    uint32_t NowMs() override { return now; }
    bool IsFixedCamera() override { return fixedCamera; }
    float GetReferenceDistance() override { return referenceDistance; }
    int GetLogicStepsThisFrame() override { return logicSteps; }
    bool GetCursorCell(int32_t& cellX, int32_t& cellY, uint32_t& color) override {
        cellX = 3;
        cellY = 4;
        color = 0xFF00FF00;
        return cursorShown;
    }
    bool GetSecondMarkerCell(int32_t& cellX, int32_t& cellY) override {
        cellX = secondCell[0];
        cellY = secondCell[1];
        return secondShown;
    }
    void DrawRouteMarks(const C3dMatrix&) override { log.push_back("route"); }
    void RenderEffects() override { log.push_back("effects"); }

    uint32_t now = 0;
    bool fixedCamera = false;
    float referenceDistance = 300;
    int logicSteps = 1;
    bool cursorShown = false;
    bool secondShown = false;
    int32_t secondCell[2] = {0, 0};
    std::vector<std::string> log;
};
