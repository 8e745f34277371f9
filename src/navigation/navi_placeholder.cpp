/*
 * Defines the single g_navi object, which starts with an empty graph.
 */
#include "navigation/navi_placeholder.h"

CNavi g_navi;
