#pragma once
// The login mode's windows and frame in the client: the window manager's
// boxes and windows by id, and one frame of the main window's messages,
// mouse pass and drawing.
#include "login/login_neighbours.h"

class UIWindowMgr;

class ClientLoginWindows final : public login::ILoginWindows {
public:
    explicit ClientLoginWindows(UIWindowMgr& mgr) : m_mgr(mgr) {}
    int ErrorMsg(const std::string& text, int kind) override;
    bool IsModalBoxOpen() override;
    void DestroyAllWindows() override;
    void RedrawAllWindows() override;
    bool OpenWindow(int id) override;
    bool HasWindow(int id) override;
    void CloseWindow(int id) override;
    void SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) override;
    // PLACEHOLDER: the server-select window and its list box are not built;
    // until they are, the window is never there and no item is added.
    void AddListItem(int id, const std::string& item, const std::string& balloon) override;
    bool OpenWaitWindow(const std::string& text) override;
    // PLACEHOLDER: the window manager has no wallpaper yet; the picture's
    // name is kept for it.
    void SetWallpaper(const std::string& picture) override { m_wallpaper = picture; }
    const std::string& Wallpaper() const { return m_wallpaper; }

private:
    UIWindowMgr& m_mgr;
    std::string m_wallpaper;
};

class ClientLoginFrame final : public login::ILoginFrame {
public:
    explicit ClientLoginFrame(UIWindowMgr& mgr) : m_mgr(mgr) {}
    void PumpMessages() override;
    void MousePass() override;
    bool IsQuitRequested() override;
    bool IsReplayPlaying() override;
    void DrawFrame(CMode& mode, int state, const std::string& background, bool watermark) override;

private:
    UIWindowMgr& m_mgr;
};
