#pragma once
// The login mode's windows and frame in the client: the window manager's
// boxes and windows by id, and one frame of the main window's messages,
// mouse pass and drawing.
#include "login/login_neighbours.h"

#include "login/loading_wnd.h"

class IBitmapSource;
class UIWindowMgr;

// The UI picture (through the skin and language folders) becomes the
// manager's wallpaper; a picture that cannot be read removes it.
void ShowWallpaperPicture(UIWindowMgr& mgr, IBitmapSource& pictures, const std::string& picture);

class ClientLoginWindows final : public login::ILoginWindows {
public:
    ClientLoginWindows(UIWindowMgr& mgr, IBitmapSource& pictures) : m_mgr(mgr), m_pictures(pictures) {}
    int ErrorMsg(const std::string& text, int kind) override;
    bool IsModalBoxOpen() override;
    void DestroyAllWindows() override;
    void RedrawAllWindows() override;
    bool OpenWindow(int id) override;
    bool HasWindow(int id) override;
    void CloseWindow(int id) override;
    void SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) override;
    // The row goes to the list window of that id (nothing when it is not one).
    void AddListItem(int id, const std::string& item, const std::string& balloon) override;
    // The wait window (id 6) showing the text.
    bool OpenWaitWindow(const std::string& text) override;
    // The UI picture (through the skin and language folders) becomes the
    // wallpaper; a picture that cannot be read removes it.
    void SetWallpaper(const std::string& picture) override;

private:
    UIWindowMgr& m_mgr;
    IBitmapSource& m_pictures;
};

// The loading windows' pictures: the client information's list, the
// session's random switch, the wallpaper of the window manager.
class ClientLoadingPictures final : public ILoadingPictures {
public:
    ClientLoadingPictures(UIWindowMgr& mgr, IBitmapSource& pictures) : m_mgr(mgr), m_pictures(pictures) {}
    const std::vector<std::string>& LoadingPictures() override;
    bool IsRandomLoadingScreen() override;
    void ShowWallpaper(const std::string& picture) override;

private:
    UIWindowMgr& m_mgr;
    IBitmapSource& m_pictures;
};

class ClientLoginFrame final : public login::ILoginFrame {
public:
    explicit ClientLoginFrame(UIWindowMgr& mgr) : m_mgr(mgr) {}
    void PumpMessages() override;
    void MousePass() override;
    bool IsQuitRequested() override;
    bool IsReplayPlaying() override;
    bool RestoreLostSurfaces() override;
    // PLACEHOLDER: the window procedure has no inactive-drawing flag yet, so
    // an inactive window keeps drawing its frames.
    bool IsDrawingPaused() override;
    void DrawFrame(CMode& mode, login::LoginLayers layers, bool watermark) override;

private:
    UIWindowMgr& m_mgr;
};
