/*
 * Sends each message to the installed sink, or to the default when that sink is empty. The sinks
 * are function-local statics, so they are constructed on first use, even during another file's
 * static initialisation.
 */
#include "net/net_alerts.h"

#include "platform/core/log.h"
#include "shell/error_msg_box.h"

namespace {
NetErrorBoxFn& ErrorBoxSink() {
    static NetErrorBoxFn fn;
    return fn;
}
NetLogFn& LogSink() {
    static NetLogFn fn;
    return fn;
}
} // namespace

void SetNetErrorBox(NetErrorBoxFn fn) { ErrorBoxSink() = std::move(fn); }
void SetNetLog(NetLogFn fn) { LogSink() = std::move(fn); }

void NetErrorBox(const char* text) {
    if (ErrorBoxSink()) {
        ErrorBoxSink()(text);
    } else {
        ErrorMsgBox(text);
    }
}

void NetLog(const std::string& line) {
    if (LogSink()) {
        LogSink()(line);
    } else {
        platform::LogLine("net: " + line);
    }
}
