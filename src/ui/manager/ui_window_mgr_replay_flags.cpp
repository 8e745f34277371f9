// The per-window replay switches.
// PLACEHOLDER until the replay flags are built: clicks pass in every window
// and nothing is recorded.
#include "ui/manager/ui_window_mgr.h"

int UIWindowMgr::GetReplayWindowFlag(int kind, int) const { return kind == 3 ? 1 : 0; }
