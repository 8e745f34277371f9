#pragma once
// The mode messages the game mode knows and does not answer yet: each game
// mode logs each once and returns 0.
#include "shell/pending_routes.h"

PendingRoutes MakePendingModeMessages();
