#pragma once
// The client's window, input and desktop services, independent of any
// toolkit. Two backends implement it: SDL2 (real windows, OpenGL 3.3 core
// context) and a null backend that records calls and replays scripted events
// for tests that run without a display.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Key codes are the client's own key numbering (the classic virtual-key
// numbers the game's key tables and saved hot keys are written in). See keys.h.
using KeyCode = int;

enum KeyModifier : uint16_t {
    kModShift = 1 << 0,
    kModCtrl = 1 << 1,
    kModAlt = 1 << 2,
    kModSuper = 1 << 3,
};

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

enum class EventType : uint8_t {
    CloseRequested,  // the user asked to close the window (close box, Alt+F4, SIGTERM)
    Activated,       // the window became the active (focused) one
    Deactivated,
    Minimized,
    Restored,
    Moved,           // x, y: new position
    Resized,         // width, height: new client size
    Exposed,         // needs repainting
    KeyDown,         // key, scancode, modifiers, repeat
    KeyUp,
    TextInput,       // text: committed UTF-8 text (a typed character or IME result)
    TextEditing,     // text: IME composition (UTF-8), cursor, selectionLength
    MouseMove,       // x, y: client coordinates; dx, dy: relative motion
    MouseDown,       // button, x, y, clicks (2 = double click)
    MouseUp,         // button, x, y
    MouseWheel,      // wheel: notches, positive away from the user
    MouseEnter,
    MouseLeave,
};

struct Event {
    EventType type = EventType::Exposed;
    KeyCode key = 0;
    int scancode = 0;
    uint16_t modifiers = 0;
    bool repeat = false;
    MouseButton button = MouseButton::Left;
    int clicks = 0;
    int x = 0, y = 0;
    int dx = 0, dy = 0;
    int wheel = 0;
    int width = 0, height = 0;
    int cursor = 0;
    int selectionLength = 0;
    std::string text;
};

struct WindowConfig {
    std::string title = "Quorvane";
    int width = 640;   // client area
    int height = 480;
    int x = -1;        // -1: centred
    int y = -1;
    bool fullscreen = false;
    bool resizable = false;
    bool openGL = true;  // create an OpenGL 3.3 core context
    bool vsync = true;  // wait for the display on present (presents are paced to its rate either way)
    bool visible = true;
};

struct MouseState {
    int x = 0, y = 0;
    uint32_t buttons = 0;  // bit i = MouseButton i held
};

class Window {
public:
    virtual ~Window() = default;

    // Takes one waiting event; false when the queue is empty.
    virtual bool PollEvent(Event& out) = 0;
    // Blocks up to timeoutMs for an event (0: do not wait).
    virtual bool WaitEvent(Event& out, int timeoutMs) = 0;

    virtual int Width() const = 0;         // client size in window units
    virtual int Height() const = 0;
    virtual int DrawableWidth() const = 0; // framebuffer size in pixels
    virtual int DrawableHeight() const = 0;
    virtual void Position(int& x, int& y) const = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void SetSize(int width, int height) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void Show() = 0;
    virtual void Minimize() = 0;
    virtual void Maximize() = 0;
    virtual void Raise() = 0;
    virtual bool HasFocus() const = 0;
    virtual bool IsMinimized() const = 0;

    // OpenGL: the context made current on the calling thread at creation.
    virtual bool HasGLContext() const = 0;
    virtual bool MakeGLCurrent() = 0;
    // Presents the frame, never faster than the display refreshes.
    virtual void SwapBuffers() = 0;

    // Mouse.
    virtual MouseState GetMouseState() const = 0;
    virtual void WarpMouse(int x, int y) = 0;
    virtual void ShowCursor(bool show) = 0;
    // Keeps the pointer inside the window while on (the exclusive mouse).
    virtual void SetMouseGrab(bool on) = 0;

    // Text input (IME): events arrive as TextInput / TextEditing while on.
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    virtual bool IsTextInputActive() const = 0;
    virtual void SetTextInputRect(int x, int y, int w, int h) = 0;
};

enum class MessageBoxButtons : uint8_t { Ok, OkCancel, YesNo };
enum class MessageBoxIcon : uint8_t { None, Error, Warning, Information };
enum class MessageBoxResult : uint8_t { Ok, Cancel, Yes, No, Failed };

struct DisplayInfo {
    int width = 0, height = 0;  // the desktop size of the primary display
    int refreshRate = 0;
};

// The backend: one per process, created before the main window.
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // nullptr on failure; *error then says why.
    virtual std::unique_ptr<Window> CreateWindow(const WindowConfig& config, std::string* error) = 0;

    // A modal message box; `owner` may be null. Without any display the box is
    // printed to standard error and answers Ok (or Failed for questions).
    virtual MessageBoxResult ShowMessageBox(Window* owner, const std::string& text,
                                            const std::string& caption, MessageBoxButtons buttons,
                                            MessageBoxIcon icon) = 0;

    virtual std::string GetClipboardText() = 0;  // UTF-8
    virtual bool SetClipboardText(const std::string& utf8) = 0;

    virtual DisplayInfo GetDisplayInfo() = 0;
};

// The SDL2 backend. Returns nullptr (with *error) when no video driver can be
// initialised (no display): callers report it and stop.
// Once it exists, losing the display (the X server ends, or another client
// closes our connection) ends the process at once: a message on stderr and
// exit code kExitDisplayLost, with no destructors or GL calls on the dead
// display.
std::unique_ptr<Backend> CreateSdlBackend(std::string* error);

constexpr int kExitDisplayLost = 3;

// A backend without any display. Windows it creates hold a scripted event queue
// (see NullWindow) and record what was asked of them; message boxes are
// recorded and answered from a script.
std::unique_ptr<Backend> CreateNullBackend();

// Prints a message box's text to stderr; the fallback of every backend.
void PrintMessageBox(const std::string& text, const std::string& caption);

} // namespace platform
