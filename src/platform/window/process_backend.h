#pragma once
// The process-wide desktop: the backend start-up created (or a test's null
// backend) and the main window, so that any subsystem can show a message box
// without holding either. With no backend set, boxes are printed to stderr.
#include "platform/window/window.h"

#include <string>

namespace platform {

// Not owned. Start-up sets it once the backend exists and clears it before
// the backend is destroyed; tests set their own.
void SetProcessBackend(Backend* backend);
Backend* ProcessBackend();

// The window that owns message boxes (the client's main window); not owned.
void SetProcessMainWindow(Window* window);
Window* ProcessMainWindow();

// A modal box through the process backend, owned by the main window when
// `owned` is true and one exists. Without a backend the text goes to stderr
// and the answer is Ok for a plain box, Failed for a question.
MessageBoxResult ShowProcessMessageBox(const std::string& text, const std::string& caption,
                                       MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                       MessageBoxIcon icon = MessageBoxIcon::Error, bool owned = true);

} // namespace platform
