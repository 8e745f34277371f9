// One game frame on the sample map with 500 actors that came into sight by
// appear packets through the game mode's pump: half the sample world's
// monster, half its non-player character, each with its shadow.
//
// BM_GameFrame500Actors steps the frame (effects, every world object, the
// camera) and draws it (ground, sprites and shadows through the renderer's
// lists), then waits for the driver. BM_RawGLSameQuads captures that same
// frame once and every iteration uploads and draws its quads by hand with
// plain OpenGL calls (../world/raw_gl_frame.cpp), with the same wait.
//
// Memory: the peak and the present resident size of the process (VmHWM,
// reset when the benchmark starts, and VmRSS) with the sample map entered
// and one frame drawn, and again with the 500 actors in sight after their
// first frames, in KiB; and the heap in use at both points.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../render/offscreen_window.h"
#include "../world/frame_capture.h"
#include "../world/raw_gl_frame.h"
#include "../world/world_frame_scene.h"
#include "actors/fake_actor_neighbours.h"
#include "actors/world_player_fakes.h"
#include "game/game_mode.h"
#include "game/sample_map_game_scene.h"
#include "sample_map_bench.h"
#include "packets/appear_packets.h"
#include "render/device.h"
#include "shell/math/math3d.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "sample-world/sample_actor_sprites.h"
#include "world/weather_mgr.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kActors = 500;
// The user's character stands in the middle of the 24 x 16 cells; the
// actors fill the cells the camera sees around it.
constexpr int32_t kPlayerX = 12, kPlayerY = 8;
constexpr int32_t kFirstX = 4, kColumns = 17, kFirstY = 3, kRows = 11;

using gamebench::ResetPeakMemory;
using gamebench::StatusKiB;

// The bytes the heap holds in use, in KiB: what the actors cost even where
// they reuse pages the loading freed.
double HeapInUseKiB() { return double(mallinfo2().uordblks) / 1024; }

// The window, the device, the renderer, the actors' fakes and the game
// scene on the sample map.
struct GameFrameSetup : gamebench::SampleMapBench {
    bool Open(benchmark::State& state, bool capture)
    {
        return SampleMapBench::Open(state, kWidth, kHeight, capture, kPlayerX, kPlayerY);
    }

    // The actors come into sight, a packet each, over the cells in rows.
    void AppearActors()
    {
        for (int i = 0; i < kActors; ++i) {
            packets::AppearArgs args;
            args.id = uint32_t(110000 + i);
            args.job = i % 2 ? sampleworld::kSampleNpcJob : sampleworld::kSampleMonsterJob;
            args.x = kFirstX + i % kColumns;
            args.y = kFirstY + (i / kColumns) % kRows;
            args.dir = i % 8;
            args.objectType = i % 2 ? 6 : 5;
            scene->Receive(packets::Appear(0x0078, args));
        }
    }

    void Frame()
    {
        scene->Step();
        scene->Draw(*renderer);
        g_3dDevice->Gpu()->Finish();
    }
};

std::string ActorsLabel(const GameFrameSetup& setup)
{
    return std::to_string(setup.scene->World().m_actors.size()) + " actors";
}

void BM_GameFrame500Actors(benchmark::State& state)
{
    ResetPeakMemory();
    GameFrameSetup setup;
    if (!setup.Open(state, false)) return;
    setup.Frame();
    state.counters["peak_kib_map_alone"] = StatusKiB("VmHWM");
    state.counters["rss_kib_map_alone"] = StatusKiB("VmRSS");
    state.counters["heap_kib_map_alone"] = HeapInUseKiB();
    setup.AppearActors();
    setup.Frame();  // sprite textures made and uploaded
    setup.Frame();
    state.counters["peak_kib_500_actors"] = StatusKiB("VmHWM");
    state.counters["rss_kib_500_actors"] = StatusKiB("VmRSS");
    state.counters["heap_kib_500_actors"] = HeapInUseKiB();
    for (auto _ : state) setup.Frame();
    state.SetLabel(ActorsLabel(setup));
}
BENCHMARK(BM_GameFrame500Actors)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2.0));

void BM_RawGLSameQuads(benchmark::State& state)
{
    GameFrameSetup setup;
    if (!setup.Open(state, true)) return;
    setup.AppearActors();
    setup.Frame();
    setup.gpu->StartCapture();
    setup.Frame();
    setup.gpu->StopCapture();
    const size_t triangles = setup.gpu->Frame().vertices.size() / 3;
    std::string error;
    worldbench::CheckedReplay replay =
        worldbench::ReplayCapturedFrame(*setup.gpu, *setup.window.window, kWidth, kHeight, &error);
    if (!replay.raw) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["differing_pixels"] = double(replay.differingPixels);
    for (auto _ : state) replay.raw->Draw();
    state.SetLabel(ActorsLabel(setup) + ", " + std::to_string(triangles) + " triangles");
    replay.raw.reset();
}
BENCHMARK(BM_RawGLSameQuads)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2.0));

} // namespace
