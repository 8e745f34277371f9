// Translation of SDL's events into the client's own.
#include "platform/window/sdl_events.h"

#include "platform/window/keys.h"

namespace platform {

namespace {

// Works from SDL's keycode, which follows the keyboard layout, not from the physical key position.
// Runs of consecutive codes are mapped by offset, and the switch handles the rest.
KeyCode TranslateKeyCode(SDL_Keycode k) {
    using namespace keys;
    // SDL's letter codes are lower-case ASCII and the client's are upper-case: SDLK_c gives 'A' +
    // 2 = 'C', 0x43.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return kF1 + (k - SDLK_F1);
    // SDL's codes for F13 to F24 do not follow on from F12, so they need a range of their own. F13
    // becomes 0x70 + 12 = 0x7C and F24 becomes 0x87.
    if (k >= SDLK_F13 && k <= SDLK_F24) return kF1 + 12 + (k - SDLK_F13);
    // SDL numbers the keypad 1 to 9 and then 0, so the zero key is outside this range and is
    // handled in the switch. Keypad 1 gives 0x61.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return kNumpad0 + 1 + (k - SDLK_KP_1);
    switch (k) {
    case SDLK_BACKSPACE: return kBack;
    case SDLK_TAB: return kTab;
    // Both Enter keys share one code, as do the left and right Shift, Ctrl and Alt keys below.
    // Event::scancode still tells them apart.
    case SDLK_RETURN: case SDLK_KP_ENTER: return kReturn;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return kShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return kControl;
    case SDLK_LALT: case SDLK_RALT: return kMenu;
    case SDLK_PAUSE: return kPause;
    case SDLK_CAPSLOCK: return kCapital;
    // These two keys are matched through their scancodes, from which SDL_SCANCODE_TO_KEYCODE
    // builds the keycode.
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
    // The key event is still delivered with key 0, so handlers must not treat 0 as a real key.
    default: return 0;
    }
}

// Each KMOD mask covers the left and the right key, so either sets the flag. Left Ctrl with right
// Shift gives 2 | 1 = 3. Caps Lock and Num Lock are dropped.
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
    // Extra buttons, such as the side buttons, have no MouseButton value; `out` is left unchanged
    // and the caller drops the event.
    default: return false;
    }
}

} // namespace

bool TranslateSdlEvent(const SDL_Event& e, uint32_t windowId, Event& out) {
    // Clears what an earlier event left behind, so fields a case does not set hold their defaults.
    // The default type is Exposed, so `out` means something only when the result is true.
    out = Event{};
    switch (e.type) {
    // Carries no window id, so it is not filtered. SDL can send it as well when the last window is
    // closed, so one click on the close box may arrive as two CloseRequested events.
    case SDL_QUIT:
        out.type = EventType::CloseRequested;
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId) return false;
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
        // SDL sends this for size changes made by the program as well as by the user, while
        // SDL_WINDOWEVENT_RESIZED leaves out the program's own.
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
        out.key = TranslateKeyCode(e.key.keysym.sym);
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
        // SDL's button events carry no modifiers, so the keyboard state is read at translation
        // time.
        out.modifiers = TranslateMods(SDL_GetModState());
        return true;
    case SDL_MOUSEWHEEL:
        out.type = EventType::MouseWheel;
        // A flipped wheel reports the opposite sign, which is undone here: a flipped y of -1
        // becomes 1, so positive keeps meaning away from the user.
        out.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        return true;
    default:
        return false;
    }
}

} // namespace platform
