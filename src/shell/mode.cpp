/*
 * Runs the frame loop of a mode and answers its quit and screenshot messages; SendMsg and the
 * mode's own methods only set fields, which RunLoop reads at the start of its next pass.
 */
#include "shell/mode.h"

#include "platform/core/clock.h"
#include "shell/globals.h"
#include "shell/mode_mgr.h"

namespace {
bool (*g_subModeBlocker)() = nullptr;
}

void SetSubModeChangeBlocker(bool (*isBlocked)()) { g_subModeBlocker = isBlocked; }

void NoOpModeHook(int) {}

CMode::CMode() {
    uint32_t now = platform::NowMs();
    m_helpBalloonTime = now;
    m_cursorStartTime = now;
}

intptr_t CMode::SendMsg(int msg, intptr_t param1, intptr_t, intptr_t, intptr_t) {
    switch (msg) {
    case kMsgQuit:
        m_isLooping = 0;
        OpenQuitHomePage();
        g_modeMgr.m_isLooping = 0;
        break;
    case kMsgScreenShot:
        m_isScreenShotRequested = 1;
        // The text is copied into the string, so the caller's buffer may go; null keeps the
        // previous prefix.
        if (param1) m_screenShotPrefix = reinterpret_cast<const char*>(param1);
        break;
    default: break;
    }
    return 0;
}

int CMode::RunLoop(bool countFrames, uint32_t sleepMs) {
    while (m_isLooping && !g_isQuitRequested) {
        bool blocked = g_subModeBlocker && g_subModeBlocker();
        if (!blocked && m_nextSubMode != -1) {
            NoOpModeHook(0);
            m_subMode = m_nextSubMode;
            m_frameCount = 0;
            // Cleared before OnChangeState, so a change requested from inside it survives until
            // the next pass.
            m_nextSubMode = -1;
            OnChangeState(m_subMode);
        }
        NoOpModeHook(1);
        OnUpdate();
        if (countFrames) ++m_frameCount;
        if (sleepMs) platform::SleepMs(sleepMs);
    }
    NoOpModeHook(0);
    return 1;
}
