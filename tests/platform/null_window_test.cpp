/*
 * Plays a script through the null backend: events pushed into its window come back from PollEvent
 * in turn, a queued answer comes back from a message box that is also recorded, and a flag makes
 * the next window creation fail.
 */
#include "platform/window/null_backend.h"

#include <gtest/gtest.h>

TEST(NullBackend, ScriptedEventsAndRecordedBoxes) {
    platform::NullBackend backend;
    std::string error;
    auto window = backend.CreateWindow({}, &error);
    ASSERT_TRUE(window);
    auto* nw = backend.lastWindow;
    platform::Event e;
    e.type = platform::EventType::KeyDown;
    e.key = 'A';
    nw->PushEvent(e);
    int idleCalls = 0;
    // The hook runs when a poll finds the queue empty, and that same poll returns what it pushed:
    // the second poll gets CloseRequested. The counter lets it push only once, so the third poll
    // returns false.
    nw->onIdle = [&](platform::NullWindow& w) {
        if (idleCalls++ == 0) {
            platform::Event c;
            c.type = platform::EventType::CloseRequested;
            w.PushEvent(c);
        }
    };
    platform::Event got;
    ASSERT_TRUE(window->PollEvent(got));
    EXPECT_EQ(got.type, platform::EventType::KeyDown);
    EXPECT_EQ(got.key, 'A');
    ASSERT_TRUE(window->PollEvent(got));
    EXPECT_EQ(got.type, platform::EventType::CloseRequested);
    EXPECT_FALSE(window->PollEvent(got));

    backend.messageBoxAnswers.push_back(platform::MessageBoxResult::Cancel);
    EXPECT_EQ(backend.ShowMessageBox(nullptr, "text", "ERROR", platform::MessageBoxButtons::OkCancel,
                                     platform::MessageBoxIcon::Error),
              platform::MessageBoxResult::Cancel);
    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    EXPECT_EQ(backend.messageBoxes[0].caption, "ERROR");
    EXPECT_FALSE(backend.messageBoxes[0].hadOwner);

    backend.failCreateWindow = true;
    EXPECT_FALSE(backend.CreateWindow({}, &error));
    EXPECT_FALSE(error.empty());
}
