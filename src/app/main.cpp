// The quorvane program: opens the desktop, then runs the client.
#include "platform/core/background_work.h"
#include "platform/core/termination.h"
#include "platform/window/gl_driver_warmup.h"
#include "platform/window/process_backend.h"
#include "platform/window/window.h"
#include "app/client_wiring.h"
#include "app/adapters/text/client_tip_files.h"
#include "shell/command_line.h"
#include "shell/crash/crash_handler.h"
#include "shell/crash/crash_viewer.h"
#include "shell/main_window.h"
#include "app/startup.h"
#include "app/static_objects.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_window.h"
#include "render/text/text_codec.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {
// Where each shown top-level window stands, with its shown controls (id
// and place on the screen), by its object: what the last report said.
struct ReportedWindow {
    int id, x, y, w, h;
    std::vector<std::array<int, 5>> controls;
    bool operator==(const ReportedWindow&) const = default;
};
std::map<const UIWindow*, ReportedWindow> g_reportedWindows;

// Each shown top-level window that opened, moved, changed size or moved a
// control since the last pump: "quorvane: window ID at X,Y WxH", then a
// line "quorvane: control ID.CONTROL at X,Y WxH" for each of its shown
// controls (screen places); one that closed or hid: "quorvane: window ID
// closed".
void ReportWindowPlaces() {
    std::map<const UIWindow*, ReportedWindow> now;
    for (UIWindow* window : g_windowMgr.m_drawList) {
        if (!window || !window->m_show) continue;
        ReportedWindow& place = now[window];
        place = {window->m_id, window->m_x, window->m_y, window->m_w, window->m_h, {}};
        for (UIWindow* control : window->m_children) {
            if (!control || !control->m_show || control->m_id < 0) continue;
            int x = 0, y = 0;
            control->ClientToScreen(&x, &y);
            place.controls.push_back({control->m_id, x, y, control->m_w, control->m_h});
        }
    }
    bool said = false;
    for (const auto& [window, was] : g_reportedWindows) {
        const auto still = now.find(window);
        if (still != now.end() && still->second.id == was.id) continue;
        std::fprintf(stderr, "quorvane: window %d closed\n", was.id);
        said = true;
    }
    for (const auto& [window, is] : now) {
        const auto was = g_reportedWindows.find(window);
        if (was != g_reportedWindows.end() && was->second == is) continue;
        std::fprintf(stderr, "quorvane: window %d at %d,%d %dx%d\n", is.id, is.x, is.y, is.w, is.h);
        for (const auto& [id, x, y, w, h] : is.controls)
            std::fprintf(stderr, "quorvane: control %d.%d at %d,%d %dx%d\n", is.id, id, x, y, w, h);
        said = true;
    }
    g_reportedWindows = std::move(now);
    if (said) std::fflush(stderr);
}

// Test hook (QUORVANE_REPORT_FRAMES set): say when 60 frames have run, and
// where the windows stand as they open, move and close.
void ReportFrames(uint64_t count) {
    if (count == 60) {
        std::fprintf(stderr, "quorvane: 60 frames run\n");
        std::fflush(stderr);
    }
    ReportWindowPlaces();
}
} // namespace

int main(int argc, char** argv) {
    // Started by the crash handler of a crashed client: show its report.
    if (argc == 3 && std::strcmp(argv[1], kCrashReportSwitch) == 0) {
        std::string error;
        std::unique_ptr<platform::Backend> desktop = platform::CreateSdlBackend(&error);
        return ShowCrashReport(argv[2], desktop.get());
    }

    // The window's OpenGL driver loads while start-up reads its data. That
    // loading holds the program loader throughout, and whatever start-up
    // would load through it in the meantime, and every thread it would make
    // (a new thread waits for the loader too), would wait: they come first.
    LoadCrashUnwinder();
    // SIGTERM and friends close the window like its close box does; a
    // request the client cannot take in time (held up where it does not
    // look) ends it all the same. The watch's thread comes before the driver
    // loads.
    platform::InstallTerminationHandler(platform::TerminationWatch{});
    text::KeepDataConvertersLoaded();
    text::InstallLogConversion();
    platform::StartBackgroundWork();
    platform::StartGLDriverWarmUp();

    const char* report = std::getenv("QUORVANE_REPORT_FRAMES");
    const bool reportFrames = report && *report;
    if (reportFrames) SetPumpObserver(&ReportFrames);

    std::string error;
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend(&error);
    if (!backend) {
        std::fprintf(stderr, "quorvane: no display could be opened (%s). The client needs a desktop session "
                             "(DISPLAY or WAYLAND_DISPLAY) to show its window.\n",
                     error.c_str());
        // Ends at once: the driver's loading begun above would be waited
        // for on a normal return, and on a busy machine it can take longer
        // than a person waits for a client that cannot show a window.
        std::fflush(stderr);
        std::_Exit(kExitStartupFailed);
    }

    int code;
    {
        // The long-lived objects, in their fixed order; they go in reverse
        // after the client has run. Their boxes (a failed item description
        // load) go to the desktop.
        platform::SetProcessBackend(backend.get());
        ClientTipFiles tipFiles;
        CStaticObjects statics(tipFiles, nullptr);
        ClientWiring wiring(*backend);
        wiring.Install();
        code = RunClient(JoinCommandLine(argc, const_cast<const char* const*>(argv)), wiring.Wire());
        // After a failed start-up the device and the window are still there:
        // they go, in that order, while the desktop still exists.
        wiring.Uninstall();
    }
    if (reportFrames)
        std::fprintf(stderr, "quorvane: %llu frames\n", static_cast<unsigned long long>(PumpCount()));
    return code;
}
