/*
 * Defines the shell's shared values with the defaults they hold until start-up code changes them.
 * They are plain variables without locking. The quit page alone is kept private to this code and
 * is reached through its functions.
 */
#include "shell/globals.h"

#include "platform/core/process.h"

platform::Window* g_mainWindow = nullptr;
int g_isAppActive = 0;
int g_isQuitRequested = 0;
int g_isRestoreNeeded = 0;
int g_windowWidth = 640;
int g_windowHeight = 480;
int g_isFullScreenMode = 0;
int g_displayWidth = 640;
int g_displayHeight = 480;
int g_displayBitsPerPixel = 16;
std::string g_startFolder;

bool g_replayFromCommandLine = false;
bool g_hasHandover = false;
char g_handoverTicket[500] = {};
char g_handoverAccount[24] = {};
char g_handoverTag[24] = {};
bool g_isPcClient = false;
int g_loginStartSubMode = 0;
unsigned g_timerPeriod = 0;

namespace {
std::string g_quitHomePage;
}

void SetQuitHomePage(std::string url) { g_quitHomePage = std::move(url); }
const std::string& QuitHomePage() { return g_quitHomePage; }

void OpenQuitHomePage() {
    // An empty address, the state before SetQuitHomePage is called, opens nothing.
    if (!g_quitHomePage.empty()) platform::OpenUrl(g_quitHomePage);
}
