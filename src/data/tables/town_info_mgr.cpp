/*
 * Fills per-map lists of facilities by running a Lua table script, and answers lookups by map name
 * and position in the list. Init hands the script a C callback, which checks and converts the
 * arguments of a row and passes them to the shared manager. Lookups return copies, so a caller
 * holds nothing that points into the stored lists.
 */
#include "data/tables/town_info_mgr.h"

#include <lua.hpp>

#include "data/lua/lua_call_values.h"
#include "data/lua/table_script.h"
#include "data/tables/data_words.h"

namespace {

// Does not check its index: the kind must already be within range, which AddTownInfo tests before
// calling.
const std::string& KindIcon(int32_t kind)
{
    static const std::string icons[CTownInfoMgr::kKindCount] = {
        ToDataCodePage("유저인터페이스\\Information\\Store.bmp"),
        ToDataCodePage("유저인터페이스\\Information\\Weaponshop.bmp"),
        ToDataCodePage("유저인터페이스\\Information\\ArmorShops.bmp"),
        ToDataCodePage("유저인터페이스\\Information\\Smithy.bmp"),
        ToDataCodePage("유저인터페이스\\Information\\Guide.bmp"),
        ToDataCodePage("유저인터페이스\\Information\\Inn.bmp"),
        ToDataCodePage("유저인터페이스\\Information\\didez.bmp"),
    };
    return icons[kind];
}

}  // namespace

bool CTownInfoMgr::Init(const char* fileName)
{
    return RunTableScript(fileName, "main", {{"AddTownInfo", TownInfo_AddTownInfo}}, "CTownInfoMgr");
}

bool CTownInfoMgr::AddTownInfo(std::string map, std::string label, int32_t x, int32_t y,
                               int32_t kind)
{
    if (kind < 0 || kind >= kKindCount)
        return false;
    // The first row of a map creates its list. Rows keep the order of the script's calls, and that
    // order is the index GetTownInfo takes.
    m_towns[map].push_back({std::move(label), x, y, KindIcon(kind)});
    return true;
}

TOWN_INFO CTownInfoMgr::GetTownInfo(std::string mapName, int32_t index) const
{
    // "town.gat" and "town" both look up "town". Stored names are not cut, so the script has to
    // give them without an extension.
    const auto dot = mapName.find('.');
    if (dot != std::string::npos)
        mapName.resize(dot);
    const auto it = m_towns.find(mapName);
    // The cast also rejects negative indexes: -1 becomes 4294967295, which is past the end of the
    // list.
    if (it == m_towns.end() || static_cast<uint32_t>(index) >= it->second.size())
        return {};
    return it->second[static_cast<uint32_t>(index)];
}

int TownInfo_AddTownInfo(lua_State* L)
{
    if (!CheckTableScriptArgs(L, "ssnnn"))
        return 2;
    size_t mapLength = 0;
    size_t labelLength = 0;
    // Negative positions count from the top of the stack, so -5 is the first argument and -1 the
    // last.
    const char* map = lua_tolstring(L, -5, &mapLength);
    const char* label = lua_tolstring(L, -4, &labelLength);
    const int32_t x = TruncToInt32(lua_tonumber(L, -3));
    const int32_t y = TruncToInt32(lua_tonumber(L, -2));
    const int32_t kind = TruncToInt32(lua_tonumber(L, -1));
    CTownInfoMgr* mgr = CTownInfoMgr::GetInstance();
    if (mgr && !mgr->AddTownInfo(std::string(map, mapLength), std::string(label, labelLength), x,
                                 y, kind)) {
        // The script receives two results, false and the message, so the count returned must be 2.
        lua_pushboolean(L, 0);
        lua_pushstring(L, "5th argment is must be a facility kind from 0 to 6");
        return 2;
    }
    return TableScriptGood(L);
}
