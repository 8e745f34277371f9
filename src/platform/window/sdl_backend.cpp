// SDL2 implementation of the window, input and desktop services.
#include "platform/window/gl_driver_pin.h"
#include "platform/window/gl_driver_warmup.h"
#include "platform/window/present_pacer.h"
#include "platform/window/sdl_events.h"
#include "platform/window/x11_display_loss.h"
#include "platform/window/window.h"
#include "platform/window/drawn_message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace platform {

namespace {

// Owns the SDL window and its optional GL context. PollEvent and WaitEvent both pass raw SDL
// events through Take, which first lets the pacer follow a change of display and then translates
// the event. SwapBuffers asks the same pacer for permission before each swap. Most other methods
// hand straight on to SDL.
class SdlWindow final : public Window {
public:
    // An unknown refresh rate arrives as 0, which the pacer turns into its default of 60 Hz.
    SdlWindow(SDL_Window* w, SDL_GLContext gl) : m_window(w), m_gl(gl), m_pacer(SystemPaceClock(), RefreshRate(w)) {
        m_id = SDL_GetWindowID(w);
    }
    ~SdlWindow() override {
        // The context goes first, while the window it was made for still exists.
        if (m_gl) SDL_GL_DeleteContext(m_gl);
        SDL_DestroyWindow(m_window);
    }

    bool PollEvent(Event& out) override {
        SDL_Event e;
        // Skips events the client has no use for, so false means the queue is empty and not merely
        // that the next event was unknown.
        while (SDL_PollEvent(&e)) {
            if (Take(e, out)) return true;
        }
        return false;
    }

    bool WaitEvent(Event& out, int timeoutMs) override {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, timeoutMs)) return false;
        // If the event that ended the wait is of no use to the client, the rest of the queue is
        // searched without waiting again. The method can therefore return false before timeoutMs
        // has passed, and callers must not use it as an exact timer.
        if (Take(e, out)) return true;
        return PollEvent(out);
    }

    int Width() const override { int w, h; SDL_GetWindowSize(m_window, &w, &h); return w; }
    int Height() const override { int w, h; SDL_GetWindowSize(m_window, &w, &h); return h; }
    int DrawableWidth() const override { int w, h; SDL_GL_GetDrawableSize(m_window, &w, &h); return w; }
    int DrawableHeight() const override { int w, h; SDL_GL_GetDrawableSize(m_window, &w, &h); return h; }
    void Position(int& x, int& y) const override { SDL_GetWindowPosition(m_window, &x, &y); }
    void SetPosition(int x, int y) override { SDL_SetWindowPosition(m_window, x, y); }
    void SetSize(int w, int h) override { SDL_SetWindowSize(m_window, w, h); }
    void SetTitle(const std::string& t) override { SDL_SetWindowTitle(m_window, t.c_str()); }
    bool SetFullscreen(bool f) override {
        // SDL_WINDOW_FULLSCREEN asks for true fullscreen, which may change the display mode,
        // rather than a borderless window of desktop size.
        return SDL_SetWindowFullscreen(m_window, f ? SDL_WINDOW_FULLSCREEN : 0) == 0;
    }
    bool IsFullscreen() const override {
        return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    void Show() override { SDL_ShowWindow(m_window); }
    void Minimize() override { SDL_MinimizeWindow(m_window); }
    void Maximize() override { SDL_MaximizeWindow(m_window); }
    void Raise() override { SDL_RaiseWindow(m_window); }
    bool HasFocus() const override {
        return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }
    bool IsMinimized() const override {
        return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
    }
    bool HasGLContext() const override { return m_gl != nullptr; }
    bool MakeGLCurrent() override { return m_gl && SDL_GL_MakeCurrent(m_window, m_gl) == 0; }
    void SwapBuffers() override {
        // Without a context there is nothing to present, and the call returns without pacing. A
        // loop over such a window needs its own way to wait.
        if (!m_gl) return;
        // Must come right before the swap, as the pacer takes its return as the start of the
        // present.
        m_pacer.WaitForNextPresent();
        SDL_GL_SwapWindow(m_window);
    }
    MouseState GetMouseState() const override {
        MouseState s;
        Uint32 b = SDL_GetMouseState(&s.x, &s.y);
        // SDL orders its button bits left, middle, right, while MouseButton runs left, right,
        // middle, so the mask cannot be copied as it is. Left and right held together are 1 | 4 =
        // 5 in SDL and become 1 | 2 = 3 here.
        if (b & SDL_BUTTON_LMASK) s.buttons |= 1u << 0;
        if (b & SDL_BUTTON_RMASK) s.buttons |= 1u << 1;
        if (b & SDL_BUTTON_MMASK) s.buttons |= 1u << 2;
        return s;
    }
    void WarpMouse(int x, int y) override { SDL_WarpMouseInWindow(m_window, x, y); }
    void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
    void SetMouseGrab(bool on) override { SDL_SetWindowGrab(m_window, on ? SDL_TRUE : SDL_FALSE); }
    void StartTextInput() override { SDL_StartTextInput(); }
    void StopTextInput() override { SDL_StopTextInput(); }
    bool IsTextInputActive() const override { return SDL_IsTextInputActive() == SDL_TRUE; }
    void SetTextInputRect(int x, int y, int w, int h) override {
        SDL_Rect r{x, y, w, h};
        SDL_SetTextInputRect(&r);
    }

    // Lets the backend make this window the parent of a message box.
    SDL_Window* Handle() const { return m_window; }

private:
    // The refresh rate of the display the window is on; 0 when unknown.
    static int RefreshRate(SDL_Window* w) {
        SDL_DisplayMode mode{};
        return SDL_GetWindowDisplayMode(w, &mode) == 0 ? mode.refresh_rate : 0;
    }

    // Each event read by the window comes through here, so a move to another display is noticed by
    // polling and waiting alike. Going from 60 Hz to 144 Hz shortens the pacer's interval from
    // 16667 to 6945 us. The display change itself has no client event, so the translation then
    // returns false for it.
    bool Take(const SDL_Event& e, Event& out) {
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == m_id &&
            e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
            m_pacer.SetRefreshRate(RefreshRate(m_window));
        return TranslateSdlEvent(e, m_id, out);
    }

    SDL_Window* m_window;
    SDL_GLContext m_gl;
    PresentPacer m_pacer;
    // SDL's number for this window; the translation uses it to drop window events that belong to
    // other windows.
    Uint32 m_id = 0;
};

