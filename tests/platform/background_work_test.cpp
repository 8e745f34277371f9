#include "platform/core/background_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(BackgroundWork, JobsGiveTheirResultsAndTheirErrors) {
    platform::StartBackgroundWork();
    platform::StartBackgroundWork();  // a second start makes no more threads and breaks nothing
    std::vector<std::future<int>> squares;
    for (int i = 0; i < 20; ++i) squares.push_back(platform::RunInBackground([i] { return i * i; }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(squares[i].get(), i * i);

    std::string text = "moved in";
    auto moved = platform::RunInBackground([t = std::move(text)] { return t + " and back"; });
    EXPECT_EQ(moved.get(), "moved in and back");

    auto failing = platform::RunInBackground([]() -> int { throw std::runtime_error("unreadable"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
}

// Start-up's jobs run side by side: one that waits for a later one does not
// hold it up (a single thread would wait here for ever; the bound fails the
// test instead).
TEST(BackgroundWork, AJobWaitingForALaterOneDoesNotBlockIt) {
    std::promise<void> laterRan;
    std::shared_future<void> later = laterRan.get_future().share();
    auto waiting = platform::RunInBackground([later] { return later.wait_for(10s) == std::future_status::ready; });
    auto releasing = platform::RunInBackground([&laterRan] { laterRan.set_value(); });
    releasing.get();
    EXPECT_TRUE(waiting.get());
}

} // namespace
