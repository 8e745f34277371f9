// One frame of a map drawn offscreen. BM_WorldFrame queues every tile of
// the ground through RenderWithWater and every model through Render, lets
// the renderer submit its lists and waits for the driver to finish.
// BM_RawGLWorldFrame captures that same frame's triangles once, then every
// iteration uploads them and draws them by hand with plain OpenGL calls
// (raw_gl_frame.cpp): one draw per run of the same texture and state, the
// same textures, the same states, and the same wait. Argument 0 is the
// sample map, 1 the larger writer map.
// BM_EffectsFrame (argument 0: the sample map) draws it with 200 live classic effects of a
// fixed mix of ids over it (effects_frame_scene.cpp), then the same frame's
// recorded triangles by hand, and reports both frame times and their ratio.
// BM_TownFrame (the sample map) adds 300 standing player characters in the
// sample character's layers to those effects, and reports the median and
// 99th percentile of both frame times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <memory>
#include <string>

#include "../bench_min_time.h"
#include "../render/offscreen_window.h"
#include "effects_frame_scene.h"
#include "frame_capture.h"
#include "raw_gl_frame.h"
#include "render/device.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "town_frame_scene.h"
#include "world_frame_scene.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

worldbench::MapKind Kind(const benchmark::State& state)
{
    return state.range(0) == 0 ? worldbench::MapKind::Sample : worldbench::MapKind::Large;
}

// The window, the device over a capturing GPU, the renderer and the map.
struct FrameSetup {
    BenchWindow window;
    std::unique_ptr<RenderSystem> render;
    worldbench::CapturingGpu* gpu = nullptr;
    CRenderer* renderer = nullptr;
    std::unique_ptr<worldbench::BenchMap> map;
    int lightmapsOn = 1;

    bool Open(benchmark::State& state)
    {
        if (!window.Open(state, kWidth, kHeight)) return false;
        render = std::make_unique<RenderSystem>();
        std::string error;
        gpu = worldbench::CreateCapturingDevice(*window.window, &error);
        if (!gpu) {
            state.SkipWithError(error.c_str());
            return false;
        }
        renderer = render->CreateRenderer();
        renderer->m_lightmapOption = &lightmapsOn;
        worldbench::InstallBenchTextures();
        map = std::make_unique<worldbench::BenchMap>();
        if (!map->Load(Kind(state), &error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }

    void DrawFrame()
    {
        renderer->Clear(true);
        map->QueueFrame(*renderer);
        renderer->DrawScene();
        gpu->Finish();
    }

    ~FrameSetup()
    {
        map.reset();
        if (renderer) renderer->m_lightmapOption = nullptr;
        render.reset();
    }
};

void Label(benchmark::State& state, const worldbench::BenchMap& map, size_t triangles)
{
    state.SetLabel(std::to_string(map.TileCount()) + " tiles, " + std::to_string(map.ModelCount()) + " models, " +
                   std::to_string(triangles) + " triangles");
}

void BM_WorldFrame(benchmark::State& state)
{
    FrameSetup setup;
    if (!setup.Open(state)) return;
    setup.DrawFrame();  // textures made and uploaded
    setup.gpu->StartCapture();
    setup.DrawFrame();
    setup.gpu->StopCapture();
    const size_t triangles = setup.gpu->Frame().vertices.size() / 3;
    for (auto _ : state) setup.DrawFrame();
    Label(state, *setup.map, triangles);
}
BENCHMARK(BM_WorldFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2.0));

// Pixels not left in the clear colour.
size_t CountCovered(const std::vector<uint32_t>& pixels)
{
    size_t count = 0;
    for (uint32_t p : pixels) count += (p & 0xFFFFFF) != 0;
    return count;
}

// The renderer's frame as a picture, to look at.
void WritePpm(const char* path, const std::vector<uint32_t>& pixels)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    std::fprintf(f, "P6 %d %d 255\n", kWidth, kHeight);
    for (uint32_t p : pixels) {
        const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

// The frame the setup captured, replayed by hand and checked; false, with
// the benchmark skipped and why, when it cannot be.
bool Replay(benchmark::State& state, FrameSetup& setup, worldbench::CheckedReplay& out)
{
    std::string error;
    out = worldbench::ReplayCapturedFrame(*setup.gpu, *setup.window.window, kWidth, kHeight, &error);
    if (!out.raw) state.SkipWithError(error.c_str());
    return out.raw != nullptr;
}

void BM_RawGLWorldFrame(benchmark::State& state)
{
    worldbench::CapturedFrame frame;
    size_t triangles = 0;
    std::unique_ptr<worldbench::RawGlFrame> raw;
    {
        FrameSetup setup;
        if (!setup.Open(state)) return;
        setup.DrawFrame();
        setup.gpu->StartCapture();
        setup.DrawFrame();
        setup.gpu->StopCapture();
        frame = setup.gpu->Frame();
        triangles = frame.vertices.size() / 3;
        worldbench::CheckedReplay replay;
        if (!Replay(state, setup, replay)) return;
        raw = std::move(replay.raw);
        const std::vector<uint32_t>& drawn = replay.drawn;
        state.counters["differing_pixels"] = double(replay.differingPixels);
        state.counters["covered_pixels"] = double(CountCovered(drawn));
        if (const char* path = std::getenv("QV_BENCH_FRAME_PPM")) WritePpm(path, drawn);
        for (auto _ : state) raw->Draw();
        Label(state, *setup.map, triangles);
        raw.reset();
    }
}
BENCHMARK(BM_RawGLWorldFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2.0));

// The effects' frame: the sample map and every live effect's primitives
// queued, the lists submitted, the driver waited for.
constexpr int kLiveEffects = 200;
// Steps the effects take before the frame is measured: every one has
// launched its primitives by then and most are under way.
constexpr int kWarmUpSteps = 40;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A frame's times: each of the client's frames, then as many of the same
// frame's recorded triangles drawn by hand.
struct FrameTimes {
    std::vector<double> client, raw;
    worldbench::CheckedReplay replay;
};

// Draws the map and what `queue` adds each iteration (the first frame
// uploads the textures, the second is captured), timing each frame;
// `afterFrame` runs outside the time taken. False, with the benchmark
// skipped, when the captured frame cannot be replayed.
template <class Queue, class After>
bool TimeFrames(benchmark::State& state, FrameSetup& setup, Queue queue, After afterFrame, FrameTimes& out)
{
    using Clock = std::chrono::steady_clock;
    const auto draw = [&] {
        setup.renderer->Clear(true);
        setup.map->QueueFrame(*setup.renderer);
        queue();
        setup.renderer->DrawScene();
        setup.gpu->Finish();
    };
    draw();
    setup.gpu->StartCapture();
    draw();
    setup.gpu->StopCapture();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        draw();
        const double took = Seconds(Clock::now() - start);
        state.SetIterationTime(took);
        out.client.push_back(took);
        afterFrame();
    }
    // The same frame by hand, as many times, once the client's frames are done.
    if (!Replay(state, setup, out.replay)) return false;
    for (size_t i = 0; i < out.client.size(); ++i) {
        const Clock::time_point start = Clock::now();
        out.replay.raw->Draw();
        out.raw.push_back(Seconds(Clock::now() - start));
    }
    return true;
}

