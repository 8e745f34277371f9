#pragma once
// The client's one window: creation, the window procedure that turns the
// desktop's events into the client's reactions, the per-frame event pump,
// and the active flag.
#include "platform/window/window.h"

#include <cstdint>
#include <string>

struct WindowNeighbours;

// Where the window goes: a saved position beyond the screen's right or bottom
// edge is centred, a negative one becomes 0; none saved: centred.
struct WindowPlacement {
    bool hasSavedX = false, hasSavedY = false;
    int savedX = 0, savedY = 0;
};
int PlaceWindowAxis(bool hasSaved, int saved, int screenSize, int windowSize);
// The position the window is created with: with none saved, a request that
// the desktop centre it (on the display it shows the window on, whatever
// size the client could read), unless the window is larger than the
// screen, which puts it at the edge; a saved one as PlaceWindowAxis.
inline constexpr int kCentredWindowAxis = -1;
int StartWindowAxis(bool hasSaved, int saved, int screenSize, int windowSize);

// Creates the main window (g_windowWidth x g_windowHeight client area, the
// saved options' "WIDTH" and "HEIGHT", placed by StartWindowAxis, titled with
// the product name) through `backend`; its procedure hands input to
// `neighbours`, which must outlive the window. On failure shows "Window
// Creation Failed" (caption "ERROR", no owner) and returns false.
bool CreateMainWindow(platform::Backend& backend, const WindowPlacement& placement, const std::string& title,
                      const WindowNeighbours& neighbours);
// Pumps, opens the home page, then destroys the window. The window is only
// ever destroyed here, never by a static destructor: after exit() the
// display it belongs to may be gone.
void DestroyMainWindow();

// Handles one event of the main window.
void WndProc(const platform::Event& event);
// Handles every waiting event of the main window; returns when none is left.
void PumpWindowMessages();
// How often the events were pumped: once per frame of a mode.
uint64_t PumpCount();
// Called with the new count on every pump (a test hook of the program).
void SetPumpObserver(void (*observer)(uint64_t count));
// Stores the active flag; the device follows: the mouse is acquired while
// active and given up while not.
void SetAppActive(bool active);
