#include "shell/mouse.h"

#include "platform/core/clock.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

namespace {

using platform::Event;
using platform::EventType;
using platform::MouseButton;

Event Button(bool down, MouseButton b = MouseButton::Left) {
    Event e;
    e.type = down ? EventType::MouseDown : EventType::MouseUp;
    e.button = b;
    return e;
}

Event Move(int dx, int dy) {
    Event e;
    e.type = EventType::MouseMove;
    e.dx = dx;
    e.dy = dy;
    return e;
}

class MouseTest : public ::testing::Test {
protected:
    void Start(bool exclusive) {
        m_mouse.SetClock(&m_clock);
        m_mouse.SetScreenSize(1024, 768);
        m_mouse.Init(&m_window, exclusive);
        g_isAppActive = 1;
    }
    void TearDown() override {
        m_mouse.Exit();
        g_isAppActive = 0;
    }
    // One frame: the events that came in, then the per-frame read.
    void Frame(std::initializer_list<Event> events, uint32_t advance = 0) {
        m_clock.Advance(advance);
        for (const Event& e : events) m_mouse.OnEvent(e);
        m_mouse.ReadState();
    }
    // A press and a release as two frames; returns the press's state.
    int Click(uint32_t advance) {
        Frame({Button(true)}, advance);
        int state = m_mouse.GetLBtn();
        Frame({Button(false)}, 10);
        return state;
    }

    platform::ManualClock m_clock{100};  // early in the clock: no false double click
    platform::NullWindow m_window{platform::WindowConfig{}};
    CMouse m_mouse;
};

TEST_F(MouseTest, ButtonStatesAcrossFrames) {
    Start(false);
    Frame({Button(true), Button(true, MouseButton::Right)});
    EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kPressed);
    EXPECT_EQ(m_mouse.GetRBtn(), CMouse::kPressed);
    Frame({Button(false, MouseButton::Right)});
    EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kHeld);
    EXPECT_EQ(m_mouse.GetRBtn(), CMouse::kReleased);
    Frame({Button(false)});
    EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kReleased);
    EXPECT_EQ(m_mouse.GetRBtn(), CMouse::kIdle);
    Frame({});
    EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kIdle);
}

TEST_F(MouseTest, DoubleClicksWithinTheInterval) {
    Start(false);
    // Press-to-press gaps: the release frame is 10 ms after each press.
    EXPECT_EQ(Click(0), CMouse::kPressed);
    EXPECT_EQ(Click(489), CMouse::kDoubleClicked);  // 499 ms after the first press
    EXPECT_EQ(Click(100), CMouse::kPressed);        // a third quick press starts anew
    EXPECT_EQ(Click(490), CMouse::kPressed);        // 500 ms: too late
    EXPECT_EQ(Click(100), CMouse::kDoubleClicked);

    // A one-pixel move between the presses cancels the double click.
    EXPECT_EQ(Click(1000), CMouse::kPressed);
    Frame({Move(1, 0)}, 10);
    EXPECT_EQ(Click(10), CMouse::kPressed);
}

TEST_F(MouseTest, WheelAndSharedModePosition) {
    Start(false);
    Event wheel;
    wheel.type = EventType::MouseWheel;
    wheel.wheel = -2;
    m_mouse.SetPosition(10, 20);
    Frame({wheel, Move(50, 50)});
    EXPECT_EQ(m_mouse.GetWheel(), -2 * CMouse::kWheelDelta);
    EXPECT_EQ(m_mouse.GetDeltaX(), 50);
    // Shared mode: the position is the window procedure's, not integrated.
    EXPECT_EQ(m_mouse.GetXPos(), 10);
    EXPECT_EQ(m_mouse.GetYPos(), 20);
    Frame({});
    EXPECT_EQ(m_mouse.GetWheel(), 0);
    EXPECT_EQ(m_mouse.GetDeltaX(), 0);
    EXPECT_FALSE(m_window.grabbed);
}

