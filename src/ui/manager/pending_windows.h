#pragma once
// The window ids of the table whose class the client does not build yet:
// opening one makes nothing, and the window manager logs it once.
#include "shell/pending_routes.h"

PendingRoutes MakePendingWindows();
