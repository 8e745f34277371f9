#include "ui/manager/ui_window_mgr_placeholder.h"

UIWindowMgr g_windowMgr;
