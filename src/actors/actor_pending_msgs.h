#pragma once
// The actor messages whose handling is not built yet: each stands in this
// list (and tests/actors/pending-actor-messages.txt), is logged once when
// first reached and otherwise answered with 0.
#include "shell/pending_routes.h"

PendingRoutes& PendingActorMsgs();
