/*
 * Feeds the start-up scripts to the route finder and to the world map, then logs a summary of what
 * was read. Both loads borrow the session: one for the current map's name, the other to test
 * whether a map has a display name. The summary builders are static and only count what their
 * argument already holds.
 */
#include "app/adapters/session/client_session_navigation.h"

#include <cstring>

#include "navigation/navi_route.h"
#include "navigation/world_view_data.h"
#include "platform/core/log.h"
#include "session/session.h"
#include "text/msg_str.h"

namespace {

// The message whose text marks a map without a display name.
constexpr int kUnknownMapMsg = 187;

}  // namespace

ClientSessionNavigation::ClientSessionNavigation(CNavi& navi, CWorldViewData& worldView, CSession& session)
    : m_navi(navi), m_worldView(worldView), m_session(session)
{
}

void ClientSessionNavigation::ReadNaviTables(CLuaBridge& lua)
{
    // The lambda captures this reference rather than the adapter, so the stored source depends on
    // the session's lifetime but not on the adapter's.
    CSession& session = m_session;
    m_navi.SetCurrentMapNameSource([&session] {
        // The length is bounded by the array, so a name that fills it without a closing zero is
        // still read correctly.
        return std::string(session.m_curMap, strnlen(session.m_curMap, sizeof session.m_curMap));
    });
    m_navi.LoadTables(lua);
    platform::LogLine("quorvane: " + TablesLine(m_navi));
}

void ClientSessionNavigation::LoadWorldViewData(CLuaBridge& lua)
{
    const char* unknown = MsgStr(kUnknownMapMsg);
    // Copied once before the load, since the callback compares with it for each map name it is
    // asked about.
    const std::string unknownText = unknown ? unknown : "";
    CSession& session = m_session;
    // A map counts as known when its display name differs from the unknown-map text; the test is
    // on the text itself, so both must come from the same message table.
    const bool read = m_worldView.LoadWorldViewData(
        lua, [&](const std::string& mapName) { return session.GetMapDisplayName(mapName) != unknownText; });
    platform::LogLine("quorvane: " + (read ? WorldViewLine(m_worldView)
                                           : std::string("world view: its scripts did not run; nothing read")));
}

std::string ClientSessionNavigation::TablesLine(const CNavi& navi)
{
    const CNaviTables::Counts& c = navi.LoadedCounts();
    return "navigation tables read: " + std::to_string(c.maps) + " maps, " + std::to_string(c.npcs) + " NPCs, " +
           std::to_string(c.mobs) + " monster spawns, " + std::to_string(c.links) + " links (" +
           std::to_string(c.linkPasses) + " link passes, " + std::to_string(c.npcPasses) + " NPC passes), " +
           std::to_string(c.scrolls) + " scrolls";
}

std::string ClientSessionNavigation::WorldViewLine(const CWorldViewData& worldView)
{
    // Totals over all worlds: two worlds with three and one areas, each area holding two maps,
    // give 2 worlds, 4 areas and 8 map rectangles.
    size_t areas = 0, maps = 0;
    for (const auto& world : worldView.m_worlds)
        for (const auto& area : world->m_areas) {
            ++areas;
            maps += area->m_maps.size();
        }
    return "world view read: " + std::to_string(worldView.m_worlds.size()) + " worlds, " + std::to_string(areas) +
           " areas, " + std::to_string(maps) + " map rectangles";
}
