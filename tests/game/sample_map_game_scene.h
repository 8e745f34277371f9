#pragma once
// A game mode on the sample map for pixel tests and benchmarks: the map's
// files read from the writer's bytes, a real world and camera, the client's
// sprite drawing, and the sample world's monster, non-player character and
// shadow sprites. Actors come into sight the way the zone server brings
// them: appear packets through the game mode's packet pump. The rest of the
// game mode's neighbours record what they are asked.
//
// The caller keeps the actors' resources and session fakes installed
// (FakeActorNeighbours, WorldPlayerFakes) and an OpenGL device open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGameMode;
class CRenderer;
class CView;
class CWeatherMgr;
class CWorld;
class FakeActorNeighbours;
namespace sampleworld {
struct SampleFile;
}

namespace gametest {

// The sample world's monster, non-player character and shadow files as
// the actors ask for them.
void AddSampleActorSprites(FakeActorNeighbours& resources);
// Sprite and action files of the sample world, by the names asked for.
void AddSampleSprites(FakeActorNeighbours& resources, const std::vector<sampleworld::SampleFile>& files);

class SampleMapGameScene {
public:
    // `light` reads the map's world file. With a `serverPort` the game mode's
    // connection goes over real sockets to that port of 127.0.0.1, with the
    // real clock; without, the packets come through Receive.
    explicit SampleMapGameScene(CWeatherMgr& light, uint16_t serverPort = 0);
    ~SampleMapGameScene();
    SampleMapGameScene(const SampleMapGameScene&) = delete;
    SampleMapGameScene& operator=(const SampleMapGameScene&) = delete;

    // Enters the sample map; false with `error` set when it did not load.
    bool Enter(std::string* error);
    // The packets arrive from the zone server and the pump takes them.
    void Receive(const std::vector<uint8_t>& bytes);
    // One frame's packet intake from the server given at construction.
    void PumpFrame();
    // One logic step: effects, the world's objects and the camera.
    void Step();
    // The picture of a frame into the renderer's lists, then drawn.
    bool Draw(CRenderer& renderer);

    CGameMode& Mode();
    CWorld& World();
    CView& View();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace gametest
