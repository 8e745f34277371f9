#pragma once
// A message box the client draws itself, for desktops where the system's
// cannot be shown (SDL's needs X core fonts or a helper program, which a
// plain X server lacks): a window of its own with the caption as its title,
// the text wrapped in the desktop's sans font, and its buttons. Enter
// answers the first button, Escape and closing the window the last; a
// request to end the program (platform::TerminationRequested) closes it
// as Escape does. Needs the SDL video subsystem on a desktop (the X11 or
// Wayland driver): the offscreen and dummy drivers show no box.
#include <string>

#include "platform/window/window.h"

namespace platform {

// The answer, or Failed when no window or font could be had.
MessageBoxResult ShowDrawnMessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons);

} // namespace platform
