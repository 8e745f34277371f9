#pragma once
// Placeholder for the navigation subsystem: the teleport-service map lists
// and the mini-map positions that the Lua data files register through the
// data tables' host functions. The world map window that draws them is not
// built yet.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/lua/neighbours.h"

class CDidezMoveMapServiceInfo final : public IMoveMapServiceLists {
public:
    static CDidezMoveMapServiceInfo& Instance();

    void AddServiceMap(const std::string& key, const std::string& mapName) override;
    void SetExceptionMiniMapPos(const std::string& mapName, float x, float y) override;
    void Clear();

    // Map names by service key, in the order the scripts added them.
    std::map<std::string, std::vector<std::string>> m_serviceMapLists;
    // Mini-map positions by map name.
    std::map<std::string, std::pair<float, float>> m_exceptionMiniMapPos;
};
