/*
 * Reads a whole report file into memory and shows it between a heading and a line explaining the
 * buttons. With a desktop it loops on a message box until the answer is something other than Yes;
 * without one it prints once and returns.
 */
#include "shell/crash/crash_viewer.h"

#include "platform/window/window.h"

#include <fstream>
#include <sstream>

int ShowCrashReport(const std::string& reportPath, platform::Backend* desktop) {
    std::ifstream in(reportPath, std::ios::binary);
    if (!in) return 1;
    std::ostringstream report;
    report << in.rdbuf();
    const std::string text = std::string(kCrashViewerHeading) + "\n\n" + report.str() +
                             "\n\nYes: Copy (the report goes to the clipboard)    No: Exit";
    if (!desktop) {
        platform::PrintMessageBox(text, kCrashViewerCaption);
        return 0;
    }
    for (;;) {
        const platform::MessageBoxResult answer = desktop->ShowMessageBox(
            nullptr, text, kCrashViewerCaption, platform::MessageBoxButtons::YesNo, platform::MessageBoxIcon::Error);
        if (answer != platform::MessageBoxResult::Yes) return 0;
        // Only the report itself is copied, without the heading and the button line.
        desktop->SetClipboardText(report.str());
    }
}