// The crowd's effects launched and under way; false, with the benchmark
// skipped, when one could not be made.
bool StartEffects(benchmark::State& state, worldbench::EffectCrowd& crowd)
{
    if (!crowd.Launch(kLiveEffects)) {
        state.SkipWithError("an effect of the mix was not made");
        return false;
    }
    for (int step = 0; step < kWarmUpSteps; ++step) crowd.Step();
    return true;
}

double Mean(const std::vector<double>& times)
{
    double sum = 0;
    for (double t : times) sum += t;
    return times.empty() ? 0 : sum / double(times.size());
}

void BM_EffectsFrame(benchmark::State& state)
{
    FrameSetup setup;
    if (!setup.Open(state)) return;
    worldbench::EffectCrowd crowd(*setup.map, *setup.renderer);
    if (!StartEffects(state, crowd)) return;
    FrameTimes times;
    if (!TimeFrames(state, setup, [&] { crowd.Queue(); }, [] {}, times)) return;
    const double client = Mean(times.client), raw = Mean(times.raw);
    state.counters["client_ms"] = 1000.0 * client;
    state.counters["raw_gl_ms"] = 1000.0 * raw;
    state.counters["ratio"] = raw > 0 ? client / raw : 0.0;
    state.counters["differing_pixels"] = double(times.replay.differingPixels);
    if (const char* path = std::getenv("QV_BENCH_EFFECTS_PPM")) WritePpm(path, times.replay.drawn);
    state.counters["effects"] = double(crowd.EffectCount());
    state.counters["primitives"] = double(crowd.PrimitiveCount());
    Label(state, *setup.map, setup.gpu->Frame().vertices.size() / 3);
    times.replay.raw.reset();
}
BENCHMARK(BM_EffectsFrame)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2.0));

constexpr int kTownPlayers = 300;

// The value below which `share` of the times lie (times sorted in place).
double Percentile(std::vector<double>& times, double share)
{
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const size_t at = std::min(times.size() - 1, size_t(share * double(times.size())));
    return times[at];
}

void BM_TownFrame(benchmark::State& state)
{
    FrameSetup setup;
    if (!setup.Open(state)) return;
    // The characters' test neighbours first: the effects' own go over them.
    worldbench::PlayerCrowd players(*setup.map, *setup.renderer);
    if (!players.Place(kTownPlayers)) {
        state.SkipWithError("the characters were not placed");
        return;
    }
    worldbench::EffectCrowd crowd(*setup.map, *setup.renderer);
    if (!StartEffects(state, crowd)) return;
    FrameTimes times;
    const auto queue = [&] {
        players.Queue();
        crowd.Queue();
    };
    if (!TimeFrames(state, setup, queue, [&] { players.ForgetNotes(); }, times)) return;
    const double clientMedian = Percentile(times.client, 0.5), clientP99 = Percentile(times.client, 0.99);
    const double rawMedian = Percentile(times.raw, 0.5), rawP99 = Percentile(times.raw, 0.99);
    state.counters["client_median_ms"] = 1000.0 * clientMedian;
    state.counters["client_p99_ms"] = 1000.0 * clientP99;
    state.counters["raw_gl_median_ms"] = 1000.0 * rawMedian;
    state.counters["raw_gl_p99_ms"] = 1000.0 * rawP99;
    state.counters["ratio_median"] = rawMedian > 0 ? clientMedian / rawMedian : 0.0;
    state.counters["ratio_p99"] = rawP99 > 0 ? clientP99 / rawP99 : 0.0;
    state.counters["differing_pixels"] = double(times.replay.differingPixels);
    if (const char* path = std::getenv("QV_BENCH_TOWN_PPM")) WritePpm(path, times.replay.drawn);
    state.counters["players"] = double(players.Count());
    state.counters["effects"] = double(crowd.EffectCount());
    Label(state, *setup.map, setup.gpu->Frame().vertices.size() / 3);
    times.replay.raw.reset();
}
BENCHMARK(BM_TownFrame)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2.0));

} // namespace
