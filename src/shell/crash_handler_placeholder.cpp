/*
 * Keeps one flag per object, so installing works again after a removal.
 */
#include "shell/crash_handler_placeholder.h"

bool CrashHandlerPlaceholder::InstallCrashHandler() {
    if (m_installed) return false;
    m_installed = true;
    return true;
}

void CrashHandlerPlaceholder::RemoveCrashHandler() { m_installed = false; }
