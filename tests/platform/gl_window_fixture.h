#pragma once
// A window of its own, Width x Height, with the OpenGL device over it: for
// tests of what the device draws.
#include "platform/gl/gpu.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <int Width, int Height>
class GlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = platform::CreateSdlBackend(&error);
        ASSERT_TRUE(backend) << error;
        platform::WindowConfig config;
        config.width = Width;
        config.height = Height;
        config.openGL = true;
        config.vsync = false;
        window = backend->CreateWindow(config, &error);
        ASSERT_TRUE(window) << error;
        gpu = platform::CreateGlGpu(*window, &error);
        ASSERT_TRUE(gpu) << error;
    }

    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Gpu> gpu;
};
