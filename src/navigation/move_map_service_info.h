#pragma once
// The teleport-service map lists and the mini-map positions that the Lua
// data files register through the data tables' host functions. The world
// map runs the data's fill functions again each time it opens; each fill
// starts from what the tables held before the first one.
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
    // Before a fill: the first keeps what the tables hold as they are, each
    // later one puts the tables back to that, so that filling again does not
    // list every destination once more.
    void BeginRefill();

    // Map names by service key, in the order the scripts added them.
    std::map<std::string, std::vector<std::string>> m_serviceMapLists;
    // Mini-map positions by map name.
    std::map<std::string, std::pair<float, float>> m_exceptionMiniMapPos;

private:
    bool m_kept = false;
    std::map<std::string, std::vector<std::string>> m_keptServiceMapLists;
    std::map<std::string, std::pair<float, float>> m_keptMiniMapPos;
};
