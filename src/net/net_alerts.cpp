#include "net/net_alerts.h"

#include <cstdio>

namespace {
NetErrorBoxFn& ErrorBoxSink() {
    static NetErrorBoxFn fn;
    return fn;
}
NetMessageBoxFn& MessageBoxSink() {
    static NetMessageBoxFn fn;
    return fn;
}
NetLogFn& LogSink() {
    static NetLogFn fn;
    return fn;
}
} // namespace

void SetNetErrorBox(NetErrorBoxFn fn) { ErrorBoxSink() = std::move(fn); }
void SetNetMessageBox(NetMessageBoxFn fn) { MessageBoxSink() = std::move(fn); }
void SetNetLog(NetLogFn fn) { LogSink() = std::move(fn); }

void NetErrorBox(const char* text) {
    if (ErrorBoxSink()) {
        ErrorBoxSink()(text);
    } else {
        std::fprintf(stderr, "Error: %s\n", text);
    }
}

void NetMessageBox(const char* text, const char* caption) {
    if (MessageBoxSink()) {
        MessageBoxSink()(text, caption);
    } else {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
}

void NetLog(const std::string& line) {
    if (LogSink()) {
        LogSink()(line);
    } else {
        std::fprintf(stderr, "net: %s\n", line.c_str());
    }
}
