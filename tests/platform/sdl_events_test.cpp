// SDL events as the client sees them.
#include "platform/window/sdl_events.h"

#include "platform/window/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::Event;
using platform::EventType;
using platform::MouseButton;
using platform::TranslateSdlEvent;
namespace keys = platform::keys;

// The builders below stamp this id and the tests pass it in as the client's own window. The text,
// mouse and quit events leave their id unset and are still expected to translate, so the tests ask
// for filtering by window only on window events.
constexpr uint32_t kOurWindow = 7;

// The scancode is fixed to one keypad key whatever the keycode is. A translator that took the key
// number from the scancode would give the same answer for every row of the key table and fail,
// while the scancode itself can still be checked for passing through.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = kOurWindow;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_SCANCODE_KP_5;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// SDL uses the two data fields by kind of event: x and y for a move, width and height for a size
// change. The last argument lets a test pose as another window.
SDL_Event WindowEvent(Uint8 what, Sint32 data1 = 0, Sint32 data2 = 0, uint32_t window = kOurWindow) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// Runs each row of the table through a press and a release, so both directions must agree on the
// key number.
TEST(SdlEvents, KeysReadAsTheClientsKeyNumbers) {
    struct Case {
        SDL_Keycode sym;
        platform::KeyCode key;
    };
    // SDL gives letters their lower-case codes, so SDLK_a (97) has to come out as 'A' (65). Left
    // and right shift, control and alt fold into one number, as do the two Enter keys, but the two
    // GUI keys stay apart. The function keys and keypad digits are tested at the edges of their
    // runs: SDL numbers F13 to F24 apart from F1 to F12, and puts keypad 0 after keypad 9, so one
    // subtraction does not cover either set.
    const Case cases[] = {
        {SDLK_a, 'A'}, {SDLK_z, 'Z'}, {SDLK_0, '0'}, {SDLK_9, '9'},
        {SDLK_F1, keys::kF1}, {SDLK_F12, keys::kF1 + 11}, {SDLK_F13, keys::kF1 + 12}, {SDLK_F24, 0x87},
        {SDLK_KP_0, keys::kNumpad0}, {SDLK_KP_1, keys::kNumpad0 + 1}, {SDLK_KP_9, keys::kNumpad0 + 9},
        {SDLK_KP_ENTER, keys::kReturn}, {SDLK_RETURN, keys::kReturn}, {SDLK_BACKSPACE, keys::kBack},
        {SDLK_TAB, keys::kTab}, {SDLK_ESCAPE, keys::kEscape}, {SDLK_SPACE, keys::kSpace},
        {SDLK_LSHIFT, keys::kShift}, {SDLK_RSHIFT, keys::kShift}, {SDLK_LCTRL, keys::kControl},
        {SDLK_RCTRL, keys::kControl}, {SDLK_LALT, keys::kMenu}, {SDLK_RALT, keys::kMenu},
        {SDLK_PAGEUP, keys::kPrior}, {SDLK_PAGEDOWN, keys::kNext}, {SDLK_HOME, keys::kHome},
        {SDLK_END, keys::kEnd}, {SDLK_LEFT, keys::kLeft}, {SDLK_UP, keys::kUp}, {SDLK_RIGHT, keys::kRight},
        {SDLK_DOWN, keys::kDown}, {SDLK_INSERT, keys::kInsert}, {SDLK_DELETE, keys::kDelete},
        {SDLK_PRINTSCREEN, keys::kSnapshot}, {SDLK_PAUSE, keys::kPause}, {SDLK_CAPSLOCK, keys::kCapital},
        {SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1), keys::kHangul},
        {SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG2), keys::kHanja},
        {SDLK_LGUI, keys::kLWin}, {SDLK_RGUI, keys::kRWin}, {SDLK_APPLICATION, keys::kApps},
        {SDLK_KP_MULTIPLY, keys::kMultiply}, {SDLK_KP_PLUS, keys::kAdd}, {SDLK_KP_MINUS, keys::kSubtract},
        {SDLK_KP_PERIOD, keys::kDecimal}, {SDLK_KP_DIVIDE, keys::kDivide}, {SDLK_NUMLOCKCLEAR, keys::kNumLock},
        {SDLK_SCROLLLOCK, keys::kScroll}, {SDLK_SEMICOLON, keys::kOem1}, {SDLK_EQUALS, keys::kOemPlus},
        {SDLK_COMMA, keys::kOemComma}, {SDLK_MINUS, keys::kOemMinus}, {SDLK_PERIOD, keys::kOemPeriod},
        {SDLK_SLASH, keys::kOem2}, {SDLK_BACKQUOTE, keys::kOem3}, {SDLK_LEFTBRACKET, keys::kOem4},
        {SDLK_BACKSLASH, keys::kOem5}, {SDLK_RIGHTBRACKET, keys::kOem6}, {SDLK_QUOTE, keys::kOem7},
        // Keys the client has no number for still arrive, as 0.
        {SDLK_VOLUMEUP, 0}, {SDLK_F24 + 1, 0},
    };
    for (const Case& c : cases) {
        // The braces turn SDL's enumerators into Uint32, giving the list a single element type
        // that matches the event's type field.
        for (Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
            Event out;
            // A key without a number must still return true. A refused key ends the test here,
            // while a wrong number below only records a failure and lets the remaining rows run.
            ASSERT_TRUE(TranslateSdlEvent(KeyEvent(type, c.sym), kOurWindow, out)) << SDL_GetKeyName(c.sym);
            EXPECT_EQ(out.type, type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp);
            EXPECT_EQ(out.key, c.key) << "SDL key " << c.sym << " (" << SDL_GetKeyName(c.sym) << ")";
            EXPECT_EQ(out.scancode, SDL_SCANCODE_KP_5);  // passed on as it is
        }
    }
}

