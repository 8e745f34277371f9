/*
 * Serves the login mode with message boxes, windows looked up by id, and the steps of one frame.
 * Both classes work on a window manager they hold by reference, so it must outlive them. The frame
 * half also reads globals: the quit and restore flags, the mouse and the renderer.
 */
#include "shell/client_login_windows.h"

#include "render/renderer.h"
#include "replay/replay_mgr_placeholder.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mode.h"
#include "shell/mouse.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_window.h"

namespace {

// The caption of every login box, "메시지" in the client's code page.
const char kLoginCaption[] = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int kBoxWidth = 280, kBoxHeight = 120;
constexpr int kWaitWnd = 6;

} // namespace

int ClientLoginWindows::ErrorMsg(const std::string& text, int kind) {
    return m_mgr.ErrorMsg(text.c_str(), kind, 0, 0, 0, kLoginCaption, kBoxWidth, kBoxHeight);
}

bool ClientLoginWindows::IsModalBoxOpen() { return m_mgr.m_modalWnd != nullptr; }

void ClientLoginWindows::DestroyAllWindows() { m_mgr.DestroyAllWindows(); }

void ClientLoginWindows::RedrawAllWindows() { m_mgr.RedrawAllWindows(); }

bool ClientLoginWindows::OpenWindow(int id) { return m_mgr.OpenWindowById(id) != nullptr; }

bool ClientLoginWindows::HasWindow(int id) { return m_mgr.FindWindowById(id) != nullptr; }

void ClientLoginWindows::CloseWindow(int id) { m_mgr.CloseWindowById(id); }

void ClientLoginWindows::SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) {
    // A message for a window that is not open is dropped without notice.
    if (UIWindow* window = m_mgr.FindWindowById(id)) window->SendMsg(nullptr, message, a, b, c);
}

void ClientLoginWindows::AddListItem(int, const std::string&, const std::string&) {}

bool ClientLoginWindows::OpenWaitWindow(const std::string& text) {
    // The wait window takes its text when it is built; until then none opens.
    (void)text;
    return m_mgr.OpenWindowById(kWaitWnd) != nullptr;
}

void ClientLoginFrame::PumpMessages() { PumpWindowMessages(); }

void ClientLoginFrame::MousePass() {
    // The window manager's mouse pass follows a fresh poll, so it does not act on the previous
    // frame's buttons.
    g_mouse.ReadState();
    m_mgr.HandleMouseInput();
}

bool ClientLoginFrame::IsQuitRequested() { return g_isQuitRequested != 0; }

bool ClientLoginFrame::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }

void ClientLoginFrame::DrawFrame(CMode& mode, int, const std::string&, bool) {
    // The flag is cleared as it is handled, so one restore causes one full redraw; this happens
    // even when there is no renderer to draw with.
    if (g_isRestoreNeeded) {
        g_isRestoreNeeded = 0;
        m_mgr.RedrawAllWindows();
    }
    if (!g_renderer) return;
    g_renderer->Clear(true);
    m_mgr.UpdateAllWindows();
    m_mgr.DrawAllWindows();
    // The cursor is drawn after the windows so that it lies over them.
    mode.DrawCursor();
    mode.ProcessFadeIn();
    // The screenshot is taken between drawing the scene and flipping, and only when DrawScene
    // reports success.
    if (g_renderer->DrawScene()) mode.TakeScreenShot();
    g_renderer->Flip(true);
}
