#include "shell/crash_handler_placeholder.h"

namespace {
bool g_installed = false;
}

bool InstallCrashHandler() {
    if (g_installed) return false;
    g_installed = true;
    return true;
}

void RemoveCrashHandler() { g_installed = false; }
