/*
 * Builds the navigation graph by asking script functions for numbered rows, and answers lookups in
 * it. Maps come first, then the objects and links placed on them, and last the walking distances,
 * which become raw pointers between links, NPCs and scrolls. Maps and scrolls are owned by the two
 * lists here, so those pointers hold only until ClearTables. A row whose map is not loaded is
 * skipped, while a missing name or an end mark finishes a table. Lookups by map name compare one
 * map after another and take the first match.
 */
#include "navigation/navi_tables.h"

#include <optional>

#include "data/lua/lua_bridge.h"
#include "data/lua/neighbours.h"
#include "platform/core/log.h"

namespace {

using Text = std::optional<std::string>;

// A text the scripts answered, cut at the graph's bound.

void ShowReadError(const char* what, int row)
{
    DataErrorBox(std::string(what) + " " + std::to_string(row));
}

// The failure texts, in the data's code page: "<table> 루아 읽기 실패",
// "워프 길 정보 읽기 실패" and "정보 읽기 실패".
constexpr const char* kLuaReadFailed = "\xB7\xE7\xBE\xC6 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0";
const std::string kMapFailed = std::string("Map ") + kLuaReadFailed;
const std::string kNpcFailed = std::string("Npc ") + kLuaReadFailed;
const std::string kMobFailed = std::string("\xB8\xF3\xBD\xBA\xC5\xCD ") + kLuaReadFailed;
const std::string kLinkFailed = std::string("Link ") + kLuaReadFailed;
const std::string kWarpPathFailed =
    "\xBF\xF6\xC7\xC1 \xB1\xE6 \xC1\xA4\xBA\xB8 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0";
// Strings in one source file are initialised in the order they are defined, so this one must stay
// below kWarpPathFailed.
const std::string kNpcWarpPathFailed = std::string("Npc ") + kWarpPathFailed;
const std::string kScrollFailed = "Scroll \xC1\xA4\xBA\xB8 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0";

}  // namespace

// Also the first step of a reload, so pointers to maps, links, objects or scrolls that were
// fetched earlier are invalid after LoadTables.
void CNaviTables::ClearTables()
{
    // Nothing may point into the graph about to go.
    ClearSearchState();
    m_currentMap = nullptr;
    // Scrolls point to their destination maps and to links on them, so they go before the maps.
    m_scrolls.clear();
    m_maps.clear();
    m_counts = {};
}

bool CNaviTables::LoadTables(CLuaBridge& lua)
{
    ClearTables();
    // Maps must be loaded first because the other loaders find theirs by name and drop a row whose
    // map is unknown. Links must be there before the link distances and the scrolls, which look up
    // links by id.
    LoadMaps(lua);
    LoadObjects(lua, false);
    LoadObjects(lua, true);
    LoadLinks(lua);
    LoadLinkDistances(lua);
    // The scrolls before the NPCs' passes, which may name them.
    LoadScrolls(lua);
    LoadNpcDistances(lua);
    // Stays null when no loaded map has this name.
    m_currentMap = FindMap(kStartMapName);
    return true;
}

void CNaviTables::LoadMaps(CLuaBridge& lua)
{
    // Script rows count from 1. The loop ends at the first row without a name, at a failed query
    // or at the bound.
    for (int i = 1; i <= kMaxMapRows; ++i) {
        Text name, display;
        int32_t kind = 0, width = 0, height = 0;
        if (!lua.CallByName("queryNavi_MapInfo", "d>ssddd", i, &name, &display, &kind, &width, &height)) {
            ShowReadError(kMapFailed.c_str(), i);
            return;
        }
        if (!name)
            return;
        // The map's first argument is its position in `m_maps`: row 1 gets 0, row 2 gets 1.
        m_maps.push_back(std::make_unique<CNavi_Map>(int32_t(m_maps.size()), kind, navi::CutText(name),
                                                     navi::CutText(display), width, height));
        ++m_counts.maps;
    }
}

// NPC and monster rows have the same columns, so one loop serves both; the flag picks the query,
// the error text, the list on the map and the counter.
void CNaviTables::LoadObjects(CLuaBridge& lua, bool monsters)
{
    const char* function = monsters ? "queryNavi_MobInfo" : "queryNavi_NpcInfo";
    for (int i = 1; i <= kMaxObjectRows; ++i) {
        Text mapName, name, sprite;
        int32_t id = 0, type = 0, job = 0, x = 0, y = 0;
        // The letters before `>` describe what goes in and those after it what comes back, s for a
        // text and d for a number. They must match the number, order and types of the pointers
        // that follow.
        if (!lua.CallByName(function, "d>sdddssdd", i, &mapName, &id, &type, &job, &name, &sprite, &x, &y)) {
            ShowReadError((monsters ? kMobFailed : kNpcFailed).c_str(), i);
            return;
        }
        if (!mapName)
            return;
        CNavi_Map* map = FindMap(navi::CutText(mapName).c_str());
        // The object is dropped and not counted, but the rows after it are still read.
        if (!map)
            continue;
        auto object = std::make_unique<CNavi_Object>(type, job, navi::CutText(name).c_str(),
                                                     navi::CutText(sprite).c_str(), x, y, map);
        object->SetId(id);
        if (monsters) {
            map->AddMob(std::move(object));
            ++m_counts.mobs;
        } else {
            map->AddNpc(std::move(object));
            ++m_counts.npcs;
        }
    }
}

