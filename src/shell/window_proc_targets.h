#pragma once
// What the window procedure hands input to: the language object (text input
// and composition), the window manager (keys, chat input, focus window), the
// opening movie, the device and the session's options. Start-up wires the
// real ones; the defaults do nothing, so a client without windows still runs.
#include "platform/window/window.h"

#include <string>

struct KeyInput {
    platform::KeyCode key = 0;
    int scancode = 0;
    uint16_t modifiers = 0;
    bool firstPress = true;  // false for an auto-repeat
};

class IWindowProcTargets {
public:
    virtual ~IWindowProcTargets() = default;

    // Language object. Composition and committed text (TextEditing and
    // TextInput events) go here; typed characters may only enter the input
    // line while `textInputOn` (the window manager's text-input flag).
    virtual void OnTextEvent(const platform::Event& event, bool textInputOn) { (void)event, (void)textInputOn; }
    virtual void OnKeyDown(const KeyInput& key) { (void)key; }

    // Window manager.
    virtual bool HandleKeyInput(const KeyInput& key) { (void)key; return false; }
    virtual bool IsTextInputOn() { return false; }
    virtual void ClearChatInput() {}
    virtual bool IsChatEditFocused() { return false; }
    virtual bool HandleShortcutKey(const KeyInput& key) { (void)key; return false; }
    // The focus window's answer to the key message; 3 means it took the key.
    virtual int SendKeyToFocusWindow(const KeyInput& key) { (void)key; return 0; }
    // The client-information "viewhomepage" address, opened when the window goes.
    virtual std::string HomePageAddress() { return {}; }

    // Session options.
    virtual bool IsMouseExclusive() { return false; }
    virtual bool IsLetterKeyShortcutOn() { return false; }
    virtual bool IsShortcutPaused() { return false; }
    virtual int ServiceType() { return 0; }

    // Opening movie.
    virtual bool IsMoviePlaying() { return false; }
    virtual void PauseMovie(bool pause) { (void)pause; }
    virtual void MovieKey(const KeyInput& key) { (void)key; }

    // Device.
    virtual bool IsFullScreen() { return false; }
    virtual void PresentLastFrame() {}
};
