/*
 * Runs a bare login screen that reads the mouse and, when there is a renderer, draws the fade, the
 * help balloon and the cursor. The start state comes from a global that is set back to 3 once
 * read, so another value holds for one entry only.
 */
#include "login/login_mode_placeholder.h"

#include "render/renderer.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mouse.h"

void CLoginMode::OnInit(const char*) {
    m_subMode = g_loginStartSubMode;
    g_loginStartSubMode = 3;
    m_frameCount = 0;
    m_nextSubMode = -1;
    g_mouse.ResetButtons();
}

int CLoginMode::Run() {
    const int result = RunLoop(true, 0);
    FadeOut(false);
    return result;
}

void CLoginMode::OnUpdate() {
    PumpWindowMessages();
    g_mouse.ReadState();
    if (g_renderer) {
        g_renderer->Clear(true);
        ProcessFadeIn();
        UpdateHelpBalloon();
        DrawCursor();
        NoOpFrameHook();
        if (g_renderer->DrawScene()) TakeScreenShot();
        g_renderer->Flip(true);
    }
}

void CLoginMode::OnExit() {
    if (g_renderer) g_renderer->ReleaseSpriteTextures();
}
