#include "platform/window/gl_driver_warmup.h"

#include <epoxy/egl.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// The loading thread; one still running when the program ends is waited for.
struct WarmUp {
    std::mutex lock;
    std::thread thread;
    bool started = false;
    ~WarmUp() {
        if (thread.joinable()) thread.join();
    }
};

WarmUp& TheWarmUp() {
    static WarmUp warmUp;
    return warmUp;
}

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
void InitializeFirstDevice() {
    EGLDeviceEXT devices[8];
    EGLint count = 0;
    if (!eglQueryDevicesEXT(8, devices, &count)) return;
    for (EGLint i = 0; i < count; ++i) {
        EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
        if (display == EGL_NO_DISPLAY) continue;
        EGLint major = 0, minor = 0;
        if (eglInitialize(display, &major, &minor)) {
            eglReleaseThread();
            return;
        }
        eglTerminate(display);
    }
}

void LoadDriver() {
    if (!epoxy_has_egl()) return;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_EXT_platform_base") &&
        HasExtension(clientExtensions, "EGL_EXT_platform_device") &&
        HasExtension(clientExtensions, "EGL_EXT_device_enumeration"))
        InitializeFirstDevice();
}

} // namespace

void StartGLDriverWarmUp() {
    WarmUp& w = TheWarmUp();
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.started) return;
    w.started = true;
    w.thread = std::thread(LoadDriver);
}

void FinishGLDriverWarmUp() {
    WarmUp& w = TheWarmUp();
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.thread.joinable()) w.thread.join();
}

} // namespace platform
