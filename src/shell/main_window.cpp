/*
 * Owns the client's one window and carries its events to the rest of the client. CreateMainWindow
 * stores the neighbours and the window together; PumpWindowMessages then polls events and hands
 * each to WndProc, which passes it to the interface windows, the text input, the movie, the mouse
 * or the display. DestroyMainWindow pumps a last time and undoes the set-up. The state is
 * process-wide and unlocked, and without a window the pump does nothing.
 */
#include "shell/main_window.h"

#include "platform/core/fs.h"
#include "platform/core/process.h"
#include "platform/core/system_tuning.h"
#include "platform/core/termination.h"
#include "platform/window/keys.h"
#include "platform/window/process_backend.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/registry_settings.h"
#include "shell/mouse.h"
#include "shell/window_neighbours.h"

#include <optional>

namespace {

// Owned: made by CreateMainWindow, deleted by DestroyMainWindow only.
platform::Window* g_window = nullptr;
// What the procedure talks to while the window exists.
std::optional<WindowNeighbours> g_neighbours;
uint64_t g_pumpCount = 0;
void (*g_pumpObserver)(uint64_t) = nullptr;

KeyInput ToKeyInput(const platform::Event& e) {
    KeyInput k;
    k.key = e.key;
    k.scancode = e.scancode;
    k.modifiers = e.modifiers;
    k.firstPress = !e.repeat;
    return k;
}

// Alt with a key, and F10, are the desktop's system keys.
bool IsSystemKey(const platform::Event& e) {
    return (e.modifiers & platform::kModAlt) != 0 || e.key == platform::keys::kF1 + 9;
}

// Offers the key to one receiver after another and stops at the first that takes it: the movie
// while one plays, then the windows' general keys, the shortcuts, and last the window with the
// focus.
void OnKeyDown(const WindowNeighbours& n, const platform::Event& e) {
    // The print key acts when it comes up (see KeyUp); the desktops that
    // also report its press would otherwise save two pictures per press.
    if (e.key == platform::keys::kSnapshot) return;
    KeyInput key = ToKeyInput(e);
    // Tested before the movie, so system keys reach the windows even while one plays, and they
    // never go on to text input.
    if (IsSystemKey(e)) {
        n.windows.HandleKeyInput(key);
        return;
    }
    if (n.movie.IsMoviePlaying()) {
        n.movie.MovieKey(key);
        return;
    }
    if (n.windows.HandleKeyInput(key)) return;
    if (!n.windows.IsTextInputOn()) {
        n.windows.ClearChatInput();
        return;
    }
    if (n.windows.IsChatEditFocused() && n.options.ServiceType() != 15 && n.windows.HandleShortcutKey(key)) return;
    // The answer 3 from the focus window keeps the key from the language input; any other answer
    // lets it through.
    if (n.windows.SendKeyToFocusWindow(key) != 3) n.language.OnKeyDown(key);
    if (n.options.IsLetterKeyShortcutOn() && !n.options.IsShortcutPaused()) n.windows.ClearChatInput();
}

void OnActivation(const WindowNeighbours& n, bool active) {
    // Activation first sets the active flag, then decides what the device needs.
    SetAppActive(active);
    // Restarts the tick count, so the time spent inactive is not made up as a burst of simulation
    // ticks on the first frame.
    if (active) CFrameTimer::Reset();
    if (n.display.IsFullScreen()) {
        // SetAppActive above has just set this flag, so it equals the argument here.
        if (g_isAppActive) {
            g_isRestoreNeeded = 1;
            if (g_window) g_window->Maximize();
        } else if (g_window) {
            g_window->Minimize();
        }
    } else if (g_isAppActive) {
        g_isRestoreNeeded = 1;
    }
}

} // namespace

// Example with a 1920 screen and a 640 window: the centre is 640 and the last position that fits
// is 1280. A saved 1500 falls back to 640, a saved -50 becomes 0. A window larger than the screen
// has a negative centre and so also starts at 0 when nothing is saved.
int PlaceWindowAxis(bool hasSaved, int saved, int screenSize, int windowSize) {
    int centred = (screenSize - windowSize) / 2;
    int pos = hasSaved ? saved : centred;
    if (pos > screenSize - windowSize) pos = centred;
    if (pos < 0) pos = 0;
    return pos;
}

int StartWindowAxis(bool hasSaved, int saved, int screenSize, int windowSize) {
    // With no saved position, the centring is left to the window's creator if the window fits or
    // the screen size is unknown. Only a window too large for a known screen is placed by number.
    if (!hasSaved && (screenSize <= 0 || windowSize <= screenSize)) return kCentredWindowAxis;
    return PlaceWindowAxis(hasSaved, saved, screenSize, windowSize);
}

