#pragma once
// The world map's pictures and what is marked on them: each world is a
// picture with area rectangles (dungeons below area 100, fields from 100)
// holding the rectangles of their maps; the styles the world map draws
// names and marks in; and the marks themselves (a route's maps, the maps a
// search found, the one target map). Filled once at start-up from the
// world-view scripts, fitted to the screen when the world map first opens.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CLuaBridge;
class CTexture;

// left, top, right, bottom and a fifth value the loader sets to 0. The
// edges are outside.
struct WORLDVIEW_RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0, extra = 0;
    bool Contains(int32_t x, int32_t y) const { return left < x && x < right && top < y && y < bottom; }
    bool operator==(const WORLDVIEW_RECT&) const = default;
};

struct WORLDVIEW_MAPRECT {
    WORLDVIEW_RECT rect;
    std::string m_mapName;
    std::string m_label1;
    std::string m_label2;
};

struct WORLDVIEW_AREA {
    static constexpr int32_t kFirstField = 100;

    std::string m_name;
    std::string m_name2;
    int32_t m_number = 0;
    WORLDVIEW_RECT rect;
    std::vector<std::unique_ptr<WORLDVIEW_MAPRECT>> m_maps;

    bool IsDungeon() const { return m_number < kFirstField; }
    const WORLDVIEW_MAPRECT* FindMapRectAt(int32_t x, int32_t y) const;
    const WORLDVIEW_MAPRECT* FindMapRect(const std::string& name) const;
    // Dungeons with maps are hit only inside their first map.
    bool IsHitAt(int32_t x, int32_t y) const;
};

// The picture of a world and its size in pixels.
struct WORLDVIEW_PICTURE {
    CTexture* texture = nullptr;
    int width = 0;
    int height = 0;
};
using WorldPictureLoader = std::function<WORLDVIEW_PICTURE(const std::string& path)>;

struct WORLDVIEW_WORLD {
    std::string m_name;
    std::string m_pictureName;  // under the interface folder
    WORLDVIEW_PICTURE m_picture;  // not owned
    std::vector<std::unique_ptr<WORLDVIEW_AREA>> m_areas;

    void LoadPicture(const WorldPictureLoader& load);
    bool PictureLoaded() const { return m_picture.width > 0 && m_picture.height > 0; }
    // Index of the first area hit, else -1.
    int FindAreaAt(int32_t x, int32_t y) const;
    int FindDungeonAreaAt(int32_t x, int32_t y) const;
    const WORLDVIEW_MAPRECT* FindMapRectAt(int32_t x, int32_t y) const;
    const WORLDVIEW_MAPRECT* FindMapRect(const std::string& name) const;
    // The first map of that name over the areas, with its area's index.
    const WORLDVIEW_MAPRECT* FindMapRectAndArea(int* area, const std::string& name) const;
    WORLDVIEW_AREA* FindArea(int32_t number) const;
    // The area of the number (made when new) grows round the map.
    void AddMapRect(int32_t number, const std::string& name, std::unique_ptr<WORLDVIEW_MAPRECT> map);
};

// One mark on a world (the session keeps mini-map marks under MAP_MARK).
struct WORLDVIEW_MARK {
    int32_t m_world = 0;
    int32_t m_area = 0;
    int32_t m_count = 0;
    WORLDVIEW_RECT areaRect;
    std::string m_mapName;
    WORLDVIEW_RECT mapRect;
    std::list<std::string> m_texts;
};

class CWorldViewData {
public:
    static constexpr int kMaxRows = 399;
    static constexpr int kIcons = 16;
    static constexpr int32_t kNpcWeight = 10000;
    static constexpr int kTitleBar = 17;

    // Whether a map is known to the map-name table (the others stay out).
    using KnownMap = std::function<bool(const std::string& mapName)>;

    CWorldViewData();
    CWorldViewData(const CWorldViewData&) = delete;
    CWorldViewData& operator=(const CWorldViewData&) = delete;
    CWorldViewData& operator=(CWorldViewData&&) = default;
    CWorldViewData(CWorldViewData&&) = default;

