// SDL2 implementation of the window, input and desktop services.
#include "platform/window/keys.h"
#include "platform/window/window.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace platform {

namespace {

KeyCode TranslateKey(SDL_Keycode k) {
    using namespace keys;
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return kF1 + (k - SDLK_F1);
    if (k >= SDLK_F13 && k <= SDLK_F24) return kF1 + 12 + (k - SDLK_F13);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return kNumpad0 + 1 + (k - SDLK_KP_1);
    switch (k) {
    case SDLK_BACKSPACE: return kBack;
    case SDLK_TAB: return kTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return kReturn;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return kShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return kControl;
    case SDLK_LALT: case SDLK_RALT: return kMenu;
    case SDLK_PAUSE: return kPause;
    case SDLK_CAPSLOCK: return kCapital;
    case SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1): return kHangul;
    case SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG2): return kHanja;
    case SDLK_ESCAPE: return kEscape;
    case SDLK_SPACE: return kSpace;
    case SDLK_PAGEUP: return kPrior;
    case SDLK_PAGEDOWN: return kNext;
    case SDLK_END: return kEnd;
    case SDLK_HOME: return kHome;
    case SDLK_LEFT: return kLeft;
    case SDLK_UP: return kUp;
    case SDLK_RIGHT: return kRight;
    case SDLK_DOWN: return kDown;
    case SDLK_PRINTSCREEN: return kSnapshot;
    case SDLK_INSERT: return kInsert;
    case SDLK_DELETE: return kDelete;
    case SDLK_LGUI: return kLWin;
    case SDLK_RGUI: return kRWin;
    case SDLK_APPLICATION: return kApps;
    case SDLK_KP_0: return kNumpad0;
    case SDLK_KP_MULTIPLY: return kMultiply;
    case SDLK_KP_PLUS: return kAdd;
    case SDLK_KP_MINUS: return kSubtract;
    case SDLK_KP_PERIOD: return kDecimal;
    case SDLK_KP_DIVIDE: return kDivide;
    case SDLK_NUMLOCKCLEAR: return kNumLock;
    case SDLK_SCROLLLOCK: return kScroll;
    case SDLK_SEMICOLON: return kOem1;
    case SDLK_EQUALS: return kOemPlus;
    case SDLK_COMMA: return kOemComma;
    case SDLK_MINUS: return kOemMinus;
    case SDLK_PERIOD: return kOemPeriod;
    case SDLK_SLASH: return kOem2;
    case SDLK_BACKQUOTE: return kOem3;
    case SDLK_LEFTBRACKET: return kOem4;
    case SDLK_BACKSLASH: return kOem5;
    case SDLK_RIGHTBRACKET: return kOem6;
    case SDLK_QUOTE: return kOem7;
    default: return 0;
    }
}

uint16_t TranslateMods(Uint16 m) {
    uint16_t r = 0;
    if (m & KMOD_SHIFT) r |= kModShift;
    if (m & KMOD_CTRL) r |= kModCtrl;
    if (m & KMOD_ALT) r |= kModAlt;
    if (m & KMOD_GUI) r |= kModSuper;
    return r;
}

bool TranslateButton(Uint8 b, MouseButton& out) {
    switch (b) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
    }
}

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* w, SDL_GLContext gl) : m_window(w), m_gl(gl) { m_id = SDL_GetWindowID(w); }
    ~SdlWindow() override {
        if (m_gl) SDL_GL_DeleteContext(m_gl);
        SDL_DestroyWindow(m_window);
    }

    bool PollEvent(Event& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (Translate(e, out)) return true;
        }
        return false;
    }

    bool WaitEvent(Event& out, int timeoutMs) override {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, timeoutMs)) return false;
        if (Translate(e, out)) return true;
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
        if (m_gl) SDL_GL_SwapWindow(m_window);
    }
    MouseState GetMouseState() const override {
        MouseState s;
        Uint32 b = SDL_GetMouseState(&s.x, &s.y);
        if (b & SDL_BUTTON_LMASK) s.buttons |= 1u << 0;
        if (b & SDL_BUTTON_RMASK) s.buttons |= 1u << 1;
        if (b & SDL_BUTTON_MMASK) s.buttons |= 1u << 2;
        return s;
    }
    void WarpMouse(int x, int y) override { SDL_WarpMouseInWindow(m_window, x, y); }
    void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
    bool SetRelativeMouse(bool on) override { return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0; }
    void SetMouseGrab(bool on) override { SDL_SetWindowGrab(m_window, on ? SDL_TRUE : SDL_FALSE); }
    void StartTextInput() override { SDL_StartTextInput(); }
    void StopTextInput() override { SDL_StopTextInput(); }
    bool IsTextInputActive() const override { return SDL_IsTextInputActive() == SDL_TRUE; }
    void SetTextInputRect(int x, int y, int w, int h) override {
        SDL_Rect r{x, y, w, h};
        SDL_SetTextInputRect(&r);
    }

    SDL_Window* Handle() const { return m_window; }

