// A crowded town on the sample map: 300 players of four layers each (body,
// head, headgear, weapon) in 30 looks and 200 monsters, all brought into
// sight by the game mode's appear packets; every actor carries a name tag
// and 50 players speak in chat balloons through speech packets.
//
// BM_CrowdedTown steps the frame (effects, every world object, the camera),
// draws it (ground, sprites and shadows through the renderer's lists, then
// the windows over the actors) and waits for the driver.
// BM_RawGLCrowdedTown captures that same frame once and every iteration
// uploads and draws its quads by hand with plain OpenGL calls
// (../world/raw_gl_frame.cpp), with the same wait.
//
// Both report the median and the 99th-percentile frame of their iterations
// in milliseconds and their ratio, and the peak resident size of the process
// in KiB (VmHWM, reset as each starts).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "actors/game_actor.h"
#include "actors/pc_fixture.h"
#include "actors/world_player_fakes.h"
#include "app/adapters/ui/client_window_services.h"
#include "game/game_mode.h"
#include "game/sample_map_game_scene.h"
#include "sample_map_bench.h"
#include "packets/appear_packets.h"
#include "packets/chat_packets.h"
#include "render/device.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "sample-world/sample_actor_sprites.h"
#include "shell/math/math3d.h"
#include "ui/balloon/ui_name_balloon_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "world/camera/view.h"
#include "world/weather_mgr.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kPlayers = 300, kLooks = 30, kMonsters = 200, kSpeakers = 50;
constexpr uint32_t kFirstPlayerId = 150000, kFirstMonsterId = 160000;
constexpr int kSwordsman = 1;
// The weapons the players hold, one of each class the swordsman shows.
constexpr int kWeaponItems[] = {1101, 1102, 1103};
// The user's character stands in the middle of the 24 x 16 cells; the
// crowd fills the cells the camera sees around it.
constexpr int32_t kPlayerX = 12, kPlayerY = 8;
constexpr int32_t kFirstX = 4, kColumns = 17, kFirstY = 3, kRows = 11;

const char* const kGivenNames[] = {"Brisa", "Tolvan", "Meriel", "Quill", "Sarneth", "Ovie", "Dashka", "Perrin",
                                   "Ilsbet", "Rook"};
const char* const kFamilyNames[] = {"Vell", "Ashgrove", "Munt", "Corrow", "Tephel", "Lindqvar"};
const char* const kGuilds[] = {"", "Lantern Ward", "Saltmarsh Company", "", "Brass Owls"};
const char* const kLines[] = {"Selling tanned hides, 40 Coin each", "Party for the east marsh?",
                              "Meet at the fountain", "Anyone seen the ferryman?", "Buying copper ore"};

std::string ActorName(int i)
{
    return std::string(kGivenNames[i % 10]) + " " + kFamilyNames[(i / 10) % 6] + std::to_string(i / 60);
}

using gamebench::FrameTimes;
using gamebench::ResetPeakMemory;
using gamebench::StatusKiB;

// The sample map's scene with the players' layer files, the window
// manager and the window services.
struct CrowdedTownSetup : gamebench::SampleMapBench {
    FakePcNeighbours layers{actors};
    ClientWindowServices windowServices;

    bool Open(benchmark::State& state, bool capture)
    {
        shell::Install<IWindowServices>(&windowServices);
        g_windowMgr.SetScreenSize(kWidth, kHeight);
        for (size_t i = 0; i < std::size(kWeaponItems); ++i) layers.itemClasses[kWeaponItems[i]] = int(i) + 1;
        layers.AddImf("imf\\" + std::to_string(kSwordsman) + "_0.imf", false);
        layers.AddImf("imf\\" + std::to_string(kSwordsman) + "_1.imf", false);
        return SampleMapBench::Open(state, kWidth, kHeight, capture, kPlayerX, kPlayerY);
    }