// The exclusive mouse keeps the pointer in the window and follows where it
// is, whatever reports it: relative motion, or only an absolute place (a
// tablet, a remote desktop, a synthetic move). Places beyond the screen
// clamp to its edge.
TEST_F(MouseTest, ExclusiveModeFollowsThePointerAndClampsToTheScreen) {
    Start(true);
    EXPECT_TRUE(m_window.grabbed);
    EXPECT_EQ(m_mouse.GetXPos(), 320);
    struct Step {
        int x, y, dx, dy;
        int wantX, wantY;
    } steps[] = {
        {330, 210, 10, -30, 330, 210},    // a mouse: motion and place agree
        {700, 500, 0, 0, 700, 500},       // an absolute jump with no motion
        {5000, -30, 4300, -530, 1023, 0}, // beyond the screen
        {-3000, 9000, 0, 0, 0, 767},
    };
    for (const Step& s : steps) {
        Event e = Move(s.dx, s.dy);
        e.x = s.x;
        e.y = s.y;
        Frame({e});
        EXPECT_EQ(m_mouse.GetXPos(), s.wantX) << s.x << "," << s.y;
        EXPECT_EQ(m_mouse.GetYPos(), s.wantY) << s.x << "," << s.y;
        EXPECT_EQ(m_mouse.GetDeltaX(), s.dx);
    }
    Frame({});  // no motion: the place stays
    EXPECT_EQ(m_mouse.GetXPos(), 0);
    m_mouse.Reset();
    EXPECT_EQ(m_mouse.GetXPos(), 512);
    EXPECT_EQ(m_mouse.GetYPos(), 384);
}

// The click that brings the window to the front takes the device and is
// read as a click, in the exclusive mode too.
TEST_F(MouseTest, TheClickThatGivesTheFocusCounts) {
    Start(true);
    g_isAppActive = 0;
    m_window.focused = false;
    m_mouse.Acquire(false);
    ASSERT_FALSE(m_mouse.IsAcquired());
    // The window comes to the front; the click's press and release arrive
    // before the next read, the press already over by the time it is read.
    g_isAppActive = 1;
    m_window.focused = true;
    m_window.mouse.buttons = 0;
    Frame({Button(true), Button(false)});
    EXPECT_TRUE(m_mouse.IsAcquired());
    EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kPressed);
    Frame({}, 10);
    EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kReleased);
}

TEST_F(MouseTest, InactiveFailedReadKeepsButtonsAndDoesNotReacquire) {
    Start(true);
    Frame({Button(true)});
    Frame({});
    ASSERT_EQ(m_mouse.GetLBtn(), CMouse::kHeld);

    g_isAppActive = 0;
    m_window.focused = false;
    EXPECT_EQ(AcquireMouse(false), 1);  // g_mouse has no device here
    m_mouse.Acquire(false);
    EXPECT_FALSE(m_window.grabbed);
    Frame({Move(10, 10), Button(false)});  // not ours: nothing reaches the device
    EXPECT_FALSE(m_mouse.IsAcquired());
    EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kHeld);
    EXPECT_EQ(m_mouse.GetDeltaX(), 0);

    // Active again: the read re-acquires and takes the buttons as they are.
    g_isAppActive = 1;
    m_window.focused = true;
    m_window.mouse.buttons = 0;
    Frame({});
    EXPECT_TRUE(m_mouse.IsAcquired());
    EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kReleased);
}

// A click quicker than a frame (a tap, or a synthetic click) comes as a
// press and its release between two reads: it is still read as a press in
// that frame and a release in the next, in both modes and for both buttons.
TEST_F(MouseTest, AClickWithinOneFrameIsNotLost) {
    for (bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "shared");
        Start(exclusive);
        Frame({Button(true), Button(false), Button(true, MouseButton::Right), Button(false, MouseButton::Right)});
        EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kPressed);
        EXPECT_EQ(m_mouse.GetRBtn(), CMouse::kPressed);
        Frame({}, 10);
        EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kReleased);
        EXPECT_EQ(m_mouse.GetRBtn(), CMouse::kReleased);
        Frame({}, 10);
        EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kIdle);
        // Two quick clicks with a frame between them make a double click.
        Frame({Button(true), Button(false)}, 1000);
        Frame({}, 10);
        Frame({Button(true), Button(false)}, 100);
        EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kDoubleClicked);
        Frame({}, 10);
        EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kReleased);
        m_mouse.Exit();
    }
}

TEST(Mouse, InitWithoutAWindowShowsTheFailure) {
    platform::NullBackend backend;
    platform::SetProcessBackend(&backend);
    CMouse mouse;
    mouse.Init(nullptr, true);
    platform::SetProcessBackend(nullptr);
    EXPECT_FALSE(mouse.HasDevice());
    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    EXPECT_EQ(backend.messageBoxes[0].text, "DirectInput not available");
}

} // namespace
