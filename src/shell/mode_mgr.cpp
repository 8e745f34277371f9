/*
 * Runs one mode at a time: Run takes the pending type and world name as current, has the factory
 * build the mode, and takes it through init, run and exit before reading the pending pair again.
 * ChangeMode only rewrites that pair and clears the running mode's loop flag, so the switch waits
 * until the mode's own Run returns.
 */
#include "shell/mode_mgr.h"

#include "shell/globals.h"
#include "shell/mode.h"

#include <cstring>

CModeMgr g_modeMgr;

namespace {
// A null name becomes an empty one, and the last byte is set by hand because strncpy leaves a cut
// name unterminated.
void CopyWorldName(char (&to)[CModeMgr::kWorldNameSize], const char* from) {
    if (!from) from = "";
    std::strncpy(to, from, CModeMgr::kWorldNameSize - 1);
    to[CModeMgr::kWorldNameSize - 1] = '\0';
}
} // namespace

void CModeMgr::Run(int modeType, const char* worldName) {
    m_curModeType = m_nextModeType = modeType;
    CopyWorldName(m_curWorldName, worldName);
    CopyWorldName(m_nextWorldName, worldName);
    m_loginFailed = 0;
    while (m_isLooping && !g_isQuitRequested) {
        m_curModeType = m_nextModeType;
        std::memcpy(m_curWorldName, m_nextWorldName, sizeof m_curWorldName);
        std::unique_ptr<CMode> mode = m_factory ? m_factory(m_curModeType) : nullptr;
        if (!mode) break;  // no such mode: nothing can run
        m_curMode = mode.get();
        mode->OnInit(m_curWorldName);
        mode->Run();
        mode->OnExit();
        mode.reset();
        m_curMode = nullptr;
    }
}

void CModeMgr::ChangeMode(int modeType, const char* worldName) {
    if (m_curMode) m_curMode->m_isLooping = 0;
    CopyWorldName(m_nextWorldName, worldName);
    m_nextModeType = modeType;
}

void CModeMgr::Quit() {
    if (m_curMode) m_curMode->m_isLooping = 0;
    OpenQuitHomePage();
    m_isLooping = 0;
}