void CNaviTables::LoadLinks(CLuaBridge& lua)
{
    for (int i = 1; i <= kMaxObjectRows; ++i) {
        Text mapName, name, sprite, destName;
        int32_t id = 0, type = 0, job = 0, x = 0, y = 0, destX = 0, destY = 0;
        if (!lua.CallByName("queryNavi_LinkInfo", "d>sdddssddsdd", i, &mapName, &id, &type, &job, &name, &sprite,
                            &x, &y, &destName, &destX, &destY)) {
            ShowReadError(kLinkFailed.c_str(), i);
            return;
        }
        if (!mapName)
            return;
        CNavi_Map* map = FindMap(navi::CutText(mapName).c_str());
        // A row without a destination, or with one that is not loaded, gives no link, so the links
        // stored here have a map at both ends.
        CNavi_Map* dest = destName ? FindMap(navi::CutText(destName).c_str()) : nullptr;
        if (!map || !dest)
            continue;
        auto link = std::make_unique<CNavi_Link>(type, job, navi::CutText(name).c_str(),
                                                 navi::CutText(sprite).c_str(), x, y, map, dest, destX, destY);
        link->SetId(id);
        map->AddLink(std::move(link));
        ++m_counts.links;
    }
}

// Walks the distance blocks 1, 4, 7, ... up to the first without a map
// name, and each entry of a loaded map's block: each(map, k, j, id) with the
// entry's id. A failing block query ends the table with its box; a failing
// entry query ends the block (a table that fails there fails for every
// entry).
template <class Each>
void CNaviTables::ForEachDistanceEntry(CLuaBridge& lua, const char* blockQuery, const char* entryQuery,
                                       const std::string& failed, Each each)
{
    // Block numbers go up in threes, the last possible one being 199999. The same `k` is passed on
    // to the entry and pass queries.
    for (int k = 1; k < kBlockEnd; k += kBlockStep) {
        Text mapName;
        int32_t count = 0;
        if (!lua.CallByName(blockQuery, "d>sd", k, &mapName, &count)) {
            ShowReadError(failed.c_str(), k);
            return;
        }
        if (!mapName)
            return;
        CNavi_Map* map = FindMap(navi::CutText(mapName).c_str());
        if (!map)
            continue;
        // A map holds no more entries than an object table has rows.
        const int entries = count < kMaxObjectRows ? count : kMaxObjectRows;
        // Entries count from 1 as the rows do; a count of zero or less reads none.
        for (int j = 1; j <= entries; ++j) {
            int32_t id = -1;
            if (!lua.CallByName(entryQuery, "dd>d", k, j, &id))
                break;
            each(*map, k, j, id);
        }
    }
}

void CNaviTables::LoadLinkDistances(CLuaBridge& lua)
{
    ForEachDistanceEntry(lua, "queryNavi_Distance_Map", "queryNavi_Distance_Link", kWarpPathFailed,
                         [&](CNavi_Map& map, int k, int j, int32_t linkId) {
        // The lookup is by id. A return from this lambda skips one entry, not the rest of the
        // block.
        CNavi_Link* link = map.FindLink(linkId, true);
        if (!link)
            return;
        for (int n = 1; n <= kMaxPasses; ++n) {
            Text tag;
            int32_t objectId = -1, distance = 0;
            if (!lua.CallByName("queryNavi_Distance_Pass", "ddd>sdd", k, j, n, &tag, &objectId, &distance))
                break;
            // A missing tag or the text "NULL" marks the end of this link's passes.
            if (!tag || *tag == "NULL")
                break;
            // P gives the walk to another link on the same map, E the walk from the arrival point
            // to a link on the destination map. The same id is thus looked up on different maps
            // depending on the tag. Passes with an unknown tag or target are left out and the next
            // one is read.
            if (*tag == "P") {
                if (CNavi_Link* target = map.FindLink(objectId, true)) {
                    link->AddPass({target, distance});
                    ++m_counts.linkPasses;
                }
            } else if (*tag == "E" && link->GetDestMap()) {
                if (CNavi_Link* target = link->GetDestMap()->FindLink(objectId, true)) {
                    link->AddExitPass({target, distance});
                    ++m_counts.linkPasses;
                }
            }
        }
    });
}

