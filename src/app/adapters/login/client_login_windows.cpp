#include "app/adapters/login/client_login_windows.h"

#include "files/formats/bitmap_source.h"
#include "render/device.h"
#include "render/renderer.h"
#include "login/wait_wnd.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "app/clientinfo/client_info.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/log_once.h"
#include "shell/main_window.h"
#include "shell/mode.h"
#include "shell/mouse.h"
#include "ui/manager/ui_window_mgr.h"
#include "login/server_select_wnd.h"
#include "ui/skin/ui_path.h"
#include "windows/replay/select_replay_wnd.h"
#include "ui/window/ui_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The caption of every login box, "메시지" in the client's code page.
const char kLoginCaption[] = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int kBoxWidth = 280, kBoxHeight = 120;

// --- Start-up figure (bench/startup): the first presented login frame ---
// With QUORVANE_REPORT_FIRST_FRAME set, the first login frame presented says
// so on stderr, once.
void ReportFirstLoginFrame() {
    static LogOnce reported(1);
    if (!reported.First(0)) return;
    const char* asked = std::getenv("QUORVANE_REPORT_FIRST_FRAME");
    if (!asked || !*asked) return;
    std::fprintf(stderr, "quorvane: first login frame presented\n");
    std::fflush(stderr);
}
// --- end of the start-up figure ---

} // namespace

int ClientLoginWindows::ErrorMsg(const std::string& text, int kind) {
    return m_mgr.ErrorMsg(text.c_str(), kind, 0, 0, 0, kLoginCaption, kBoxWidth, kBoxHeight);
}

bool ClientLoginWindows::IsModalBoxOpen() { return m_mgr.m_modalWnd != nullptr; }

void ClientLoginWindows::DestroyAllWindows() { m_mgr.DestroyAllWindows(); }

void ClientLoginWindows::RedrawAllWindows() { m_mgr.RedrawAllWindows(); }

// A login window keeps its place unless it would reach past the screen's
// bottom or right edge: the list window, 200 high at 300 of a 480-high
// screen, would hide its OK and Cancel buttons below the bottom. It then
// moves up (or left) until its whole frame shows.
bool ClientLoginWindows::OpenWindow(int id) {
    UIWindow* window = m_mgr.OpenWindowById(id);
    if (!window) return false;
    const int x = std::max(0, std::min(window->m_x, m_mgr.m_screenWidth - window->m_w));
    const int y = std::max(0, std::min(window->m_y, m_mgr.m_screenHeight - window->m_h));
    if (x != window->m_x || y != window->m_y) window->Move(x, y);
    return true;
}

bool ClientLoginWindows::HasWindow(int id) { return m_mgr.FindWindowById(id) != nullptr; }

void ClientLoginWindows::CloseWindow(int id) { m_mgr.CloseWindowById(id); }

void ClientLoginWindows::SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) {
    if (UIWindow* window = m_mgr.FindWindowById(id)) window->SendMsg(nullptr, message, a, b, c);
}

void ClientLoginWindows::AddListItem(int id, const std::string& item, const std::string& balloon) {
    UIWindow* window = m_mgr.FindWindowById(id);
    if (auto* list = dynamic_cast<login::UISelectServerWnd*>(window)) list->AddItem(item, balloon);
    else if (auto* files = dynamic_cast<UISelectReplayDataWnd*>(window)) files->AddFile(item);
}

bool ClientLoginWindows::OpenWaitWindow(const std::string& text) {
    UIWindow* window = m_mgr.OpenWindowById(UIWaitWnd::kWindowId);
    if (auto* wait = dynamic_cast<UIWaitWnd*>(window)) wait->SetMessage(text.c_str());
    return window != nullptr;
}

void ShowWallpaperPicture(UIWindowMgr& mgr, IBitmapSource& pictures, const std::string& picture) {
    TexBitmap bitmap;
    if (pictures.LoadBitmap(ResolveUIPath(picture.c_str()), bitmap)) mgr.SetWallpaper(&bitmap);
    else mgr.SetWallpaper(nullptr);
}

void ClientLoginWindows::SetWallpaper(const std::string& picture) { ShowWallpaperPicture(m_mgr, m_pictures, picture); }

const std::vector<std::string>& ClientLoadingPictures::LoadingPictures() { return g_loadingScreens; }

bool ClientLoadingPictures::IsRandomLoadingScreen() { return g_session.m_isRandomLoadingScreen; }

void ClientLoadingPictures::ShowWallpaper(const std::string& picture) {
    ShowWallpaperPicture(m_mgr, m_pictures, picture);
}

void ClientLoginFrame::PumpMessages() { PumpWindowMessages(); }

void ClientLoginFrame::MousePass() {
    g_mouse.ReadState();
    m_mgr.HandleMouseInput();
}

bool ClientLoginFrame::IsQuitRequested() { return g_isQuitRequested != 0; }

bool ClientLoginFrame::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }

bool ClientLoginFrame::RestoreLostSurfaces() {
    if (!g_isRestoreNeeded) return false;
    g_isRestoreNeeded = 0;
    if (g_3dDevice) g_3dDevice->RestoreAllSurfaces();
    return true;
}

bool ClientLoginFrame::IsDrawingPaused() { return false; }

void ClientLoginFrame::DrawFrame(CMode& mode, login::LoginLayers layers, bool watermark) {
    if (!g_renderer || !CFrameTimer::IsRenderFrame()) return;
    g_renderer->Clear(true);
    m_mgr.UpdateAllWindows();
    if (layers.backdrop) m_mgr.DrawLoginBackdrop();
    if (layers.wallpaper) m_mgr.DrawWallpaper();
    m_mgr.DrawAllWindows();
    mode.DrawCursor();
    mode.ProcessFadeIn();
    if (!g_renderer->DrawScene()) return;
    if (watermark) m_mgr.DrawSerialWatermark();
    // The screenshot reads the back buffer, which the flip gives away.
    mode.TakeScreenShot();
    g_renderer->Flip(true);
    ReportFirstLoginFrame();
}