    // The crowd comes into sight, a packet each, over the cells in rows;
    // each actor gets its name tag, then the speakers speak.
    void FillTown()
    {
        for (int i = 0; i < kPlayers + kMonsters; ++i) {
            packets::AppearArgs args;
            const bool player = i % 5 < 3;  // three players to two monsters, mixed
            const int n = player ? i / 5 * 3 + i % 5 : i / 5 * 2 + i % 5 - 3;
            args.x = kFirstX + i % kColumns;
            args.y = kFirstY + (i / kColumns) % kRows;
            args.dir = i % 8;
            if (player) {
                const int look = n % kLooks;
                args.id = kFirstPlayerId + uint32_t(n);
                args.job = kSwordsman;
                args.sex = look % 2;
                args.head = look;
                args.accessory2 = look + 1;
                args.weapon = uint32_t(kWeaponItems[look % std::size(kWeaponItems)]);
                args.objectType = 0;
            } else {
                args.id = kFirstMonsterId + uint32_t(n);
                args.job = sampleworld::kSampleMonsterJob;
                args.objectType = 5;
            }
            scene->Receive(packets::ActorStanding(args));
            AddNameTag(args.id, player ? ActorName(n) : "Mossback Toad");
        }
        for (int i = 0; i < kSpeakers; ++i) {
            const int n = i * kPlayers / kSpeakers;
            scene->Receive(packets::ActorSpeech(kFirstPlayerId + uint32_t(n),
                                                ActorName(n) + " : " + kLines[i % std::size(kLines)]));
        }
    }

    // The name tag over an actor, kept in its name balloon, which the actor
    // places over itself every step.
    void AddNameTag(uint32_t id, const std::string& name)
    {
        auto* actor = dynamic_cast<CGameActor*>(scene->World().GetGameActorById(int32_t(id)));
        if (!actor || actor->m_nameBalloon) return;
        auto* tag = new UINameBalloonText;
        tag->Create(8, 8);
        g_windowMgr.AddWindow(tag);
        tag->SetNameInfo(ActorNameInfo{name, "", kGuilds[id % std::size(kGuilds)], ""}, true);
        actor->m_nameBalloon = tag;
    }

    void Frame()
    {
        actors.requested.clear();  // the fake's record of names asked for would grow every frame
        scene->Step();
        ++renderer->m_frameCount;
        renderer->Clear(true);
        scene->View().Render();
        g_windowMgr.UpdateAllWindows();
        g_windowMgr.DrawAllWindows();
        renderer->DrawScene();
        g_3dDevice->Gpu()->Finish();
    }

    std::string Label() const
    {
        return std::to_string(scene->World().m_actors.size()) + " actors, " +
               std::to_string(g_windowMgr.m_drawList.size()) + " windows";
    }

    ~CrowdedTownSetup()
    {
        scene.reset();
        g_windowMgr.DestroyAllWindows();
        shell::Install<IWindowServices>(nullptr);
    }
};

void BM_CrowdedTown(benchmark::State& state)
{
    ResetPeakMemory();
    CrowdedTownSetup setup;
    if (!setup.Open(state, false)) return;
    setup.FillTown();
    setup.Frame();  // sprite textures made and uploaded
    setup.Frame();
    FrameTimes times;
    for (auto _ : state) {
        times.Start();
        setup.Frame();
        times.Stop();
    }
    times.Report(state);
    state.counters["peak_kib"] = StatusKiB("VmHWM");
    state.SetLabel(setup.Label());
}
BENCHMARK(BM_CrowdedTown)->Unit(benchmark::kMillisecond);

void BM_RawGLCrowdedTown(benchmark::State& state)
{
    ResetPeakMemory();
    CrowdedTownSetup setup;
    if (!setup.Open(state, true)) return;
    setup.FillTown();
    setup.Frame();
    setup.Frame();
    setup.gpu->StartCapture();
    setup.Frame();
    setup.gpu->StopCapture();
    const worldbench::CapturedFrame& frame = setup.gpu->Frame();
    if (std::getenv("QV_BENCH_DESCRIBE")) worldbench::DescribeFrame(frame, stderr);
    std::string error;
    auto raw = worldbench::CreateRawGlFrame(*setup.window.window, frame, &error);
    if (!raw) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        times.Start();
        raw->Draw();
        times.Stop();
    }
    times.Report(state);
    state.counters["triangles"] = double(frame.vertices.size() / 3);
    state.counters["peak_kib"] = StatusKiB("VmHWM");
    state.SetLabel(setup.Label());
    raw.reset();
}
BENCHMARK(BM_RawGLCrowdedTown)->Unit(benchmark::kMillisecond);

} // namespace
