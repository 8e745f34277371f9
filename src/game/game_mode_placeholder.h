#pragma once
// Placeholders for the game mode and its time scheduler until they are
// built: the mode only pumps the window and rests 1 ms per pass.
#include <cstdint>
#include <vector>

#include "shell/mode.h"

class CGameMode : public CMode {
public:
    int Run() override;
    void OnUpdate() override;
};

class CTimeScheduler {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CTimeScheduler* GetInstance();

    // A play-time shutdown warning is only kept: nothing runs the schedule
    // until the game mode's scheduler is built.
    struct PartialShutDownSchedule {
        int32_t seconds, repeatSeconds, count;
    };
    void AddPartialShutDownSchedule(int32_t seconds, int32_t repeatSeconds, int32_t count) {
        m_shutdownWarnings.push_back({seconds, repeatSeconds, count});
    }
    std::vector<PartialShutDownSchedule> m_shutdownWarnings;
};

// --- STAND-INS for what the world and the weather need of the game mode ---
#include <cstdint>
#include <string>

#include "world/weather_mgr.h"
#include "world/world_neighbours.h"

// The cell in which the user enters the map, set by the map-entry handlers
// before the world loads.
extern int32_t g_entryCell[2];

// The game mode as the owner of a world: message 9 answers the current
// map's world-file name, the world file's bounds are kept, and cells of
// `cellSize` units are centred on a grid of `mapWidth` x `mapHeight` cells
// around the origin.
class GameModeWorldOwnerPlaceholder final : public IWorldOwner {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    void SetMapBounds(const int32_t bounds[4]) override;
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override;
    void GetEntryCell(int32_t& cellX, int32_t& cellY) override;

    std::string m_currentWorldFile;
    int32_t m_mapBounds[4] = {};
    int32_t m_mapWidth = 0;
    int32_t m_mapHeight = 0;
    float m_cellSize = 5.0f;
};

// No game mode holds a player's actor yet: weather starts on nothing.
class WeatherNeighboursPlaceholder final : public IWeatherNeighbours {
public:
    CAbleToMakeEffect* GetPlayerActor() override { return nullptr; }
};

// --- STAND-IN for what the camera needs of the game mode ---
#include "world/camera/view_neighbours.h"

// The camera's neighbours while the game mode is a stand-in: the system
// clock, the camera settings' defaults (no fixed camera, reference distance
// 300), one logic step a frame, no cell markers; the route marks and the
// effects go to the route finder and the effect manager.
class GameModeViewPlaceholder final : public IViewNeighbours {
public:
    static constexpr float kReferenceDistance = 300.0f;

    uint32_t NowMs() override;
    bool IsFixedCamera() override { return false; }
    float GetReferenceDistance() override { return kReferenceDistance; }
    int GetLogicStepsThisFrame() override { return 1; }
    bool GetCursorCell(int32_t&, int32_t&, uint32_t&) override { return false; }
    bool GetSecondMarkerCell(int32_t&, int32_t&) override { return false; }
    void DrawRouteMarks(const C3dMatrix& view) override;
    void RenderEffects() override;
};
