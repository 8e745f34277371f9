// The quorvane program: opens the desktop, then runs the client.
#include "platform/core/termination.h"
#include "platform/window/window.h"
#include "shell/client_neighbours.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Test hook (QUORVANE_REPORT_FRAMES set): say when 60 frames have run and,
// at exit, how many ran in all.
void ReportSixtiethFrame(uint64_t count) {
    if (count == 60) {
        std::fprintf(stderr, "quorvane: 60 frames run\n");
        std::fflush(stderr);
    }
}
} // namespace

int main(int argc, char** argv) {
    const char* report = std::getenv("QUORVANE_REPORT_FRAMES");
    const bool reportFrames = report && *report;
    if (reportFrames) SetPumpObserver(&ReportSixtiethFrame);

    // SIGTERM and friends close the window like its close box does.
    platform::InstallTerminationHandler();

    std::string error;
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend(&error);
    if (!backend) {
        std::fprintf(stderr, "quorvane: no display could be opened (%s). The client needs a desktop session "
                             "(DISPLAY or WAYLAND_DISPLAY) to show its window.\n",
                     error.c_str());
        return kExitStartupFailed;
    }

    int code;
    {
        ClientNeighbours neighbours(*backend);
        code = RunClient(JoinCommandLine(argc, const_cast<const char* const*>(argv)), neighbours.Wire());
        // After a failed start-up the device and the window are still there:
        // they go, in that order, while the desktop still exists.
        neighbours.TearDownLeftovers();
    }
    if (reportFrames)
        std::fprintf(stderr, "quorvane: %llu frames\n", static_cast<unsigned long long>(PumpCount()));
    return code;
}
