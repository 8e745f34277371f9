#pragma once
// The navigation graph the route finder searches: the maps of the world, the
// NPCs and monster spawns of each map, the links between maps (warps,
// services, airships) and the scrolls usable anywhere. A map owns its
// objects and links; the route finder owns the maps and the scrolls. After
// loading the graph is read-only but for each link's search mark.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CNavi_Object;
class CNavi_Link;
class CNavi_Map;

// One adjacency entry: the object reached (a link in practice) and the
// walking distance to it, in path cells.
struct NAVI_PASS {
    CNavi_Object* target = nullptr;
    int32_t distance = 0;
};

// One entry of a search's results. Kinds: 0 a cell of a map, 1 a map, 2 an
// NPC, 3 a monster, 6 a route step's link.
struct NAVI_SEARCH_RESULT {
    int32_t kind = -1;
    const void* object = nullptr;
    int32_t x = -1;
    int32_t y = -1;
    std::string text;

    static NAVI_SEARCH_RESULT Make(int32_t kind, const void* object) { return {kind, object, -1, -1, {}}; }
};
using NaviResults = std::vector<NAVI_SEARCH_RESULT>;

// Where the player stands, as the graph's map: the answer of a scroll
// link's GetMap (a scroll is used on whatever map the player is on).
class INaviCurrentMap {
public:
    virtual ~INaviCurrentMap() = default;
    virtual CNavi_Map* GetCurrentMap() = 0;
};

// Kind codes of the entries.
namespace navi {
inline constexpr int32_t kPlainObject = 101;
inline constexpr int32_t kMonster = 300;
inline constexpr int32_t kBossMonster = 301;
inline constexpr int32_t kWarp = 200;
inline constexpr int32_t kLastLinkType = 206;
inline constexpr int32_t kScroll = 400;
// Names and search words are cut at this many characters.
inline constexpr size_t kMaxTextChars = 99;
// A text of the data's code page cut to at most kMaxTextChars bytes, never
// inside a two-byte character.
std::string CutText(const std::string& text);
// The same for a text a script may leave out (empty then).
inline std::string CutText(const std::optional<std::string>& text) { return text ? CutText(*text) : std::string(); }
}  // namespace navi

// One NPC or monster entry of a map; the base of the links.
class CNavi_Object {
public:
    struct Pos {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Pos&) const = default;
    };
    using PassList = std::vector<NAVI_PASS>;

    CNavi_Object() = default;
    // A null text leaves its name empty; the id stays -1 until SetId.
    CNavi_Object(int32_t type, int32_t job, const char* name, const char* sprite, int32_t x, int32_t y,
                 CNavi_Map* map);
    CNavi_Object(const CNavi_Object&) = default;
    CNavi_Object& operator=(const CNavi_Object&) = default;
    virtual ~CNavi_Object() = default;

    virtual int32_t GetId() const { return m_id; }
    virtual int32_t GetType() const { return m_type; }
    // Monsters keep their spawn count in the job word's high half.
    virtual int32_t GetJob() const;
    int32_t GetCount() const { return int32_t(uint32_t(m_job) >> 16); }
    virtual const char* GetName() const { return m_name.c_str(); }
    virtual const char* GetSprite() const { return m_sprite.c_str(); }
    virtual Pos GetPos() const { return {m_x, m_y}; }
    virtual CNavi_Map* GetMap() const { return m_map; }
    // Only the first id is kept.
    bool SetId(int32_t id);
    // A plain object is always of kind 101.
    virtual void SetType(int32_t) { m_type = navi::kPlainObject; }

    PassList::iterator PassBegin() { return m_passes.begin(); }
    PassList::iterator PassEnd() { return m_passes.end(); }
    int PassCount() const { return int(m_passes.size()); }
    void AddPass(const NAVI_PASS& pass) { m_passes.push_back(pass); }
    // The iterator then names the entry that followed.
    void ErasePass(PassList::iterator& it) { it = m_passes.erase(it); }
    void ClearPasses() { m_passes.clear(); }
    CNavi_Object* FindPassByPos(int32_t x, int32_t y) const;
    // The first pass whose target is a link arriving at (x, y).
    CNavi_Object* FindPassByDest(int32_t x, int32_t y) const;
    PassList GetPasses() const { return m_passes; }
    bool IsNamed(const char* name) const { return name && m_name == name; }

    // Monsters: m_x is the level, m_y packs race (bits 0..7), size (8..15)
    // and element (16..23).
    int32_t m_id = -1;
    int32_t m_type = navi::kPlainObject;
    int32_t m_job = 0;
    std::string m_name;
    std::string m_sprite;
    CNavi_Map* m_map = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    PassList m_passes;
};

