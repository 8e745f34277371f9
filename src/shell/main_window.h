#pragma once
// The client's one window: creation, the window procedure that turns the
// desktop's events into the client's reactions, the per-frame event pump,
// and the active flag.
#include "platform/window/window.h"

#include <cstdint>

class IWindowProcTargets;

// Where the window goes: a saved position beyond the screen's right or bottom
// edge is centred, a negative one becomes 0; none saved: centred.
struct WindowPlacement {
    bool hasSavedX = false, hasSavedY = false;
    int savedX = 0, savedY = 0;
};
int PlaceWindowAxis(bool hasSaved, int saved, int screenSize, int windowSize);

// Creates the main window (g_windowWidth x g_windowHeight client area, title
// "Quorvane") through `backend`. On failure shows "Window Creation Failed"
// (caption "ERROR", no owner) and returns false.
bool CreateMainWindow(platform::Backend& backend, const WindowPlacement& placement);
// Pumps, then destroys the window.
void DestroyMainWindow();

// The procedure's targets; null: the do-nothing defaults.
void SetWindowProcTargets(IWindowProcTargets* targets);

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