// Made only after CreateSdlBackend has started SDL's video and event subsystems, which the
// destructor shuts down again. Windows must be destroyed before the backend, since their
// destructors still call SDL's video functions.
class SdlBackend final : public Backend {
public:
    ~SdlBackend() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    const char* Name() const override { return "sdl"; }

    std::unique_ptr<Window> CreateWindow(const WindowConfig& c, std::string* error) override {
        Uint32 flags = 0;
        if (c.openGL) {
            // Blocks until a started warm-up is done. A window without OpenGL does not touch the
            // driver here and skips the wait.
            FinishGLDriverWarmUp();
            flags |= SDL_WINDOW_OPENGL;
            // The attributes have to be set before SDL_CreateWindow, because the window's pixel
            // format is chosen from them; the context made later uses the version and profile.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        }
        if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
        if (c.resizable) flags |= SDL_WINDOW_RESIZABLE;
        flags |= c.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
        // Each axis is decided on its own: x = -1 with y = 40 centres the window across and puts
        // it 40 units down.
        int x = c.x < 0 ? SDL_WINDOWPOS_CENTERED : c.x;
        int y = c.y < 0 ? SDL_WINDOWPOS_CENTERED : c.y;
        SDL_Window* w = SDL_CreateWindow(c.title.c_str(), x, y, c.width, c.height, flags);
        if (!w) {
            if (error) *error = SDL_GetError();
            return nullptr;
        }
        SDL_GLContext gl = nullptr;
        if (c.openGL) {
            gl = SDL_GL_CreateContext(w);
            if (!gl) {
                // The error text is copied before the window is destroyed, as later SDL calls may
                // replace it.
                if (error) *error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
                SDL_DestroyWindow(w);
                return nullptr;
            }
            // Adaptive vsync where the driver has it (a late frame is shown
            // at once rather than a whole refresh later), else plain vsync.
            if (!c.vsync || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(c.vsync ? 1 : 0);
            KeepGLDriversLoaded();
        }
        // Typed text is always delivered, as the desktop's character messages
        // are: the window manager decides per key whether a character goes on
        // to a text field. (With text input stopped SDL drops every typed
        // character, so the log-in fields and the chat line stayed empty.)
        SDL_StartTextInput();
        // From here the SdlWindow owns both handles; the failing paths above had to release the
        // window themselves.
        return std::make_unique<SdlWindow>(w, gl);
    }

    // Tries SDL's own box first, then the drawn one, and last settles for the text on stderr. Each
    // button's id is the number of its MessageBoxResult, so the id SDL reports can be cast
    // straight back; the ids and the enum must stay in step.
    MessageBoxResult ShowMessageBox(Window* owner, const std::string& text, const std::string& caption,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) override {
        // Two entries are enough for the largest button set. Only the first `count` are filled in
        // and passed to SDL, so a third button would need a larger array.
        SDL_MessageBoxButtonData data[2];
        int count = 0;
        switch (buttons) {
        case MessageBoxButtons::Ok:
            // The single button answers both Return and Escape; the two-button sets give Return to
            // the first and Escape to the second.
            data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                             static_cast<int>(MessageBoxResult::Ok), "OK"};
            break;
        case MessageBoxButtons::OkCancel:
            data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxResult::Ok), "OK"};
            data[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxResult::Cancel),
                             "Cancel"};
            break;
        case MessageBoxButtons::YesNo:
            data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxResult::Yes), "Yes"};
            data[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxResult::No), "No"};
            break;
        }
        // MessageBoxIcon::None has no SDL counterpart and is shown as information.
        Uint32 flags = icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                       : icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                         : SDL_MESSAGEBOX_INFORMATION;
        SDL_Window* parent = nullptr;
        // The cast gives null for a missing owner and for a window of another backend; the box
        // then simply has no parent.
        if (auto* sw = dynamic_cast<SdlWindow*>(owner)) parent = sw->Handle();
        SDL_MessageBoxData box{flags, parent, caption.c_str(), text.c_str(), count, data, nullptr};
        int hit = -1;
        if (SDL_ShowMessageBox(&box, &hit) != 0) {
            // The desktop shows no box of its own (SDL's needs X core fonts
            // or a helper program): the client draws one. The text goes to
            // stderr too, where no box could be drawn at all.
            PrintMessageBox(text, caption);
            const MessageBoxResult drawn = ShowDrawnMessageBox(text, caption, buttons);
            // Failed means the drawn box gave no answer either. A plain box then counts as
            // acknowledged, while a question stays Failed so that the caller does not take it for
            // a choice.
            if (drawn != MessageBoxResult::Failed) return drawn;
            return buttons == MessageBoxButtons::Ok ? MessageBoxResult::Ok : MessageBoxResult::Failed;
        }
        // A negative id means the box was closed without a button. That counts as the cautious
        // answer: No for YesNo, otherwise Cancel, even for a box with only an OK button.
        if (hit < 0) return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::No : MessageBoxResult::Cancel;
        return static_cast<MessageBoxResult>(hit);
    }

    std::string GetClipboardText() override {
        char* t = SDL_GetClipboardText();
        // The text is copied before SDL's buffer is freed, and null becomes an empty string
        // because std::string cannot be built from null.
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }
    bool SetClipboardText(const std::string& utf8) override { return SDL_SetClipboardText(utf8.c_str()) == 0; }

    DisplayInfo GetDisplayInfo() override {
        SDL_DisplayMode m{};
        DisplayInfo d;
        // Reads display 0. If the query fails all the fields stay 0, so callers must be ready for
        // a desktop of 0x0.
        if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
            d.width = m.w;
            d.height = m.h;
            d.refreshRate = m.refresh_rate;
        }
        return d;
    }
};

} // namespace

// The steps run in a fixed order: hints, display-loss handling, SDL start-up, then a check that
// the chosen driver can show something. A backend is returned only when all of it succeeded, so an
// existing SdlBackend always has subsystems to shut down.
std::unique_ptr<Backend> CreateSdlBackend(std::string* error) {
    // Set before SDL starts, when it is read. SDL then installs no handlers of its own for SIGINT
    // and SIGTERM and does not turn them into SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
    EndProcessWhenDisplayIsLost();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing. Those
    // are only taken when asked for by name (SDL_VIDEODRIVER, as tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A null driver name makes this false, which also keeps the comparisons from reading a null
    // string.
    bool showsNothing = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                                   SDL_strcmp(driver, "evdev") == 0);
    // A variable that is set but empty counts as not asked for.
    if (showsNothing && (!asked || !*asked)) {
        if (error) *error = std::string("no display found (only the \"") + driver + "\" video driver is available)";
        // Start-up had succeeded, and no SdlBackend exists yet whose destructor would undo it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<SdlBackend>();
}

} // namespace platform
