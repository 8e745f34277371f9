/*
 * Holds the replaceable error handler and clock of the renderer, falling back to the log and the
 * system clock.
 */
#include "render/render_hooks.h"

#include "platform/core/log.h"

namespace {

// A local static is built on first use, so a handler can be installed even during static
// initialisation.
std::function<void(const std::string&)>& ErrorHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

platform::IClock* g_renderClock = nullptr;

} // namespace

void RenderErrorBox(const std::string& text) {
    if (ErrorHandler())
        ErrorHandler()(text);
    else
        platform::LogLine("Error: " + text);
}

void SetRenderErrorBox(std::function<void(const std::string&)> handler) { ErrorHandler() = std::move(handler); }

platform::IClock& RenderClock() { return g_renderClock ? *g_renderClock : platform::SystemClock(); }

// Not owned: the clock must outlive its use here.
void SetRenderClock(platform::IClock* clock) { g_renderClock = clock; }
