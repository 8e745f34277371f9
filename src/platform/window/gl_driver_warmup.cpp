#include "platform/window/gl_driver_warmup.h"

#include <epoxy/egl.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/heap_warmup.h"
#include "platform/window/gl_driver_pin.h"

namespace platform {

namespace {

// The loading thread; one still running when the program ends is waited for.
struct WarmUp {
    std::mutex lock;
    std::thread thread;
    bool started = false;
    std::atomic<bool> loaded{false};
    ~WarmUp() {
        if (thread.joinable()) thread.join();
    }
};

WarmUp& TheWarmUp() {
    static WarmUp warmUp;
    return warmUp;
}

// About what the driver's set-up after the loading allocates, in a software
// driver's first context, first shader build and first frame (without it
// those faulted in some 5000 pages one by one, a good part of their time).
constexpr std::size_t kHeapForTheDriver = 32u << 20;

bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0')) return true;
    return false;
}

// Initializes the display of the first device that gives one, the display a
// window without any window system (the offscreen video driver) takes as
// well; it stays initialized, so that window finds it ready.
bool InitializeFirstDevice() {
    EGLDeviceEXT devices[8];
    EGLint count = 0;
    if (!eglQueryDevicesEXT(8, devices, &count)) return false;
    for (EGLint i = 0; i < count; ++i) {
        EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
        if (display == EGL_NO_DISPLAY) continue;
        EGLint major = 0, minor = 0;
        if (eglInitialize(display, &major, &minor)) {
            KeepGLDriversLoaded();
            eglReleaseThread();
            return true;
        }
        eglTerminate(display);
    }
    return false;
}

void LoadDriver() {
    if (!epoxy_has_egl()) return;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_EXT_platform_base")) return;
    if (HasExtension(clientExtensions, "EGL_EXT_platform_device") &&
        HasExtension(clientExtensions, "EGL_EXT_device_enumeration") && InitializeFirstDevice())
        return;
    // Else a display without any window system (the surfaceless platform):
    // it loads the same driver libraries a window's context loads; they stay
    // loaded and the display goes again.
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) return;
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return;
    KeepGLDriversLoaded();
    eglTerminate(display);
    eglReleaseThread();
}

} // namespace

void StartGLDriverWarmUp() {
    WarmUp& w = TheWarmUp();
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.started) return;
    w.started = true;
    w.thread = std::thread([&w] {
        LoadDriver();
        w.loaded.store(true, std::memory_order_release);
    });
}

void FinishGLDriverWarmUp() {
    WarmUp& w = TheWarmUp();
    std::lock_guard<std::mutex> hold(w.lock);
    if (!w.thread.joinable()) return;
    // The wait readies the heap for the driver's set-up that follows it (the
    // context, the first shader build, the first frame's pipeline).
    WarmUpHeap(kHeapForTheDriver, [&w] { return !w.loaded.load(std::memory_order_acquire); });
    w.thread.join();
}

} // namespace platform