bool CreateMainWindow(platform::Backend& backend, const WindowPlacement& placement, const std::string& title,
                      const WindowNeighbours& neighbours) {
    platform::DisplayInfo display = backend.GetDisplayInfo();
    platform::WindowConfig config;
    config.title = title;
    config.width = g_windowWidth;
    config.height = g_windowHeight;
    config.x = StartWindowAxis(placement.hasSavedX, placement.savedX, display.width, g_windowWidth);
    config.y = StartWindowAxis(placement.hasSavedY, placement.savedY, display.height, g_windowHeight);
    config.resizable = false;
    config.openGL = true;
    config.vsync = g_vsync != 0;
    std::string error;
    std::unique_ptr<platform::Window> window = backend.CreateWindow(config, &error);
    if (!window) {
        backend.ShowMessageBox(nullptr, "Window Creation Failed", "ERROR", platform::MessageBoxButtons::Ok,
                               platform::MessageBoxIcon::Error);
        return false;
    }
    // Set together with g_window, and before the window is shown: WndProc drops events without the
    // neighbours, and DestroyMainWindow uses them unchecked once a window exists.
    g_neighbours.emplace(neighbours);
    g_window = window.release();
    g_mainWindow = g_window;
    platform::SetProcessMainWindow(g_window);
    g_window->Show();
    g_startFolder = platform::CurrentDirectory();
    return true;
}

void DestroyMainWindow() {
    if (!g_window) return;
    // Handles the events still waiting while the window and the neighbours exist. This call counts
    // as a pump too.
    PumpWindowMessages();
    platform::UninitComponentModel();
    // Must be asked before the neighbours are reset below; the string is a copy of its own.
    std::string home = g_neighbours->windows.HomePageAddress();
    if (!home.empty()) platform::OpenUrl(home);  // refused unless http or https
    // The shared pointers are cleared before the delete, so no reader finds a window that is
    // already gone.
    platform::SetProcessMainWindow(nullptr);
    g_mainWindow = nullptr;
    delete g_window;
    g_window = nullptr;
    g_neighbours.reset();
}

// An inactive client drops to idle priority and gives the mouse up; activation reverses both.
void SetAppActive(bool active) {
    g_isAppActive = active ? 1 : 0;
    platform::SetProcessPriority(active ? platform::ProcessPriority::Normal : platform::ProcessPriority::Idle);
    AcquireMouse(active);
}

void WndProc(const platform::Event& e) {
    using platform::EventType;
    if (!g_neighbours) return;  // no window: no events of it
    const WindowNeighbours& n = *g_neighbours;
    switch (e.type) {
    case EventType::TextEditing:
    case EventType::TextInput: n.language.OnTextEvent(e, n.windows.IsTextInputOn()); break;
    case EventType::CloseRequested:
        // Only asks for the end: the window stays until DestroyMainWindow is called.
        g_isQuitRequested = 1;
        OpenQuitHomePage();
        break;
    case EventType::Activated:
        if (n.movie.IsMoviePlaying()) n.movie.PauseMovie(false);
        OnActivation(n, true);
        break;
    case EventType::Deactivated:
        // The keys let go while another window had the focus never come up here.
        n.windows.SetHeldModifiers(0);
        if (n.movie.IsMoviePlaying()) n.movie.PauseMovie(true);
        OnActivation(n, false);
        break;
    case EventType::Moved:
        // An inactive client in a window shows its last frame again after a move.
        if (!g_isAppActive && !n.display.IsFullScreen()) n.display.PresentLastFrame();
        break;
    case EventType::KeyDown:
        n.windows.SetHeldModifiers(e.modifiers);
        OnKeyDown(n, e);
        // Backspace also types its character into the input line.
        if (e.key == platform::keys::kBack && !n.movie.IsMoviePlaying())
            n.language.OnTextEvent(e, n.windows.IsTextInputOn());
        break;
    case EventType::KeyUp:
        n.windows.SetHeldModifiers(e.modifiers);
        if (e.key == platform::keys::kSnapshot) {
            KeyInput key = ToKeyInput(e);
            // The print key acts on release, so it is marked as a first press whatever the event's
            // repeat flag says.
            key.firstPress = true;
            n.windows.HandleKeyInput(key);
        }
        break;
    case EventType::MouseMove:
        g_mouse.OnEvent(e);
        // In exclusive mode the pointer position is not taken from the event, except while a
        // windowed client is inactive.
        if (!n.options.IsMouseExclusive() || (!g_isAppActive && !n.display.IsFullScreen()))
            g_mouse.SetPosition(e.x, e.y);
        break;
    case EventType::MouseDown:
    case EventType::MouseUp:
        n.windows.SetHeldModifiers(e.modifiers);
        g_mouse.OnEvent(e);
        break;
    case EventType::MouseWheel: g_mouse.OnEvent(e); break;
    case EventType::MouseEnter:
        // The client draws its own cursor over the client area.
        if (!n.display.IsFullScreen() && g_window) g_window->ShowCursor(false);
        break;
    case EventType::MouseLeave:
        if (!n.display.IsFullScreen()) {
            if (g_window && !n.options.IsMouseExclusive()) g_window->ShowCursor(true);
            // Moves the client's pointer outside the client area, where no coordinate is negative.
            if (!n.options.IsMouseExclusive()) g_mouse.SetPosition(-100, -100);
        }
        break;
    default: break;
    }
}

uint64_t PumpCount() { return g_pumpCount; }
void SetPumpObserver(void (*observer)(uint64_t count)) { g_pumpObserver = observer; }

void PumpWindowMessages() {
    if (!g_window) return;
    // Counted and reported before any event is handled, even when none is waiting.
    ++g_pumpCount;
    if (g_pumpObserver) g_pumpObserver(g_pumpCount);
    platform::Event e;
    // A termination signal is a close request like the window's close box.
    if (platform::TakeTerminationRequest()) {
        e.type = platform::EventType::CloseRequested;
        WndProc(e);
    }
    while (g_window && g_window->PollEvent(e)) WndProc(e);
}
