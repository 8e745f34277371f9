/*
 * Lets one object stand in for five interfaces at once, so a test can set the answer fields, run
 * code wired through Wire and then compare the log. Actions and key handlers append a line in call
 * order, and because the interfaces share one log, the order between them shows too. Plain queries
 * return their field and leave no line.
 */
#pragma once
// A fake of every neighbour of the main window's procedure, recording what
// it is asked; its answers are set by the test.
#include "shell/window_neighbours.h"

#include <string>
#include <vector>

// Every neighbour of the window, recording what it is asked.
struct RecordingTargets final : ILanguageInput, IWindowInput, IInputOptions, IOpeningMovie, IDisplayDevice {
    std::vector<std::string> log;
    bool textInput = true, chatFocused = false, takeKeys = false, shortcut = false, movie = false;
    bool fullScreen = false, exclusive = false, letterShortcut = false, shortcutPaused = false;
    int focusAnswer = 0, serviceType = 0;
    uint16_t heldModifiers = 0;
    std::string homePage;

    // Each element is this same object seen through a different interface, in the order
    // WindowNeighbours declares them. The object must outlive the result.
    WindowNeighbours Wire() { return {*this, *this, *this, *this, *this}; }

    // Key 13 gives "13 first" when newly pressed and "13 repeat" while it is held.
    static std::string K(const KeyInput& k) {
        return std::to_string(k.key) + (k.firstPress ? " first" : " repeat");
    }
    void OnTextEvent(const platform::Event& e, bool textInputOn) override {
        log.push_back((e.type == platform::EventType::TextEditing ? "compose " : "text ") + e.text +
                      (textInputOn ? " input on" : " input off"));
    }
    void OnKeyDown(const KeyInput& k) override { log.push_back("language key " + K(k)); }
    bool HandleKeyInput(const KeyInput& k) override {
        log.push_back("windows key " + K(k));
        return takeKeys;
    }
    // Not logged: just the latest mask is kept.
    void SetHeldModifiers(uint16_t m) override { heldModifiers = m; }
    bool IsTextInputOn() override { return textInput; }
    void ClearChatInput() override { log.push_back("clear chat"); }
    bool IsChatEditFocused() override { return chatFocused; }
    bool HandleShortcutKey(const KeyInput& k) override {
        log.push_back("shortcut " + K(k));
        return shortcut;
    }
    int SendKeyToFocusWindow(const KeyInput& k) override {
        log.push_back("focus " + K(k));
        return focusAnswer;
    }
    std::string HomePageAddress() override { return homePage; }
    bool IsMouseExclusive() override { return exclusive; }
    bool IsLetterKeyShortcutOn() override { return letterShortcut; }
    bool IsShortcutPaused() override { return shortcutPaused; }
    int ServiceType() override { return serviceType; }
    // The argument is dropped and movie stays as the test set it, so playing does not make
    // IsMoviePlaying true.
    void PlayOpeningMovie(int) override { log.push_back("movie play"); }
    bool IsMoviePlaying() override { return movie; }
    void PauseMovie(bool p) override { log.push_back(p ? "movie pause" : "movie resume"); }
    void MovieKey(const KeyInput& k) override { log.push_back("movie " + K(k)); }
    bool IsFullScreen() override { return fullScreen; }
    void PresentLastFrame() override { log.push_back("present"); }
};

