// The OpenGL driver loaded ahead of the window, on a thread of its own.
#include "platform/window/gl_driver_warmup.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>
#include <link.h>

#include <string>

namespace {

bool DriverModuleLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string::npos && name.ends_with("_dri.so")) *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

} // namespace

TEST(GlDriverWarmUp, LoadsTheDriverAheadAndTheWindowWaitsForIt) {
    platform::FinishGLDriverWarmUp();  // none started: returns at once
    ASSERT_FALSE(DriverModuleLoaded());
    platform::StartGLDriverWarmUp();
    platform::StartGLDriverWarmUp();  // a second start does nothing

    // A window made at once: its context is made only after the loading
    // thread is done (under the sanitizers, a driver set up from two threads
    // at a time would show).
    std::string error;
    auto backend = platform::CreateSdlBackend(&error);
    ASSERT_TRUE(backend) << error;
    platform::WindowConfig config;
    config.width = 64;
    config.height = 48;
    config.openGL = true;
    auto window = backend->CreateWindow(config, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->HasGLContext());
    EXPECT_TRUE(window->MakeGLCurrent());
    window->SwapBuffers();
    platform::FinishGLDriverWarmUp();  // done already: returns at once
    EXPECT_TRUE(DriverModuleLoaded());
}

TEST(GlDriverWarmUp, TheDriverStaysLoadedWithoutAnyWindow) {
    // The loading's display stays initialized, and the driver it loaded with
    // it, for the window to come (this machine's Mesa lists its software
    // device).
    platform::StartGLDriverWarmUp();
    platform::FinishGLDriverWarmUp();
    EXPECT_TRUE(DriverModuleLoaded());
}