private:
    bool Translate(const SDL_Event& e, Event& out) {
        out = Event{};
        switch (e.type) {
        case SDL_QUIT:
            out.type = EventType::CloseRequested;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != m_id) return false;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: out.type = EventType::CloseRequested; return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = EventType::Activated; return true;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.type = EventType::Deactivated; return true;
            case SDL_WINDOWEVENT_MINIMIZED: out.type = EventType::Minimized; return true;
            case SDL_WINDOWEVENT_RESTORED: out.type = EventType::Restored; return true;
            case SDL_WINDOWEVENT_MOVED:
                out.type = EventType::Moved;
                out.x = e.window.data1;
                out.y = e.window.data2;
                return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                out.type = EventType::Resized;
                out.width = e.window.data1;
                out.height = e.window.data2;
                return true;
            case SDL_WINDOWEVENT_EXPOSED: out.type = EventType::Exposed; return true;
            case SDL_WINDOWEVENT_ENTER: out.type = EventType::MouseEnter; return true;
            case SDL_WINDOWEVENT_LEAVE: out.type = EventType::MouseLeave; return true;
            default: return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            out.key = TranslateKey(e.key.keysym.sym);
            out.scancode = e.key.keysym.scancode;
            out.modifiers = TranslateMods(e.key.keysym.mod);
            out.repeat = e.key.repeat != 0;
            return true;
        case SDL_TEXTINPUT:
            out.type = EventType::TextInput;
            out.text = e.text.text;
            return true;
        case SDL_TEXTEDITING:
            out.type = EventType::TextEditing;
            out.text = e.edit.text;
            out.cursor = e.edit.start;
            out.selectionLength = e.edit.length;
            return true;
        case SDL_MOUSEMOTION:
            out.type = EventType::MouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            out.dx = e.motion.xrel;
            out.dy = e.motion.yrel;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!TranslateButton(e.button.button, out.button)) return false;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
            out.x = e.button.x;
            out.y = e.button.y;
            out.clicks = e.button.clicks;
            return true;
        case SDL_MOUSEWHEEL:
            out.type = EventType::MouseWheel;
            out.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            return true;
        default:
            return false;
        }
    }

    SDL_Window* m_window;
    SDL_GLContext m_gl;
    Uint32 m_id = 0;
};

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    const char* Name() const override { return "sdl"; }

    std::unique_ptr<Window> CreateWindow(const WindowConfig& c, std::string* error) override {
        Uint32 flags = 0;
        if (c.openGL) {
            flags |= SDL_WINDOW_OPENGL;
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
                if (error) *error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
                SDL_DestroyWindow(w);
                return nullptr;
            }
            SDL_GL_SetSwapInterval(c.vsync ? 1 : 0);
        }
        // Text input starts off; the text-input line turns it on when it wants it.
        SDL_StopTextInput();
        return std::make_unique<SdlWindow>(w, gl);
    }

    MessageBoxResult ShowMessageBox(Window* owner, const std::string& text, const std::string& caption,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) override {
        SDL_MessageBoxButtonData data[2];
        int count = 0;
        switch (buttons) {
        case MessageBoxButtons::Ok:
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
        Uint32 flags = icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                       : icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                         : SDL_MESSAGEBOX_INFORMATION;
        SDL_Window* parent = nullptr;
        if (auto* sw = dynamic_cast<SdlWindow*>(owner)) parent = sw->Handle();
        SDL_MessageBoxData box{flags, parent, caption.c_str(), text.c_str(), count, data, nullptr};
        int hit = -1;
        if (SDL_ShowMessageBox(&box, &hit) != 0) {
            PrintMessageBox(text, caption);
            return buttons == MessageBoxButtons::Ok ? MessageBoxResult::Ok : MessageBoxResult::Failed;
        }
        if (hit < 0) return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::No : MessageBoxResult::Cancel;
        return static_cast<MessageBoxResult>(hit);
    }

    std::string GetClipboardText() override {
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }
    bool SetClipboardText(const std::string& utf8) override { return SDL_SetClipboardText(utf8.c_str()) == 0; }

    DisplayInfo GetDisplayInfo() override {
        SDL_DisplayMode m{};
        DisplayInfo d;
        if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
            d.width = m.w;
            d.height = m.h;
            d.refreshRate = m.refresh_rate;
        }
        return d;
    }
};

} // namespace

std::unique_ptr<Backend> CreateSdlBackend(std::string* error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing. Those
    // are only taken when asked for by name (SDL_VIDEODRIVER, as tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool showsNothing = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                                   SDL_strcmp(driver, "evdev") == 0);
    if (showsNothing && (!asked || !*asked)) {
        if (error) *error = std::string("no display found (only the \"") + driver + "\" video driver is available)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<SdlBackend>();
}

} // namespace platform
