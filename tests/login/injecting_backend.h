#pragma once
// A backend over the real one whose main window hands out the events a test
// puts in first, then the real window's own: injected clicks, keys and
// typed text reach the client exactly as a person's would, through its
// message pump. The pointer position the window reports is the one the
// injected mouse events left; a move's relative part is the injector's.
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "platform/window/window.h"

class InjectingWindow final : public platform::Window {
public:
    explicit InjectingWindow(std::unique_ptr<platform::Window> real) : m_real(std::move(real)) {}

    void Push(const platform::Event& e) {
        using platform::EventType;
        if (e.type == EventType::MouseMove || e.type == EventType::MouseDown || e.type == EventType::MouseUp)
            m_mouse.x = e.x, m_mouse.y = e.y;
        const uint32_t bit = 1u << static_cast<int>(e.button);
        if (e.type == EventType::MouseDown) m_mouse.buttons |= bit;
        if (e.type == EventType::MouseUp) m_mouse.buttons &= ~bit;
        m_queue.push_back(e);
    }

    bool PollEvent(platform::Event& out) override {
        if (m_queue.empty()) return m_real->PollEvent(out);
        out = std::move(m_queue.front());
        m_queue.pop_front();
        return true;
    }
    bool WaitEvent(platform::Event& out, int timeoutMs) override {
        return PollEvent(out) || m_real->WaitEvent(out, timeoutMs);
    }
    int Width() const override { return m_real->Width(); }
    int Height() const override { return m_real->Height(); }
    int DrawableWidth() const override { return m_real->DrawableWidth(); }
    int DrawableHeight() const override { return m_real->DrawableHeight(); }
    void Position(int& x, int& y) const override { m_real->Position(x, y); }
    void SetPosition(int x, int y) override { m_real->SetPosition(x, y); }
    void SetSize(int width, int height) override { m_real->SetSize(width, height); }
    void SetTitle(const std::string& title) override { m_real->SetTitle(title); }
    bool SetFullscreen(bool fullscreen) override { return m_real->SetFullscreen(fullscreen); }
    bool IsFullscreen() const override { return m_real->IsFullscreen(); }
    void Show() override { m_real->Show(); }
    void Minimize() override { m_real->Minimize(); }
    void Maximize() override { m_real->Maximize(); }
    void Raise() override { m_real->Raise(); }
    bool HasFocus() const override { return true; }
    bool IsMinimized() const override { return m_real->IsMinimized(); }
    bool HasGLContext() const override { return m_real->HasGLContext(); }
    bool MakeGLCurrent() override { return m_real->MakeGLCurrent(); }
    void SwapBuffers() override { m_real->SwapBuffers(); }
    platform::MouseState GetMouseState() const override { return m_mouse; }
    void WarpMouse(int x, int y) override { m_mouse.x = x, m_mouse.y = y; }
    void ShowCursor(bool show) override { m_real->ShowCursor(show); }
    // The injected motion carries its own relative part: the exclusive mouse
    // is granted without asking a display that may have no pointer.
    void SetMouseGrab(bool on) override { m_real->SetMouseGrab(on); }
    void StartTextInput() override { m_real->StartTextInput(); }
    void StopTextInput() override { m_real->StopTextInput(); }
    bool IsTextInputActive() const override { return m_real->IsTextInputActive(); }
    void SetTextInputRect(int x, int y, int w, int h) override { m_real->SetTextInputRect(x, y, w, h); }

private:
    std::unique_ptr<platform::Window> m_real;
    std::deque<platform::Event> m_queue;
    platform::MouseState m_mouse;
};

class InjectingBackend final : public platform::Backend {
public:
    explicit InjectingBackend(platform::Backend& real) : m_real(real) {}

    // The last window created (the client's main window), or null.
    InjectingWindow* Window() const { return m_window; }

    const char* Name() const override { return m_real.Name(); }
    std::unique_ptr<platform::Window> CreateWindow(const platform::WindowConfig& config, std::string* error) override {
        std::unique_ptr<platform::Window> real = m_real.CreateWindow(config, error);
        if (!real) return nullptr;
        auto window = std::make_unique<InjectingWindow>(std::move(real));
        m_window = window.get();
        return window;
    }
    platform::MessageBoxResult ShowMessageBox(platform::Window* owner, const std::string& text,
                                              const std::string& caption, platform::MessageBoxButtons buttons,
                                              platform::MessageBoxIcon icon) override {
        (void)owner;  // the real backend knows only its own windows
        return m_real.ShowMessageBox(nullptr, text, caption, buttons, icon);
    }
    std::string GetClipboardText() override { return m_real.GetClipboardText(); }
    bool SetClipboardText(const std::string& utf8) override { return m_real.SetClipboardText(utf8); }
    platform::DisplayInfo GetDisplayInfo() override { return m_real.GetDisplayInfo(); }

private:
    platform::Backend& m_real;
    InjectingWindow* m_window = nullptr;
};