// The key binding window stores these numbers in the player's key file and
// compares them with the hot-key lists' own: they must be the same on every
// platform, whatever the constants are named.
TEST(SdlEvents, KeysTheBindingWindowTakesKeepTheirStoredNumbers) {
    // Plain numbers stand here instead of the named constants. If kReturn were changed, the table
    // test above would still pass, because both sides would move together; this one would fail,
    // because Enter must stay 13.
    const struct {
        SDL_Keycode sym;
        int stored;
    } cases[] = {
        {SDLK_ESCAPE, 27},   {SDLK_TAB, 9},        {SDLK_LSHIFT, 16},     {SDLK_RSHIFT, 16},   {SDLK_LCTRL, 17},
        {SDLK_RCTRL, 17},    {SDLK_LALT, 18},      {SDLK_RALT, 18},       {SDLK_SPACE, 32},    {SDLK_NUMLOCKCLEAR, 144},
        {SDLK_RETURN, 13},   {SDLK_F1, 112},       {SDLK_F3, 114},        {SDLK_F9, 120},      {SDLK_F12, 123},
        {SDLK_a, 65},        {SDLK_e, 69},         {SDLK_s, 83},          {SDLK_0, 48},        {SDLK_1, 49},
        {SDLK_INSERT, 45},   {SDLK_HOME, 36},      {SDLK_BACKQUOTE, 192}, {SDLK_BACKSLASH, 220}, {SDLK_QUOTE, 222},
        {SDLK_KP_0, 96},     {SDLK_CAPSLOCK, 20},
    };
    for (const auto& c : cases) {
        Event out;
        ASSERT_TRUE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, c.sym), kOurWindow, out)) << SDL_GetKeyName(c.sym);
        // The cast makes both sides int, so a failure prints two plain numbers.
        EXPECT_EQ(int(out.key), c.stored) << SDL_GetKeyName(c.sym);
    }
}