// A way from one map to another, or a scroll (type 400, no source map).
class CNavi_Link final : public CNavi_Object {
public:
    CNavi_Link() { m_type = navi::kWarp; }
    CNavi_Link(int32_t type, int32_t job, const char* name, const char* sprite, int32_t x, int32_t y,
               CNavi_Map* map, CNavi_Map* destMap, int32_t destX, int32_t destY);
    CNavi_Link(const CNavi_Link&) = default;
    CNavi_Link& operator=(const CNavi_Link&) = default;

    int32_t GetJob() const override { return m_job; }
    // A scroll's map is the one the player stands on (null without a source
    // of it, or off the graph).
    CNavi_Map* GetMap() const override;
    // 200..206 are kept; anything else becomes a plain warp.
    void SetType(int32_t type) override;

    CNavi_Map* GetDestMap() const { return m_destMap; }
    const char* GetDestMapName() const;
    Pos GetDestPos() const { return {m_destX, m_destY}; }
    void AddExitPass(const NAVI_PASS& pass) { m_exitPasses.push_back(pass); }
    void ClearExitPasses() { m_exitPasses.clear(); }
    PassList::iterator ExitPassBegin() { return m_exitPasses.begin(); }
    PassList::iterator ExitPassEnd() { return m_exitPasses.end(); }
    // Same cell, arrival cell and map names; false when a map is missing.
    bool IsSameLink(const CNavi_Link& other) const;

    CNavi_Map* m_destMap = nullptr;
    int32_t m_destX = 0;
    int32_t m_destY = 0;
    int32_t m_searchLevel = 0;
    PassList m_exitPasses;
    INaviCurrentMap* m_player = nullptr;  // scrolls: where the player stands
};

// One map of the world, owning its NPCs, monsters and links.
class CNavi_Map {
public:
    using LinkList = std::vector<std::unique_ptr<CNavi_Link>>;

    CNavi_Map(int32_t index, int32_t kind, std::string name, std::string displayName, int32_t width,
              int32_t height);

    const char* GetName() const { return m_name.c_str(); }
    const char* GetDisplayName() const { return m_displayName.c_str(); }
    int32_t GetKind() const { return m_kind; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsNamed(const char* name) const { return name && m_name == name; }
    bool IsNamed(const std::string& name) const { return m_name == name; }
    size_t GetNameLength() const { return m_name.size(); }

    // The map takes the object; a null one is refused.
    bool AddNpc(std::unique_ptr<CNavi_Object> npc);
    bool AddMob(std::unique_ptr<CNavi_Object> mob);
    bool AddLink(std::unique_ptr<CNavi_Link> link);
    // By id: the first entry of that id; else the entry at that position.
    CNavi_Object* FindNpc(int32_t key, bool byId) const;
    CNavi_Object* FindMob(int32_t key, bool byId) const;
    CNavi_Link* FindLink(int32_t key, bool byId) const;
    CNavi_Object* FindNpcAt(int32_t x, int32_t y) const;
    CNavi_Object* FindMobByJob(int32_t job) const;
    CNavi_Object* FindMobByName(const char* name) const;
    CNavi_Link* FindEqualLink(CNavi_Link link) const;
    int LinkCount() const { return int(m_links.size()); }
    LinkList::const_iterator LinkBegin() const { return m_links.begin(); }
    LinkList::const_iterator LinkEnd() const { return m_links.end(); }
    int NpcCount() const { return int(m_npcs.size()); }
    int MobCount() const { return int(m_mobs.size()); }

    // Kind 0 all, 1 the map (never an "_in" map), 2 NPCs, 3 monsters.
    void CollectByKind(int kind, NaviResults& results) const;
    void CollectMobsByLevel(int low, int high, NaviResults& results) const;
    // Exact, case-sensitive match of the monsters' second names.
    void CollectMobsBySprite(const std::string& name, NaviResults& results) const;
    // Every word, case ignored, in "map-name display-name [object-name]".
    void CollectByWords(int kind, const std::vector<std::string>& words, NaviResults& results) const;

    int32_t m_index = 0;
    int32_t m_kind = 0;
    std::string m_name;
    std::string m_displayName;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<std::unique_ptr<CNavi_Object>> m_npcs;
    std::vector<std::unique_ptr<CNavi_Object>> m_mobs;
    LinkList m_links;

private:
    bool IsInterior() const { return m_name.find("_in") != std::string::npos; }
};
