#pragma once
// The client's window manager and language object, as start-up, shut-down
// and the window procedure see them.
#include "shell/startup_neighbours.h"
#include "text/platform_ime.h"

class ClientWindowMgr final : public IWindowLayout, public IWindowInput {
public:
    void SetupWindowManager(int width, int height) override;
    void ReleaseWallpaper() override;
    void DestroyAllWindowsAndSaveLayout() override;

    bool HandleKeyInput(const KeyInput& key) override;
    void SetHeldModifiers(uint16_t modifiers) override;
    bool IsTextInputOn() override;
    void ClearChatInput() override;
    bool IsChatEditFocused() override;
    bool HandleShortcutKey(const KeyInput& key) override;
    int SendKeyToFocusWindow(const KeyInput& key) override;
    std::string HomePageAddress() override;
};

// Text input goes to the language object through the desktop's input method.
class ClientLanguage final : public ILanguageInput {
public:
    ClientLanguage();
    ~ClientLanguage() override;
    ClientLanguage(const ClientLanguage&) = delete;
    ClientLanguage& operator=(const ClientLanguage&) = delete;

    void OnTextEvent(const platform::Event& event, bool textInputOn) override;
    void OnKeyDown(const KeyInput& key) override;
    // The main window's IME; the client's wiring installs it as the IME
    // context.
    IImeContext& ImeContext() { return m_ime; }

private:
    text::PlatformIme m_ime;
};