void CNaviTables::LoadNpcDistances(CLuaBridge& lua)
{
    ForEachDistanceEntry(lua, "queryNavi_NpcDistance_Map", "queryNavi_NpcDistance_Link", kNpcWarpPathFailed,
                         [&](CNavi_Map& map, int k, int j, int32_t npcId) {
        CNavi_Object* npc = map.FindNpc(npcId, true);
        if (!npc)
            return;
        for (int n = 1; n <= kMaxPasses; ++n) {
            Text passMap;
            int32_t id = -1, distance = 0;
            if (!lua.CallByName("queryNavi_NpcDistance_Pass", "ddd>sdd", k, j, n, &passMap, &id, &distance))
                break;
            // The end mark here is id 0 together with distance 0, not a missing map name: a pass
            // without one is still valid and is looked up among the scrolls.
            if (id == 0 && distance == 0)
                break;
            // With a loaded map the id means a link on that map; otherwise it means a scroll.
            CNavi_Map* on = passMap ? FindMap(navi::CutText(passMap).c_str()) : nullptr;
            CNavi_Object* target = on ? static_cast<CNavi_Object*>(on->FindLink(id, true)) : FindScroll(id, true);
            if (target) {
                npc->AddPass({target, distance});
                ++m_counts.npcPasses;
            }
        }
    });
}

void CNaviTables::LoadScrolls(CLuaBridge& lua)
{
    for (int i = 1; i <= kMaxScrollRows; ++i) {
        Text name, destName;
        int32_t id = 0, job = 0, destX = 0, destY = 0;
        if (!lua.CallByName("queryNavi_Scroll", "d>sddsdd", i, &name, &id, &job, &destName, &destX, &destY)) {
            ShowReadError(kScrollFailed.c_str(), i);
            return;
        }
        // Both texts must be "NULL" to end the table. A row that merely lacks one of them is
        // logged and skipped, and reading goes on.
        if (name && destName && *name == "NULL" && *destName == "NULL")
            return;
        if (!name || !destName) {
            platform::LogLine("quorvane: navigation: scroll row " + std::to_string(i) +
                              " has no name or destination; skipped");
            continue;
        }
        CNavi_Map* dest = FindMap(navi::CutText(destName).c_str());
        if (!dest)
            continue;
        // A scroll has no map or cell of its own, hence the null map and 0, 0.
        auto scroll = std::make_unique<CNavi_Link>(navi::kScroll, job, navi::CutText(name).c_str(), "", 0, 0,
                                                   nullptr, dest, destX, destY);
        scroll->SetId(id);
        // The scroll keeps a pointer to this object, which owns it and so outlives it.
        scroll->m_player = this;
        scroll->ClearExitPasses();
        for (int n = 1; n <= kMaxPasses; ++n) {
            int32_t linkId = -1, distance = 0;
            if (!lua.CallByName("queryNavi_Scroll_Pass", "dd>dd", i, n, &linkId, &distance))
                break;
            if (linkId == 0 && distance == 0)
                break;
            // The passes of a scroll start where it lands, so their links are searched on the
            // destination map.
            if (CNavi_Link* target = dest->FindLink(linkId, true))
                scroll->AddExitPass({target, distance});
        }
        m_scrolls.push_back(std::move(scroll));
        ++m_counts.scrolls;
    }
}

// Null for a null name as well as for an unknown one.
CNavi_Map* CNaviTables::FindMap(const char* name) const
{
    if (!name)
        return nullptr;
    for (const auto& map : m_maps)
        if (map->IsNamed(name))
            return map.get();
    return nullptr;
}

CNavi_Map* CNaviTables::GetCurrentMap()
{
    // Without a name source the map stays the one last set, kStartMapName's after a load.
    if (!m_currentMapName)
        return m_currentMap;
    const std::string name = m_currentMapName();
    // The map found last is kept while its name still matches, which saves the search on most
    // calls. A name that is not in the graph leaves null, and the next call searches again.
    if (!m_currentMap || !m_currentMap->IsNamed(name))
        m_currentMap = FindMap(name.c_str());
    return m_currentMap;
}

CNavi_Link* CNaviTables::FindScroll(int32_t key, bool byId) const
{
    if (byId) {
        for (const auto& scroll : m_scrolls)
            if (scroll->m_id == key)
                return scroll.get();
        return nullptr;
    }
    // The sign is tested before the cast, as a negative position would otherwise become a huge
    // unsigned one.
    if (key < 0 || size_t(key) >= m_scrolls.size())
        return nullptr;
    return m_scrolls[size_t(key)].get();
}
