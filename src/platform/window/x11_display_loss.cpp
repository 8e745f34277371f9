#include "platform/window/x11_display_loss.h"

#include "platform/window/window.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

using GetErrorText = int (*)(Display*, int, char*, int);
GetErrorText g_errorText = nullptr;

// Only what is safe wherever the X library calls from: write() and _exit().
[[noreturn]] void Stop(const char* message, size_t length) {
    ssize_t written = ::write(STDERR_FILENO, message, length);
    (void)written;
    ::_exit(kExitDisplayLost);
}

int OnDisplayLost(Display*) {
    static const char kMessage[] =
        "quorvane: the connection to the display was lost (the X server ended or closed the connection); "
        "the client stops.\n";
    Stop(kMessage, sizeof kMessage - 1);
}

// The X library's own handler prints the error and calls exit(): every X
// error is fatal to an X client unless it expects that error. This one keeps
// it fatal but stops without running destructors that would draw on a window
// that may be gone (another client destroying it is the usual cause).
int OnXError(Display* display, XErrorEvent* error) {
    char text[160] = "unknown error";
    if (g_errorText) g_errorText(display, error->error_code, text, sizeof text);
    char message[512];
    int n = std::snprintf(message, sizeof message,
                          "quorvane: the X server refused a request (%s; request %d.%d, resource 0x%lx): "
                          "the window or the display is gone; the client stops.\n",
                          text, error->request_code, error->minor_code, error->resourceid);
    Stop(message, n > 0 ? static_cast<size_t>(n < static_cast<int>(sizeof message) ? n : sizeof message - 1) : 0);
}

bool MayUseX11() {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return display && *display && (!driver || !*driver || std::strcmp(driver, "x11") == 0);
}

} // namespace

void EndProcessWhenDisplayIsLost() {
    if (!MayUseX11()) return;
    // The X library writes to its socket with write(): once the server has
    // gone, that write would raise SIGPIPE and end the process silently
    // (exit 141) before the library could call the handler below. Ignored,
    // the write fails with EPIPE and the handler stops us with the message.
    // Programs we start get the default disposition back (see process.cpp).
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    // The same library the video driver loads; held open for the process's life.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!x11) return;
    using SetIOHandler = XIOErrorHandler (*)(XIOErrorHandler);
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    auto setIO = reinterpret_cast<SetIOHandler>(dlsym(x11, "XSetIOErrorHandler"));
    auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"));
    g_errorText = reinterpret_cast<GetErrorText>(dlsym(x11, "XGetErrorText"));
    if (setIO) setIO(&OnDisplayLost);
    if (set) set(&OnXError);
}

} // namespace platform
