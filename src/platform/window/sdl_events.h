#pragma once
// SDL's events in the client's terms, apart from the window so that the
// mapping can be checked event by event.
#include "platform/window/window.h"

#include <SDL.h>

#include <cstdint>

namespace platform {

// Fills `out` from `e` and returns true when `e` is something the client
// handles. Window events of other windows than `windowId` are skipped, as are
// keys and buttons the client has no name for (keys then read as 0).
bool TranslateSdlEvent(const SDL_Event& e, uint32_t windowId, Event& out);

} // namespace platform
