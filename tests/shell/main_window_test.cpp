/*
 * Drives the main window through a desktop without a screen and checks what reaches the rest of
 * the client. Tests push events into the null window and pump them; the window code then changes
 * process-wide flags, the mouse and the frame timer, or calls the wired targets, which write each
 * call to a log. Comparing that log checks the order of the calls as well as their presence.
 * Because the window, flags, mouse and timer are shared by the whole process, each test has to
 * leave them as the next one expects.
 */
#include "shell/main_window.h"

#include "platform/core/clock.h"
#include "platform/core/process.h"
#include "platform/core/termination.h"
#include "platform/window/keys.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/mouse.h"
#include "shell/recording_window_neighbours.h"
#include "shell/window_neighbours.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using platform::Event;
using platform::EventType;

// Also builds events that have no key, such as CloseRequested or Moved, with the key given as 0.
Event Key(EventType type, platform::KeyCode key, bool repeat = false, uint16_t mods = 0) {
    Event e;
    e.type = type;
    e.key = key;
    e.repeat = repeat;
    e.modifiers = mods;
    return e;
}

// The product name the client information gives.
constexpr const char* kTitle = "Quorvane Test Realm";

// Creates a default window for each test. m_window is borrowed and set once in SetUp, so after
// DestroyMainWindow it must not be used, even if the test creates another window.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetProcessBackend(&m_backend);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
        ASSERT_TRUE(CreateMainWindow(m_backend, {}, kTitle, m_targets.Wire()));
        m_window = m_backend.lastWindow;
    }
    void TearDown() override {
        // Runs while the backend is still set. The close test arrives here with its window already
        // destroyed, so DestroyMainWindow has to accept that there is none.
        DestroyMainWindow();
        platform::SetProcessBackend(nullptr);
        platform::SetUrlOpener(nullptr);
        g_mouse.Exit();
        // The activation test's clock is a local of its body and is gone by now, so the timer must
        // not keep pointing to it.
        CFrameTimer::SetClock(nullptr);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
    }
    // Queues the event and handles it at once, so flags and log can be checked on the next line.
    void Send(const Event& e) {
        m_window->PushEvent(e);
        PumpWindowMessages();
    }

    platform::NullBackend m_backend;
    RecordingTargets m_targets;
    platform::NullWindow* m_window = nullptr;
};

TEST_F(MainWindowTest, CreatedCentredWithTheClientSizeAndTitle) {
    EXPECT_EQ(g_mainWindow, m_window);
    EXPECT_EQ(platform::ProcessMainWindow(), m_window);
    EXPECT_EQ(m_window->config.title, kTitle);
    EXPECT_EQ(m_window->Width(), 640);
    EXPECT_EQ(m_window->Height(), 480);
    // No saved position: the desktop is asked to centre it.
    EXPECT_EQ(m_window->config.x, kCentredWindowAxis);
    EXPECT_EQ(m_window->config.y, kCentredWindowAxis);
    EXPECT_TRUE(m_window->config.openGL);
    EXPECT_FALSE(g_startFolder.empty());
}

