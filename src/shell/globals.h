#pragma once
// Process-wide values of the shell, set during start-up and by the window
// procedure, read all over the client.
#include <cstdint>
#include <string>

namespace platform {
class Window;
}

// Main window state.
extern platform::Window* g_mainWindow;  // the client's one window; null before it exists
extern int g_isAppActive;               // 1 while the main window is the active window
extern int g_isQuitRequested;           // set to 1 when the window is closed; never cleared
extern int g_isRestoreNeeded;           // set on activation; the modes' frames clear it
extern int g_windowWidth;               // client size: 640 x 480 until the options say otherwise
extern int g_windowHeight;
extern std::string g_startFolder;       // the working folder right after the window was made

// Display mode the options chose, read when the 3D device is created.
extern int g_isFullScreenMode;          // "ISFULLSCREENMODE"
extern int g_displayWidth;              // "WIDTH"
extern int g_displayHeight;             // "HEIGHT"
extern int g_displayBitsPerPixel;       // "BITPERPIXEL"

// Command line.
extern bool g_replayFromCommandLine;    // "Replay": play a replay instead of connecting
extern bool g_hasHandover;              // a launcher handed login fields over with "-t:"
extern char g_handoverTicket[500];      // never logged or shown
extern char g_handoverAccount[24];
extern char g_handoverTag[24];
extern bool g_isPcClient;               // "pc" on the command line
extern int g_loginStartSubMode;         // the login mode's first sub-mode
extern unsigned g_timerPeriod;          // timer period begun at start-up (always 0 here)

// The fixed page opened in the web browser when the player quits (close box
// or quit message), set at start-up for service type 11; empty: nothing is
// opened. It is not the client information's home page ("viewhomepage"),
// which the window manager holds and the window opens when it is destroyed.
void SetQuitHomePage(std::string url);
const std::string& QuitHomePage();
// Opens the quit home page, when there is one.
void OpenQuitHomePage();
