/*
 * Declares four adapters without data members, so one instance is as good as another and they own
 * none of the windows or resources that pass through them.
 */
#pragma once
// The modes' frame drawing wired to the client's window manager, session,
// mouse, keyboard and resource manager (mode_screen_neighbours.h).
#include "shell/mode_screen_neighbours.h"

class ClientModeWindows final : public IModeWindows {
public:
    void DispatchUiMessage(int message, intptr_t a, intptr_t b) override;
    bool AddWindow(UIWindow* window) override;
    void BringToTop(UIWindow* window) override;
    void QueueWindowDelete(UIWindow* window) override;
    void DrawBitmapAt(int x, int y, const char* bitmapName) override;
};

class ClientModeSession final : public IModeSession {
public:
    std::string ReplaceUnderscores(const std::string& text) override;
    uint32_t AccountId() override;
    std::string ServerName() override;
    int ServiceType() override;
};

// The pointer position, button and Ctrl state are read separately, so one frame's values come from
// several calls and not from one snapshot.
class ClientModeInput final : public IModeInput {
public:
    int MouseX() override;
    int MouseY() override;
    int PrimaryButton() override;
    bool IsCtrlHeld() override;
};

// Either method returns null when the named resource is not of the type asked for.
class ClientModeResources final : public IModeResources {
public:
    CActRes* GetAction(const char* name) override;
    CSprRes* GetSprite(const char* name) override;
};