// Centred means half the space left: (1024 - 640) / 2 = 192. A saved 384 is kept because 384 + 640
// is exactly 1024, while 385 ends one pixel outside and is centred instead. A negative place
// becomes 0, and so does the -20 that centring 640 on 600 would give.
TEST(MainWindow, PlacementOfASavedPosition) {
    struct Case {
        bool saved;
        int pos, screen, size, expected;
    } cases[] = {
        {false, 0, 1024, 640, 192},   // none saved: centred
        {true, 100, 1024, 640, 100},
        {true, 384, 1024, 640, 384},  // right edge exactly on the screen's
        {true, 385, 1024, 640, 192},  // beyond: centred
        {true, -5, 1024, 640, 0},
        {false, 0, 600, 640, 0},      // window larger than the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceWindowAxis(c.saved, c.pos, c.screen, c.size), c.expected)
            << c.saved << " " << c.pos << " " << c.screen;
}

// Each axis is placed on its own. With 900 saved for a width of 800, x would end at 1700 on a 1024
// screen and is centred to 112, while y keeps its 40. A window of 1280 goes to x = 0 even with
// nothing saved, but its y is still left to the desktop.
TEST(MainWindow, CreatedAtTheOptionsSizeCentredOrWhereItWasSaved) {
    struct Case {
        const char* what;
        int width, height;
        WindowPlacement placement;
        int x, y;
    } cases[] = {
        {"the defaults, centred by the desktop", 640, 480, {}, kCentredWindowAxis, kCentredWindowAxis},
        {"a larger size from the options", 1024, 768, {}, kCentredWindowAxis, kCentredWindowAxis},
        {"a saved place that fits", 800, 600, {true, true, 30, 40}, 30, 40},
        {"a saved place off the screen: centred on it", 800, 600, {true, true, 900, 40}, (1024 - 800) / 2, 40},
        {"wider than the screen: at its edge", 1280, 600, {}, 0, kCentredWindowAxis},
    };
    // The size reaches CreateMainWindow through these globals and not as arguments, so they are
    // put back afterwards for the tests that expect 640 by 480.
    const int savedWidth = g_windowWidth, savedHeight = g_windowHeight;
    for (const Case& c : cases) {
        platform::NullBackend backend;
        RecordingTargets targets;
        g_windowWidth = c.width;
        g_windowHeight = c.height;
        ASSERT_TRUE(CreateMainWindow(backend, c.placement, kTitle, targets.Wire())) << c.what;
        EXPECT_EQ(backend.lastWindow->Width(), c.width) << c.what;
        EXPECT_EQ(backend.lastWindow->Height(), c.height) << c.what;
        EXPECT_EQ(backend.lastWindow->config.x, c.x) << c.what;
        EXPECT_EQ(backend.lastWindow->config.y, c.y) << c.what;
        // Backend and targets live only for this pass of the loop, so the window must go before
        // they do.
        DestroyMainWindow();
    }
    g_windowWidth = savedWidth;
    g_windowHeight = savedHeight;
}

// The box can have no owner, since the window that would own it was never made, and g_mainWindow
// must stay null.
TEST(MainWindow, CreationFailureIsShownWithoutOwner) {
    platform::NullBackend backend;
    backend.failCreateWindow = true;
    RecordingTargets targets;
    EXPECT_FALSE(CreateMainWindow(backend, {}, kTitle, targets.Wire()));
    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    EXPECT_EQ(backend.messageBoxes[0].text, "Window Creation Failed");
    EXPECT_EQ(backend.messageBoxes[0].caption, "ERROR");
    EXPECT_FALSE(backend.messageBoxes[0].hadOwner);
    EXPECT_EQ(g_mainWindow, nullptr);
}

TEST_F(MainWindowTest, CloseSetsTheQuitFlagAndTheWindowStays) {
    std::vector<std::string> opened;
    // Replaces the real opener, so addresses are collected in order and no browser starts.
    platform::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    SetQuitHomePage("https://quorvane.example/");
    Send(Key(EventType::CloseRequested, 0));
    // TearDown does not reset this address, so it is cleared here to keep it from later tests.
    SetQuitHomePage("");
    EXPECT_EQ(g_isQuitRequested, 1);
    EXPECT_EQ(g_mainWindow, m_window);
    EXPECT_EQ(opened, std::vector<std::string>{"https://quorvane.example/"});

    // The home page of the client information is opened as the window goes
    // (not on close), and only when it is a web address.
    m_targets.homePage = "https://home.quorvane.example/";
    DestroyMainWindow();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://quorvane.example/", "https://home.quorvane.example/"}));
    ASSERT_TRUE(CreateMainWindow(m_backend, {}, kTitle, m_targets.Wire()));
    // A file address must not reach the opener, so the list stays at two entries after this second
    // destroy.
    m_targets.homePage = "file:///etc/shadow";
    DestroyMainWindow();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(g_mainWindow, nullptr);
    EXPECT_EQ(platform::ProcessMainWindow(), nullptr);
}

TEST_F(MainWindowTest, TerminationSignalIsACloseRequest) {
    platform::InstallTerminationHandler();
    // raise returns only after the handler has run, so the flag still being 0 shows that the
    // handler merely notes the signal. The next pump turns it into the same quit request as a
    // close event.
    std::raise(SIGTERM);
    EXPECT_EQ(g_isQuitRequested, 0);  // nothing happens inside the handler
    PumpWindowMessages();
    EXPECT_EQ(g_isQuitRequested, 1);
    EXPECT_EQ(g_mainWindow, m_window);
    // Gives SIGTERM its default action back, so that it can end the test program again.
    std::signal(SIGTERM, SIG_DFL);
}

// A key goes first to the movie, which keeps it, then to the windows, the chat shortcuts, the
// focus window and the language, and a stage that takes it ends the walk. So Return stops at the
// windows when takeKeys is set, and a focus answer of 3 keeps the key from the language. Log lines
// hold the key code in decimal, so 'A' shows as 65.
TEST_F(MainWindowTest, KeyDownSequence) {
    using namespace platform::keys;
    struct Case {
        const char* name;
        Event event;
        std::function<void(RecordingTargets&)> setup;
        std::vector<std::string> expected;
    } cases[] = {
        {"plain key to the focus window, then the language", Key(EventType::KeyDown, 'A'), nullptr,
         {"windows key 65 first", "focus 65 first", "language key 65 first"}},
        {"auto-repeat is not a first press", Key(EventType::KeyDown, 'A', true), nullptr,
         {"windows key 65 repeat", "focus 65 repeat", "language key 65 repeat"}},
        {"the windows take the key", Key(EventType::KeyDown, kReturn),
         [](RecordingTargets& t) { t.takeKeys = true; }, {"windows key 13 first"}},
        {"text input off clears the chat line", Key(EventType::KeyDown, 'B'),
         [](RecordingTargets& t) { t.textInput = false; }, {"windows key 66 first", "clear chat"}},
        {"chat shortcut", Key(EventType::KeyDown, '1'),
         [](RecordingTargets& t) { t.chatFocused = t.shortcut = true; },
         {"windows key 49 first", "shortcut 49 first"}},
        {"chat shortcut not taken", Key(EventType::KeyDown, '2'),
         [](RecordingTargets& t) { t.chatFocused = true; },
         {"windows key 50 first", "shortcut 50 first", "focus 50 first", "language key 50 first"}},
        {"service type 15 has no chat shortcuts", Key(EventType::KeyDown, '1'),
         [](RecordingTargets& t) { t.chatFocused = t.shortcut = true, t.serviceType = 15; },
         {"windows key 49 first", "focus 49 first", "language key 49 first"}},
        {"focus window answers 3", Key(EventType::KeyDown, 'C'),
         [](RecordingTargets& t) { t.focusAnswer = 3; }, {"windows key 67 first", "focus 67 first"}},
        {"letter-key shortcuts clear the chat", Key(EventType::KeyDown, 'D'),
         [](RecordingTargets& t) { t.letterShortcut = true; },
         {"windows key 68 first", "focus 68 first", "language key 68 first", "clear chat"}},
        {"paused letter-key shortcuts keep it", Key(EventType::KeyDown, 'D'),
         [](RecordingTargets& t) { t.letterShortcut = t.shortcutPaused = true; },
         {"windows key 68 first", "focus 68 first", "language key 68 first"}},
        {"the movie takes every key", Key(EventType::KeyDown, kEscape),
         [](RecordingTargets& t) { t.movie = true; }, {"movie 27 first"}},
        {"Alt combinations are system keys", Key(EventType::KeyDown, 'X', false, platform::kModAlt), nullptr,
         {"windows key 88 first"}},
        {"print screen on release", Key(EventType::KeyUp, kSnapshot), nullptr, {"windows key 44 first"}},
        {"print screen's press does nothing", Key(EventType::KeyDown, kSnapshot), nullptr, {}},
        {"other releases are ignored", Key(EventType::KeyUp, 'A'), nullptr, {}},
    };
    for (auto& c : cases) {
        // The targets are assigned in place, because the window was wired to this very object in
        // SetUp. Every case thus starts with default answers and an empty log.
        m_targets = RecordingTargets{};
        if (c.setup) c.setup(m_targets);
        Send(c.event);
        // The whole log is compared, so an extra call or a changed order fails just as a missing
        // call does.
        EXPECT_EQ(m_targets.log, c.expected) << c.name;
    }
}

// Text is passed on even when text input is off; the target is told the state and the log shows
// it. Each string is a single Hangul syllable of three UTF-8 bytes, which must arrive unbroken.
TEST_F(MainWindowTest, TextAndComposition) {
    Event edit;
    edit.type = EventType::TextEditing;
    edit.text = "\xea\xb0\x80";
    edit.cursor = 1;
    Event text;
    text.type = EventType::TextInput;
    text.text = "\xea\xb0\x81";
    Send(edit);
    Send(text);
    m_targets.textInput = false;
    Send(text);
    EXPECT_EQ(m_targets.log, (std::vector<std::string>{"compose \xea\xb0\x80 input on",
                                                       "text \xea\xb0\x81 input on",
                                                       "text \xea\xb0\x81 input off"}));
}

// Backspace goes the way of every key down, and then also to the text path,
// which types its character while text input is on.
TEST_F(MainWindowTest, BackspaceAlsoReachesTheTextPath) {
    Send(Key(EventType::KeyDown, platform::keys::kBack));
    ASSERT_FALSE(m_targets.log.empty());
    EXPECT_EQ(m_targets.log.back(), "text  input on");
    EXPECT_NE(std::find(m_targets.log.begin(), m_targets.log.end(), "language key 8 first"), m_targets.log.end());
    m_targets.log.clear();
    Send(Key(EventType::KeyDown, 'A'));
    // A result of 0 would mean that the line starts with "text". An ordinary letter key must not
    // take the text path on its key down, or the letter would be typed twice once its own text
    // event came.
    for (const std::string& line : m_targets.log) EXPECT_NE(line.rfind("text", 0), 0u) << line;
}

// Shift-clicks and Alt hot keys read the modifiers held at the latest key or
// button event; losing the focus lets them all go.
TEST_F(MainWindowTest, HeldModifiersFollowKeysAndButtons) {
    using platform::kModAlt;
    using platform::kModShift;
    // Each event replaces the held set and does not add to it: Shift, then Shift and Alt from the
    // click, then Alt alone once Shift is released.
    Send(Key(EventType::KeyDown, platform::keys::kShift, false, kModShift));
    EXPECT_EQ(m_targets.heldModifiers, kModShift);
    Event click = Key(EventType::MouseDown, 0, false, kModShift | kModAlt);
    Send(click);
    EXPECT_EQ(m_targets.heldModifiers, kModShift | kModAlt);
    Send(Key(EventType::KeyUp, platform::keys::kShift, false, kModAlt));
    EXPECT_EQ(m_targets.heldModifiers, kModAlt);
    Send(Key(EventType::Deactivated, 0));
    EXPECT_EQ(m_targets.heldModifiers, 0);
}

// Three seconds pass before the focus changes. At 60 per second a tick is 16 ms, so without the
// reset on activation the timer would hand out 187 ticks at once.
TEST_F(MainWindowTest, ActivationRestoresAndResetsTheTimer) {
    platform::ManualClock clock(5000);
    CFrameTimer::SetClock(&clock);
    CFrameTimer::SetRate(60);
    g_mouse.Init(m_window, true);
    clock.Advance(3000);

    // Losing the focus must release the mouse and the grab, or the pointer would stay held while
    // another program is in use.
    Send(Key(EventType::Deactivated, 0));
    EXPECT_EQ(g_isAppActive, 0);
    EXPECT_FALSE(g_mouse.IsAcquired());
    EXPECT_FALSE(m_window->grabbed);
    Send(Key(EventType::Moved, 0));
    EXPECT_EQ(m_targets.log, std::vector<std::string>{"present"});  // inactive and windowed

    Send(Key(EventType::Activated, 0));
    EXPECT_EQ(g_isAppActive, 1);
    EXPECT_EQ(g_isRestoreNeeded, 1);
    EXPECT_TRUE(g_mouse.IsAcquired());
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 0u);  // no burst for the time away

    // Full screen: losing the focus minimises.
    m_targets.fullScreen = true;
    Send(Key(EventType::Deactivated, 0));
    EXPECT_TRUE(m_window->minimized);
}

TEST_F(MainWindowTest, MousePositionFromTheCursorInTheSharedMode) {
    Event move;
    move.type = EventType::MouseMove;
    move.x = 33;
    move.y = 44;
    Send(move);
    EXPECT_EQ(g_mouse.GetXPos(), 33);
    EXPECT_EQ(g_mouse.GetYPos(), 44);
    Send(Key(EventType::MouseEnter, 0));
    EXPECT_FALSE(m_window->cursorVisible);
    Send(Key(EventType::MouseLeave, 0));
    EXPECT_TRUE(m_window->cursorVisible);
    // Leaving the window parks the position at -100, outside the client area, so nothing stays
    // under the pointer.
    EXPECT_EQ(g_mouse.GetXPos(), -100);

    // Both conditions are set, so the move event must be ignored. Had it been used, x would be 33
    // again instead of the parked -100.
    g_isAppActive = 1;
    m_targets.exclusive = true;  // active and exclusive: the device takes the place at its read
    Send(move);
    EXPECT_EQ(g_mouse.GetXPos(), -100);
}

} // namespace
