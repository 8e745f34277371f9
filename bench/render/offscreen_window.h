#pragma once
// An offscreen window of the benchmarks' size, and the device opened on it.
// The windowed benchmarks take their minimum times from bench_min_time.h.
#include "../bench_min_time.h"
#include "platform/window/window.h"
#include "render/device.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

struct BenchWindow {
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::Window> window;

    bool Open(benchmark::State& state, int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        backend = platform::CreateSdlBackend(&error);
        platform::WindowConfig cfg;
        cfg.width = width;
        cfg.height = height;
        if (backend) window = backend->CreateWindow(cfg, &error);
        if (!window) state.SkipWithError(error.c_str());
        return window != nullptr;
    }

    // Opens the device on the open window (a render system must exist).
    bool CreateDevice(benchmark::State& state) {
        if (g_3dDevice->Create(window.get(), nullptr, "opengl", nullptr, kDeviceBackBuffer) == kDevOk) return true;
        state.SkipWithError("device");
        return false;
    }
};
