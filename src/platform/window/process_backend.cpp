/*
 * Holds the backend and the main window as two separate atomic pointers, so threads can set and
 * read them without a lock. Neither pointer keeps its object alive: whoever destroys the object
 * must clear the pointer first.
 */
#include "platform/window/process_backend.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<Backend*> g_backend{nullptr};
std::atomic<Window*> g_mainWindow{nullptr};
} // namespace

void SetProcessBackend(Backend* backend) { g_backend.store(backend); }
Backend* ProcessBackend() { return g_backend.load(); }

void SetProcessMainWindow(Window* window) { g_mainWindow.store(window); }
Window* ProcessMainWindow() { return g_mainWindow.load(); }

MessageBoxResult ShowProcessMessageBox(const std::string& text, const std::string& caption,
                                       MessageBoxButtons buttons, MessageBoxIcon icon, bool owned) {
    // Read once, so the null check and the call below use the same backend even if another thread
    // changes the pointer.
    Backend* backend = g_backend.load();
    if (!backend) {
        PrintMessageBox(text, caption);
        return buttons == MessageBoxButtons::Ok ? MessageBoxResult::Ok : MessageBoxResult::Failed;
    }
    return backend->ShowMessageBox(owned ? g_mainWindow.load() : nullptr, text, caption, buttons, icon);
}

} // namespace platform
