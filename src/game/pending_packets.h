#pragma once
// The zone packets the length table knows and the game mode does not handle
// yet: the pump skips them, and each game mode logs each once.
#include "shell/pending_routes.h"

PendingRoutes MakePendingPackets();
