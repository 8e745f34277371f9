#pragma once
// The three maps the saved-point lists name: a meadow, a hollow and a mill.
#include <memory>

#include "navigation/navi_route.h"

namespace fuzznavi {

inline void AddThreeMaps(CNavi& navi) {
    navi.m_maps.push_back(std::make_unique<CNavi_Map>(0, 5001, "meadow", "Meadow", 24, 24));
    navi.m_maps.push_back(std::make_unique<CNavi_Map>(1, 5001, "hollow", "Hollow", 16, 12));
    navi.m_maps.push_back(std::make_unique<CNavi_Map>(2, 0, "mill", "Mill", 20, 20));
}

}  // namespace fuzznavi
