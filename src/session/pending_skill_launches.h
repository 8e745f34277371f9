#pragma once
// The launcher's skills that have no steps yet.
#include "shell/pending_routes.h"

PendingRoutes MakePendingSkillLaunches();
