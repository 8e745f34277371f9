/*
 * Both calls end in one process-wide message box, the number being turned into text first; the
 * caller needs no window.
 */
#include "shell/error_msg_box.h"

#include "platform/window/process_backend.h"

platform::MessageBoxResult ErrorMsgBox(const std::string& text) {
    return platform::ShowProcessMessageBox(text, "Error", platform::MessageBoxButtons::Ok,
                                           platform::MessageBoxIcon::Error, true);
}

platform::MessageBoxResult ErrorMsgBoxNumber(int n) { return ErrorMsgBox(std::to_string(n) + "\n"); }