// SDL has a bit for the left and the right side of each modifier, the client one flag for both.
// Left control with right alt must therefore give kModCtrl and kModAlt together, and both shifts
// at once still give a single kModShift.
TEST(SdlEvents, ModifiersAndRepeat) {
    struct Case {
        Uint16 mod;
        uint16_t expected;
    };
    const Case cases[] = {
        {KMOD_NONE, 0},
        {KMOD_LSHIFT, platform::kModShift},
        {KMOD_RSHIFT, platform::kModShift},
        {KMOD_LCTRL | KMOD_RALT, platform::kModCtrl | platform::kModAlt},
        {KMOD_RGUI, platform::kModSuper},
        {KMOD_NUM | KMOD_CAPS, 0},  // lock states are not modifiers
        {KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI,
         platform::kModShift | platform::kModCtrl | platform::kModAlt | platform::kModSuper},
    };
    for (const Case& c : cases) {
        Event out;
        ASSERT_TRUE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_a, c.mod), kOurWindow, out));
        EXPECT_EQ(out.modifiers, c.expected) << "SDL modifiers " << c.mod;
        // KeyEvent leaves repeat at 0 unless told otherwise, so each of these is a first press,
        // whatever modifiers are held.
        EXPECT_FALSE(out.repeat);
    }
    // The same key with SDL's repeat count at 1 is what a held key sends. It still arrives as a
    // key press, marked by the flag.
    Event out;
    ASSERT_TRUE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1), kOurWindow, out));
    EXPECT_TRUE(out.repeat);
}

// Covers three groups: window events that carry only a type, those that also carry numbers, and
// those the client must not see.
TEST(SdlEvents, WindowEventsOfThisWindow) {
    struct Case {
        Uint8 what;
        EventType type;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_CLOSE, EventType::CloseRequested},
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventType::Activated},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventType::Deactivated},
        {SDL_WINDOWEVENT_MINIMIZED, EventType::Minimized},
        {SDL_WINDOWEVENT_RESTORED, EventType::Restored},
        {SDL_WINDOWEVENT_EXPOSED, EventType::Exposed},
        {SDL_WINDOWEVENT_ENTER, EventType::MouseEnter},
        {SDL_WINDOWEVENT_LEAVE, EventType::MouseLeave},
    };
    // Each kind is sent twice, once with id 7 and once with id 8. Only the first may translate, so
    // a close or focus change in another window cannot act on the client's.
    for (const Case& c : cases) {
        Event out;
        ASSERT_TRUE(TranslateSdlEvent(WindowEvent(c.what), kOurWindow, out)) << int(c.what);
        EXPECT_EQ(out.type, c.type) << int(c.what);
        // Another window's events are not ours.
        EXPECT_FALSE(TranslateSdlEvent(WindowEvent(c.what, 0, 0, kOurWindow + 1), kOurWindow, out)) << int(c.what);
    }

    Event out;
    // A negative x is a valid position, for instance on a monitor left of the main one, and must
    // keep its sign.
    ASSERT_TRUE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_MOVED, -20, 35), kOurWindow, out));
    EXPECT_EQ(out.type, EventType::Moved);
    EXPECT_EQ(out.x, -20);
    EXPECT_EQ(out.y, 35);
    // SDL sends SIZE_CHANGED for sizes the program sets itself as well as for those the user
    // drags, and RESIZED only for changes from outside. Taking the size from RESIZED instead would
    // miss the program's own changes.
    ASSERT_TRUE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600), kOurWindow, out));
    EXPECT_EQ(out.type, EventType::Resized);
    EXPECT_EQ(out.width, 800);
    EXPECT_EQ(out.height, 600);
    // SDL reports a size change twice; the client hears of it once.
    EXPECT_FALSE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED, 800, 600), kOurWindow, out));
    EXPECT_FALSE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN), kOurWindow, out));

    // A quit request belongs to no window and carries no window id, so it must get past the window
    // check. It becomes the same CloseRequested as the close button, which lets one handler serve
    // both.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_TRUE(TranslateSdlEvent(quit, kOurWindow, out));
    EXPECT_EQ(out.type, EventType::CloseRequested);
}

// Finished text and text still being composed arrive as different event types, and the bytes must
// come out unchanged in both.
TEST(SdlEvents, TextAndComposition) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xea\xb0\x80");  // one Hangul syllable
    Event out;
    ASSERT_TRUE(TranslateSdlEvent(e, kOurWindow, out));
    EXPECT_EQ(out.type, EventType::TextInput);
    EXPECT_EQ(out.text, "\xea\xb0\x80");

    // SDL_Event is a union, so the text and edit members share storage. Starting from a new value
    // keeps the first event's fields from being read as part of the second.
    e = SDL_Event{};
    e.type = SDL_TEXTEDITING;
    std::strcpy(e.edit.text, "\xe3\x84\xb1");
    e.edit.start = 1;
    e.edit.length = 2;
    ASSERT_TRUE(TranslateSdlEvent(e, kOurWindow, out));
    EXPECT_EQ(out.type, EventType::TextEditing);
    EXPECT_EQ(out.text, "\xe3\x84\xb1");
    // The start of the edit becomes the cursor and its length the selection length. The two inputs
    // differ, 1 and 2, so swapping them would show.
    EXPECT_EQ(out.cursor, 1);
    EXPECT_EQ(out.selectionLength, 2);
    EXPECT_EQ(out.key, 0);  // nothing left over from another event
}

