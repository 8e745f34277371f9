#pragma once
// What the main chat window does not do yet: the tab commands (filter,
// delete, detach, new tab) and the tab messages (rename, detach, re-attach).
// Each says once, when first reached, that it is not built.
#include "shell/pending_routes.h"

PendingRoutes& PendingChatWindowCommands();
PendingRoutes& PendingChatWindowMessages();
