#include "navigation/navi_placeholder.h"

CNavi g_navi;
CWorldViewData g_worldViewData;
