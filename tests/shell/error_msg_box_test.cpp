/*
 * Follows an error box to where it ends up: the desktop backend set for the process, or stderr
 * when there is none. Backend and main window are process-wide pointers, so the first test clears
 * both while the objects they point to still exist. The second test sets the backend to null
 * itself and does not rely on what ran before.
 */
#include "shell/error_msg_box.h"

#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorMsgBox, GoesThroughTheProcessBackendOwnedByTheMainWindow) {
    platform::NullBackend backend;
    platform::SetProcessBackend(&backend);
    // Only one answer is queued. The first box takes Cancel, and the second finds the queue empty
    // and gets Ok.
    backend.messageBoxAnswers.push_back(platform::MessageBoxResult::Cancel);

    EXPECT_EQ(ErrorMsgBox("before the window"), platform::MessageBoxResult::Cancel);
    std::string error;
    auto window = backend.CreateWindow({}, &error);
    platform::SetProcessMainWindow(window.get());
    EXPECT_EQ(ErrorMsgBoxNumber(-12), platform::MessageBoxResult::Ok);
    platform::SetProcessMainWindow(nullptr);
    platform::SetProcessBackend(nullptr);

    ASSERT_EQ(backend.messageBoxes.size(), 2u);
    EXPECT_EQ(backend.messageBoxes[0].text, "before the window");
    EXPECT_EQ(backend.messageBoxes[0].caption, "Error");
    EXPECT_FALSE(backend.messageBoxes[0].hadOwner);
    EXPECT_EQ(backend.messageBoxes[0].buttons, platform::MessageBoxButtons::Ok);
    EXPECT_EQ(backend.messageBoxes[1].text, "-12\n");
    EXPECT_TRUE(backend.messageBoxes[1].hadOwner);
}

TEST(ErrorMsgBox, WithoutADesktopPrintsToStderr) {
    platform::SetProcessBackend(nullptr);
    // Capturing must start before the boxes are shown, as it collects only what is written from
    // here on.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ErrorMsgBox("Audio System Init Failed"), platform::MessageBoxResult::Ok);
    EXPECT_EQ(platform::ShowProcessMessageBox("Sure?", "Alert", platform::MessageBoxButtons::OkCancel),
              platform::MessageBoxResult::Failed);  // a question nobody can answer is not a yes
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[Error] Audio System Init Failed"), std::string::npos);
    EXPECT_NE(err.find("[Alert] Sure?"), std::string::npos);
}

} // namespace