    // Runs the five world-view scripts and reads the worlds and the styles;
    // false when a script did not run (nothing is read then).
    bool LoadWorldViewData(CLuaBridge& lua, const KnownMap& known);

    // Size level and pictures at each opening; the rectangles are scaled the
    // first time only.
    void PrepareForScreen(int screenWidth, int screenHeight, const WorldPictureLoader& load);
    void ScaleToScreen(int screenWidth, int screenHeight);
    // The first world holding the map (0 when none).
    void SelectWorldOfCurrentMap(const std::string& mapName);
    WORLDVIEW_WORLD* GetCurrentWorld() const;

    bool FindMap(const char* name);
    void ClearFound();
    bool AddMapMark(const char* name);
    const WORLDVIEW_MARK* FindMapMark(const char* name) const;
    int GetMapMarkCount() const { return int(m_mapMarks.size()); }
    const WORLDVIEW_MARK* GetMapMark(int i, bool currentWorldOnly) const;
    const WORLDVIEW_RECT* GetMapMarkRect(int i, bool currentWorldOnly) const;
    void ClearMapMarks() { m_mapMarks.clear(); }
    bool AddMonsterMark(const char* name, int32_t weight);
    WORLDVIEW_MARK* FindMonsterMark(const char* name);
    int GetMonsterMarkCount() const { return int(m_monsterMarks.size()); }
    // The icon index adds to *icon (set to 0 by the caller).
    const WORLDVIEW_RECT* GetMonsterMarkRect(int* icon, int i, bool currentWorldOnly) const;
    void ClearMonsterMarks() { m_monsterMarks.clear(); }
    // The icon of a mark's count: 10 for an NPC, plus 0..5 by monster count.
    static int IconOfCount(int32_t count);
    // The size level of a screen width (0..3; 640 or less keeps `level`).
    static int SizeLevelOf(int screenWidth, int level);

    std::vector<WORLDVIEW_MARK> m_mapMarks;
    std::vector<WORLDVIEW_MARK> m_monsterMarks;
    WORLDVIEW_MARK m_found;
    int32_t m_currentWorld = 0;
    int32_t m_sizeLevel = 0;
    std::vector<std::unique_ptr<WORLDVIEW_WORLD>> m_worlds;

    uint32_t m_dungeonColor = 0;
    uint32_t m_dungeonAlpha = 0;
    uint32_t m_dungeonFontColor = 0xFFFFFFFF, m_dungeonFontShadow = 0xFF000000;
    std::array<int32_t, 4> m_dungeonFontSize{10, 10, 10, 10};
    uint32_t m_dungeonSelectColor = 0xFFFFFFFF;
    uint32_t m_dungeonSelectTextColor = 0xFFFFFFFF;
    uint32_t m_mobColor = 0xFFFFFFFF, m_mobOutline = 0xFF000000;
    std::array<int32_t, 4> m_mobFontSize{10, 10, 10, 10};
    uint32_t m_mobLvColor = 0xFFFFFFFF, m_mobLvOutline = 0xFF000000;
    std::array<int32_t, 4> m_mobLvFontSize{10, 10, 10, 10};
    uint32_t m_boxLineColor = 0x282828;
    std::array<uint32_t, kIcons> m_searchColor{};
    std::array<std::string, kIcons> m_searchIcon;
    uint32_t m_runColor = 0;
    uint32_t m_runFontColor = 0, m_runFontShadow = 0;
    std::array<int32_t, 4> m_runFontSize{10, 10, 10, 10};
    uint32_t m_selectBoxColor = 0;
    bool m_scaled = false;

private:
    void LoadWorlds(CLuaBridge& lua, const KnownMap& known);
    void LoadStyles(CLuaBridge& lua);
    // The first world whose first map of the name lies in a field area.
    bool FindFieldMap(const char* name, WORLDVIEW_MARK& mark) const;
};

// The one world-view data object.
extern CWorldViewData g_worldViewData;
