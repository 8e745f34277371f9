/*
 * Stands in for a desktop: events come from a queue the test fills, and message boxes are stored
 * and answered from a second queue. Both queues are taken from the front, so a script plays in the
 * order it was pushed.
 */
#include "platform/window/null_backend.h"

#include <cstdio>

#include "platform/core/log.h"

namespace platform {

void PrintMessageBox(const std::string& text, const std::string& caption) {
    LogLine("[" + caption + "] " + text);
}

NullWindow::NullWindow(const WindowConfig& c) : config(c) {}

bool NullWindow::PollEvent(Event& out) {
    // The callback may push events, so the queue is tested again afterwards and a fresh event is
    // returned by this same call.
    if (m_events.empty() && onIdle) onIdle(*this);
    if (m_events.empty()) return false;
    out = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

// The timeout is ignored: an empty queue answers false without waiting.
bool NullWindow::WaitEvent(Event& out, int) { return PollEvent(out); }

std::unique_ptr<Window> NullBackend::CreateWindow(const WindowConfig& config, std::string* error) {
    if (failCreateWindow) {
        if (error) *error = "window creation refused by the null backend";
        return nullptr;
    }
    auto w = std::make_unique<NullWindow>(config);
    // Not cleared when the caller destroys the window, so use it only while that window lives.
    lastWindow = w.get();
    return w;
}

MessageBoxResult NullBackend::ShowMessageBox(Window* owner, const std::string& text, const std::string& caption,
                                             MessageBoxButtons buttons, MessageBoxIcon icon) {
    messageBoxes.push_back({text, caption, buttons, icon, owner != nullptr});
    if (messageBoxAnswers.empty()) return MessageBoxResult::Ok;
    MessageBoxResult r = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return r;
}

std::unique_ptr<Backend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

} // namespace platform
