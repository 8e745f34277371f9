// The quorvane program: opens the desktop, then runs the client.
#include "platform/core/termination.h"
#include "platform/window/window.h"
#include "shell/client_services.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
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
        ClientServices services(*backend);
        code = RunClient(JoinCommandLine(argc, const_cast<const char* const*>(argv)), services);
    }
    // Test hook: how many frames ran.
    if (const char* report = std::getenv("QUORVANE_REPORT_FRAMES"); report && *report)
        std::fprintf(stderr, "quorvane: %llu frames\n", static_cast<unsigned long long>(PumpCount()));
    return code;
}
