#include "navigation/navi_placeholder.h"

namespace {

// "유저인터페이스\navigation_interface\Navi_grid_" in the data's code page.
constexpr char kGridPrefix[] =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\navigation_interface\\Navi_grid_";

} // namespace

CNavi g_navi;
CWorldViewData g_worldViewData;

CNavi::CNavi() {
    for (size_t i = 0; i < m_gridTextures.size(); ++i)
        m_gridTextures[i] = kGridPrefix + std::to_string(i) + ".tga";
}
