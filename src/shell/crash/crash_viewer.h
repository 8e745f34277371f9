#pragma once
// The crash report viewer: the program started again with
// "--crash-report <file>" shows the report with Copy and Exit.
#include <string>

namespace platform {
class Backend;
}

inline constexpr const char* kCrashViewerCaption = "Lumetra(tm) Error Handler";
inline constexpr const char* kCrashViewerHeading =
    "Unexpected program error occured !!!\nQuorvane will be shutdown because of unexpected program error. "
    "Please report these errors to Lumetra or Game Master.";

// Shows the report until the player picks Exit; Copy puts the report on the
// clipboard and shows it again. The message box only knows Yes and No, so
// Yes stands for Copy and No for Exit (the text says so). Returns 0, or 1
// when the report cannot be read. Without a desktop (null) the report is
// printed to standard error.
int ShowCrashReport(const std::string& reportPath, platform::Backend* desktop);
