/*
 * Keeps the state of a pretend window in public fields: setters write them and getters read them
 * back, so a test can inspect what was asked for and choose what is reported. No setter queues an
 * event; a test that needs a Resized or Deactivated event pushes it itself. The backend gives each
 * window to its caller and keeps only a plain pointer to the latest one.
 */
#pragma once
// The display-less backend used by tests: scripted events in, recorded calls out.
#include "platform/window/window.h"

#include <functional>

namespace platform {

class NullWindow final : public Window {
public:
    explicit NullWindow(const WindowConfig& config);

    // Tests push events; PollEvent hands them out in order.
    void PushEvent(const Event& e) { m_events.push_back(e); }
    size_t PendingEvents() const { return m_events.size(); }
    // Called when the queue runs dry inside PollEvent (e.g. to script a close
    // after N frames). May push more events.
    std::function<void(NullWindow&)> onIdle;

    int swapCount = 0;
    bool cursorVisible = true;
    bool grabbed = false;
    bool textInput = false;
    MouseState mouse;
    // The setters change this, so it holds the present state, not the one passed at creation.
    WindowConfig config;
    bool focused = true;
    bool minimized = false;

    bool PollEvent(Event& out) override;
    bool WaitEvent(Event& out, int timeoutMs) override;
    int Width() const override { return config.width; }
    int Height() const override { return config.height; }
    // One window unit counts as one pixel: a 640x480 config reports 640x480 for both sizes.
    int DrawableWidth() const override { return config.width; }
    int DrawableHeight() const override { return config.height; }
    void Position(int& x, int& y) const override { x = config.x; y = config.y; }
    void SetPosition(int x, int y) override { config.x = x; config.y = y; }
    void SetSize(int w, int h) override { config.width = w; config.height = h; }
    void SetTitle(const std::string& t) override { config.title = t; }
    bool SetFullscreen(bool f) override { config.fullscreen = f; return true; }
    bool IsFullscreen() const override { return config.fullscreen; }
    void Show() override { config.visible = true; }
    void Minimize() override { minimized = true; }
    // Only undoes Minimize; width and height stay as they are.
    void Maximize() override { minimized = false; }
    void Raise() override {}
    bool HasFocus() const override { return focused; }
    bool IsMinimized() const override { return minimized; }
    // False even when config.openGL is true, since no context is made.
    bool HasGLContext() const override { return false; }
    bool MakeGLCurrent() override { return false; }
    // Returns at once without pacing, so the count equals the number of calls.
    void SwapBuffers() override { ++swapCount; }
    MouseState GetMouseState() const override { return mouse; }
    void WarpMouse(int x, int y) override { mouse.x = x; mouse.y = y; }
    void ShowCursor(bool show) override { cursorVisible = show; }
    void SetMouseGrab(bool on) override { grabbed = on; }
    void StartTextInput() override { textInput = true; }
    // The flag filters nothing: TextInput events a test pushes are delivered whether it is on or
    // off.
    void StopTextInput() override { textInput = false; }
    bool IsTextInputActive() const override { return textInput; }
    void SetTextInputRect(int, int, int, int) override {}

private:
    std::deque<Event> m_events;
};

struct RecordedMessageBox {
    std::string text;
    std::string caption;
    MessageBoxButtons buttons;
    MessageBoxIcon icon;
    // Only the presence of an owner is kept, so a record stays valid after the window is gone.
    bool hadOwner;
};

class NullBackend final : public Backend {
public:
    const char* Name() const override { return "null"; }
    std::unique_ptr<Window> CreateWindow(const WindowConfig& config, std::string* error) override;
    MessageBoxResult ShowMessageBox(Window* owner, const std::string& text, const std::string& caption,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) override;
    std::string GetClipboardText() override { return clipboard; }
    bool SetClipboardText(const std::string& utf8) override { clipboard = utf8; return true; }
    DisplayInfo GetDisplayInfo() override { return display; }

    // Test controls.
    bool failCreateWindow = false;
    std::deque<MessageBoxResult> messageBoxAnswers;  // default Ok when empty
    std::vector<RecordedMessageBox> messageBoxes;
    std::string clipboard;
    DisplayInfo display{1024, 768, 60};
    NullWindow* lastWindow = nullptr;  // owned by the caller
};

} // namespace platform