TEST(SdlEvents, MouseMotionButtonsAndWheel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 120;
    e.motion.y = 45;
    // The relative motion has signs and sizes unlike the position, so mixing up the two pairs, or
    // x with y, fails.
    e.motion.xrel = -3;
    e.motion.yrel = 4;
    Event out;
    ASSERT_TRUE(TranslateSdlEvent(e, kOurWindow, out));
    EXPECT_EQ(out.type, EventType::MouseMove);
    EXPECT_EQ(out.x, 120);
    EXPECT_EQ(out.y, 45);
    EXPECT_EQ(out.dx, -3);
    EXPECT_EQ(out.dy, 4);

    struct Button {
        Uint8 sdl;
        MouseButton ours;
    };
    // SDL numbers the middle button 2 and the right one 3, so a mapping that assumed left, right,
    // middle order would swap them here.
    for (Button b : {Button{SDL_BUTTON_LEFT, MouseButton::Left}, Button{SDL_BUTTON_RIGHT, MouseButton::Right},
                     Button{SDL_BUTTON_MIDDLE, MouseButton::Middle}}) {
        for (Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
            e = SDL_Event{};
            e.type = type;
            e.button.button = b.sdl;
            e.button.x = 10;
            e.button.y = 20;
            // The click count must survive on the release as well as on the press; 2 is what a
            // double click reports.
            e.button.clicks = 2;
            ASSERT_TRUE(TranslateSdlEvent(e, kOurWindow, out)) << int(b.sdl);
            EXPECT_EQ(out.type, type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp);
            EXPECT_EQ(out.button, b.ours);
            EXPECT_EQ(out.x, 10);
            EXPECT_EQ(out.y, 20);
            EXPECT_EQ(out.clicks, 2);
        }
    }
    // Side buttons have no place in the client.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_X1;
    EXPECT_FALSE(TranslateSdlEvent(e, kOurWindow, out));

    // Pairs what SDL reports with the notches the client should get.
    struct Wheel {
        Sint32 y;
        Uint32 direction;
        int notches;
    };
    // With the flipped direction SDL has already reversed the sign, and the translation has to
    // turn it back: 1 flipped gives -1, and -1 flipped gives 1. The -2 row shows that several
    // notches in one event stay one event with their count.
    for (Wheel w : {Wheel{1, SDL_MOUSEWHEEL_NORMAL, 1}, Wheel{-2, SDL_MOUSEWHEEL_NORMAL, -2},
                    Wheel{1, SDL_MOUSEWHEEL_FLIPPED, -1}, Wheel{-1, SDL_MOUSEWHEEL_FLIPPED, 1}}) {
        e = SDL_Event{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = w.y;
        e.wheel.direction = w.direction;
        ASSERT_TRUE(TranslateSdlEvent(e, kOurWindow, out));
        EXPECT_EQ(out.type, EventType::MouseWheel);
        EXPECT_EQ(out.wheel, w.notches) << w.y << " " << w.direction;
    }
}

// Only the false return is checked for these; callers get no promise here about what the output
// event holds afterwards.
TEST(SdlEvents, EventsTheClientDoesNotHandle) {
    Event out;
    for (Uint32 type : {Uint32{SDL_JOYAXISMOTION}, Uint32{SDL_CLIPBOARDUPDATE}, Uint32{SDL_DROPFILE},
                        Uint32{SDL_KEYMAPCHANGED}, Uint32{SDL_USEREVENT}}) {
        SDL_Event e{};
        e.type = type;
        EXPECT_FALSE(TranslateSdlEvent(e, kOurWindow, out)) << type;
    }
}

} // namespace
