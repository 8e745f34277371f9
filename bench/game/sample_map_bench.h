#pragma once
// What the game benchmarks on the sample map share: the process's memory
// figures, the frame times' median and 99th percentile, and the window, the
// device (the client's own, or one over a capturing GPU for a plain-GL
// baseline), the renderer, the actors' fakes and the game scene with the
// user's character on a cell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../render/offscreen_window.h"
#include "../world/frame_capture.h"
#include "../world/world_frame_scene.h"
#include "actors/fake_actor_neighbours.h"
#include "actors/world_player_fakes.h"
#include "game/sample_map_game_scene.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "shell/math/math3d.h"
#include "world/weather_mgr.h"

namespace gamebench {

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when absent.
inline double StatusKiB(const char* key)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    double value = -1;
    const size_t n = std::char_traits<char>::length(key);
    while (std::fgets(line, sizeof line, f))
        if (std::string_view(line).substr(0, n) == key && line[n] == ':') {
            value = std::atof(line + n + 1);
            break;
        }
    std::fclose(f);
    return value;
}

// Per-iteration times: the median, the 99th percentile and their ratio,
// in milliseconds.
class FrameTimes {
public:
    struct Figures {
        double median = 0, p99 = 0;
    };

    void Start() { m_start = std::chrono::steady_clock::now(); }
    void Stop()
    {
        m_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count());
    }
    // The figures as counters; zeros when no frame was timed.
    Figures Report(benchmark::State& state)
    {
        if (m_ms.empty()) return {};
        std::sort(m_ms.begin(), m_ms.end());
        const Figures figures{m_ms[m_ms.size() / 2], m_ms[std::min(m_ms.size() - 1, m_ms.size() * 99 / 100)]};
        state.counters["median_ms"] = figures.median;
        state.counters["p99_ms"] = figures.p99;
        state.counters["p99_over_median"] = figures.median > 0 ? figures.p99 / figures.median : 0;
        return figures;
    }

private:
    std::chrono::steady_clock::time_point m_start;
    std::vector<double> m_ms;
};

// The peak starts again from the present size.
inline void ResetPeakMemory()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

struct SampleMapBench {
    BenchWindow window;
    std::unique_ptr<RenderSystem> render;
    worldbench::CapturingGpu* gpu = nullptr;
    CRenderer* renderer = nullptr;
    FakeActorNeighbours actors;
    WorldPlayerFakes playerFakes;
    CWeatherMgr light;
    std::unique_ptr<gametest::SampleMapGameScene> scene;

    // With `capture` the device's GPU keeps a copy of what it draws (and of
    // every texture); without, the device is the client's own. The user's
    // character stands on (x, y).
    bool Open(benchmark::State& state, int width, int height, bool capture, int32_t x, int32_t y)
    {
        if (!window.Open(state, width, height)) return false;
        render = std::make_unique<RenderSystem>();
        std::string error;
        if (!capture) {
            if (!window.CreateDevice(state)) return false;
        } else if (!(gpu = worldbench::CreateCapturingDevice(*window.window, &error))) {
            state.SkipWithError(error.c_str());
            return false;
        }
        renderer = render->CreateRenderer();
        renderer->SetSize(width, height);
        BuildTrigTables();
        worldbench::InstallBenchTextures();
        gametest::AddSampleActorSprites(actors);
        playerFakes.player.cellX = x;
        playerFakes.player.cellY = y;
        scene = std::make_unique<gametest::SampleMapGameScene>(light);
        if (!scene->Enter(&error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }

    ~SampleMapBench()
    {
        scene.reset();
        render.reset();
    }
};

} // namespace gamebench
