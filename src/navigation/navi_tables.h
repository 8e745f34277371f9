#pragma once
// The graph half of the route finder: the maps, their objects and links, the
// scrolls and the walking distances between them, filled once at start-up
// from the navigation data scripts' query functions. Every table is read
// row by row up to its bound; a query that fails ends its table (with one
// error box) and the next table is read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "navigation/navi_graph.h"

class CLuaBridge;

class CNaviTables : public INaviCurrentMap {
public:
    // Row bounds of the tables.
    static constexpr int kMaxMapRows = 1999;
    static constexpr int kMaxObjectRows = 19999;
    static constexpr int kMaxScrollRows = 199;
    static constexpr int kBlockStep = 3;
    static constexpr int kBlockEnd = 200000;
    // Passes read per link, NPC or scroll at most.
    static constexpr int kMaxPasses = 256;
    // The map the player is taken to stand on once loaded (until the player's
    // own map is asked for).
    static constexpr const char* kStartMapName = "zidorizo";

    // What a load read, for the log.
    struct Counts {
        int maps = 0;
        int npcs = 0;
        int mobs = 0;
        int links = 0;
        int linkPasses = 0;
        int npcPasses = 0;
        int scrolls = 0;
    };

    CNaviTables() = default;
    ~CNaviTables() override = default;
    CNaviTables(const CNaviTables&) = delete;
    CNaviTables& operator=(const CNaviTables&) = delete;

    // Replaces the graph by the one the loaded scripts describe; always true.
    bool LoadTables(CLuaBridge& lua);
    void ClearTables();
    // What points into the graph (the route finder's goal, route and
    // results) is forgotten before the graph goes.
    virtual void ClearSearchState() {}
    const Counts& LoadedCounts() const { return m_counts; }

    // Exact, case-sensitive name; null when absent.
    CNavi_Map* FindMap(const char* name) const;
    // The map the player stands on (looked up again when the player's map
    // name changed); null when it is not in the graph.
    CNavi_Map* GetCurrentMap() override;
    // By id, or by position in the scroll list.
    CNavi_Link* FindScroll(int32_t key, bool byId) const;

    // Where the player's map name comes from (the session's, in the client).
    void SetCurrentMapNameSource(std::function<std::string()> source) { m_currentMapName = std::move(source); }
    // The player's map name; empty without a source.
    std::string CurrentMapName() const { return m_currentMapName ? m_currentMapName() : std::string(); }

    std::vector<std::unique_ptr<CNavi_Map>> m_maps;
    std::vector<std::unique_ptr<CNavi_Link>> m_scrolls;
    CNavi_Map* m_currentMap = nullptr;

private:
    void LoadMaps(CLuaBridge& lua);
    void LoadObjects(CLuaBridge& lua, bool monsters);
    void LoadLinks(CLuaBridge& lua);
    void LoadLinkDistances(CLuaBridge& lua);
    void LoadNpcDistances(CLuaBridge& lua);
    void LoadScrolls(CLuaBridge& lua);
    template <class Each>
    void ForEachDistanceEntry(CLuaBridge& lua, const char* blockQuery, const char* entryQuery,
                              const std::string& failed, Each each);

    std::function<std::string()> m_currentMapName;
    Counts m_counts;
};
