#pragma once
// The mode messages the game mode knows and does not answer yet: each game
// mode logs each once and returns 0.
#include "shell/pending_routes.h"

PendingRoutes MakePendingModeMessages();

// The windows that take a by-name drag released over the world and are not
// built yet: the shortcut bar (drag kind 7) and the entry-queue window
// (kind 16). The drag ends there and the first reach of each is logged.
PendingRoutes& PendingByNameDropWindows();
