#pragma once
// What the window procedure hands input to, one interface per neighbour: the
// language object, the window manager, the session's input options, the
// opening movie and the 3D device. The main window is made with all of them
// (WindowNeighbours); the client wires the real ones or named placeholders.
#include "platform/window/window.h"

#include <string>

struct KeyInput {
    platform::KeyCode key = 0;
    int scancode = 0;
    uint16_t modifiers = 0;
    bool firstPress = true;  // false for an auto-repeat
};

// The language object: composition and committed text (TextEditing and
// TextInput events), and the keys no window took. Typed characters may only
// enter the input line while `textInputOn` (the window manager's flag).
class ILanguageInput {
public:
    virtual ~ILanguageInput() = default;
    virtual void OnTextEvent(const platform::Event& event, bool textInputOn) = 0;
    virtual void OnKeyDown(const KeyInput& key) = 0;
};

// The window manager's side of the keyboard, and its home page address.
class IWindowInput {
public:
    virtual ~IWindowInput() = default;
    virtual bool HandleKeyInput(const KeyInput& key) = 0;
    // The modifier keys (platform::kMod*) held as of the latest key or
    // button event; none once the window loses the focus.
    virtual void SetHeldModifiers(uint16_t modifiers) = 0;
    virtual bool IsTextInputOn() = 0;
    virtual void ClearChatInput() = 0;
    virtual bool IsChatEditFocused() = 0;
    virtual bool HandleShortcutKey(const KeyInput& key) = 0;
    // The focus window's answer to the key message (0 without a focus
    // window); 3 means it took the key.
    virtual int SendKeyToFocusWindow(const KeyInput& key) = 0;
    // The client-information "viewhomepage" address, opened when the window goes.
    virtual std::string HomePageAddress() = 0;
};

// The session's options that steer input, and the service type.
class IInputOptions {
public:
    virtual ~IInputOptions() = default;
    virtual bool IsMouseExclusive() = 0;
    virtual bool IsLetterKeyShortcutOn() = 0;
    virtual bool IsShortcutPaused() = 0;
    virtual int ServiceType() = 0;
};

// The opening movie: start-up plays it; while it plays it takes every key
// and pauses while the window is inactive.
class IOpeningMovie {
public:
    virtual ~IOpeningMovie() = default;
    virtual void PlayOpeningMovie(int mode) = 0;
    virtual bool IsMoviePlaying() = 0;
    virtual void PauseMovie(bool pause) = 0;
    virtual void MovieKey(const KeyInput& key) = 0;
};

// The 3D device as the window sees it.
class IDisplayDevice {
public:
    virtual ~IDisplayDevice() = default;
    virtual bool IsFullScreen() = 0;
    // Shows the last frame again (the window moved while inactive).
    virtual void PresentLastFrame() = 0;
};

struct WindowNeighbours {
    ILanguageInput& language;
    IWindowInput& windows;
    IInputOptions& options;
    IOpeningMovie& movie;
    IDisplayDevice& display;
};
