/*
 * Reads the worlds of the world map from the Lua scripts, fits their rectangles to the screen, and
 * answers lookups by point or by map name. Loading fills m_worlds, each world holding numbered
 * areas and each area its maps; PrepareForScreen then turns script coordinates into screen
 * coordinates in place. Marks for routes, searches and the target go through FindFieldMap, which
 * copies the rectangle and the world and area indices into the mark. Loading therefore has to come
 * first, then the scaling, then any hit test with mouse coordinates. m_currentWorld is shared
 * state: it picks the world that GetCurrentWorld returns and filters the mark getters.
 */
#include "navigation/world_view_data.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/lua/lua_bridge.h"
#include "data/lua/neighbours.h"
#include "navigation/navi_graph.h"

CWorldViewData g_worldViewData;

namespace {

using Text = std::optional<std::string>;

// "유저인터페이스\" in the data's code page.
constexpr const char* kInterfaceFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";
// " 읽기 실패": "read failed".
constexpr const char* kReadFailed = " \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0";


// Keeps the low eight bits, so an out-of-range script value cannot spill into the neighbouring
// channel: 256 becomes 0 and -1 becomes 255.
uint32_t Byte(int32_t v) { return uint32_t(v) & 0xFF; }
uint32_t Rgb(int32_t r, int32_t g, int32_t b) { return Byte(r) << 16 | Byte(g) << 8 | Byte(b); }
// Red sits in the low byte, the order of a Windows COLORREF. For (255, 128, 0) this gives 0x0080FF
// where Rgb gives 0xFF8000.
uint32_t Bgr(int32_t r, int32_t g, int32_t b) { return Byte(b) << 16 | Byte(g) << 8 | Byte(r); }
uint32_t Argb(int32_t r, int32_t g, int32_t b, int32_t a) { return Byte(a) << 24 | Rgb(r, g, b); }

// Adding 0.5 before cutting the fraction rounds coordinates of zero and up to the nearest pixel:
// 101 at a factor of 1.5 is 151.5, which becomes 152.
int32_t Scale(int32_t v, float f) { return int32_t(std::trunc(double(v) * double(f) + 0.5)); }

// Only the vertical edges move down by the title bar, after scaling. With a screen height of 768
// the picture covers 751 rows, so its bottom edge lands on 751 + 17 = 768.
void ScaleRect(WORLDVIEW_RECT& r, float fx, float fy)
{
    r.left = Scale(r.left, fx);
    r.top = Scale(r.top, fy) + CWorldViewData::kTitleBar;
    r.right = Scale(r.right, fx);
    r.bottom = Scale(r.bottom, fy) + CWorldViewData::kTitleBar;
}

}  // namespace

// --- areas and worlds ---

const WORLDVIEW_MAPRECT* WORLDVIEW_AREA::FindMapRectAt(int32_t x, int32_t y) const
{
    // Where maps overlap, the one loaded first wins.
    for (const auto& map : m_maps)
        if (map->rect.Contains(x, y))
            return map.get();
    return nullptr;
}

const WORLDVIEW_MAPRECT* WORLDVIEW_AREA::FindMapRect(const std::string& name) const
{
    for (const auto& map : m_maps)
        if (map->m_mapName == name)
            return map.get();
    return nullptr;
}

// A dungeon's own rectangle counts only while it has no maps. Otherwise the first map stands for
// the whole dungeon, and its other floors cannot be hit by a point.
bool WORLDVIEW_AREA::IsHitAt(int32_t x, int32_t y) const
{
    if (IsDungeon() && !m_maps.empty())
        return m_maps.front()->rect.Contains(x, y);
    return rect.Contains(x, y);
}

// Runs at each opening and replaces the earlier picture record; without a loader the old one
// stays.
void WORLDVIEW_WORLD::LoadPicture(const WorldPictureLoader& load)
{
    if (load)
        m_picture = load(kInterfaceFolder + m_pictureName);
}

int WORLDVIEW_WORLD::FindAreaAt(int32_t x, int32_t y) const
{
    for (size_t i = 0; i < m_areas.size(); ++i)
        if (m_areas[i]->IsHitAt(x, y))
            return int(i);
    return -1;
}

// Passes over field areas, so a dungeon is found even where a field listed before it covers the
// same point.
int WORLDVIEW_WORLD::FindDungeonAreaAt(int32_t x, int32_t y) const
{
    for (size_t i = 0; i < m_areas.size(); ++i)
        if (m_areas[i]->IsDungeon() && m_areas[i]->IsHitAt(x, y))
            return int(i);
    return -1;
}

// Looks only in the first area hit. A point in a gap between that area's maps gives null, even if
// a later area has a map there.
const WORLDVIEW_MAPRECT* WORLDVIEW_WORLD::FindMapRectAt(int32_t x, int32_t y) const
{
    const int area = FindAreaAt(x, y);
    return area < 0 ? nullptr : m_areas[size_t(area)]->FindMapRectAt(x, y);
}

const WORLDVIEW_MAPRECT* WORLDVIEW_WORLD::FindMapRect(const std::string& name) const
{
    int area = 0;
    return FindMapRectAndArea(&area, name);
}

// *area is written only on success, so a caller must check the returned map before using the
// index. A null area is allowed.
const WORLDVIEW_MAPRECT* WORLDVIEW_WORLD::FindMapRectAndArea(int* area, const std::string& name) const
{
    for (size_t i = 0; i < m_areas.size(); ++i)
        if (const WORLDVIEW_MAPRECT* map = m_areas[i]->FindMapRect(name)) {
            if (area)
                *area = int(i);
            return map;
        }
    return nullptr;
}

WORLDVIEW_AREA* WORLDVIEW_WORLD::FindArea(int32_t number) const
{
    for (const auto& area : m_areas)
        if (area->m_number == number)
            return area.get();
    return nullptr;
}

// Takes ownership of the map, which must not be null because its rectangle is read before the
// move. Maps at 10..50 and 40..90 under one number give an area spanning 10..90.
void WORLDVIEW_WORLD::AddMapRect(int32_t number, const std::string& name, std::unique_ptr<WORLDVIEW_MAPRECT> map)
{
    WORLDVIEW_AREA* area = FindArea(number);
    if (!area) {
        auto made = std::make_unique<WORLDVIEW_AREA>();
        // The map's name serves as both area names until a row of the field table replaces them.
        made->m_name = made->m_name2 = name;
        made->m_number = number;
        // Starting from the map's own rectangle matters: the default of zeros would pull the left
        // and top edges to 0 in the min calls below.
        made->rect = map->rect;
        area = made.get();
        m_areas.push_back(std::move(made));
    }
    area->rect.left = std::min(area->rect.left, map->rect.left);
    area->rect.top = std::min(area->rect.top, map->rect.top);
    area->rect.right = std::max(area->rect.right, map->rect.right);
    area->rect.bottom = std::max(area->rect.bottom, map->rect.bottom);
    area->m_maps.push_back(std::move(map));
}

// --- the world-view data ---

CWorldViewData::CWorldViewData()
{
    // Slots hold near-opaque white until LoadStyles puts the script colours in.
    m_searchColor.fill(0xEEFFFFFF);
    const std::string prefix = std::string(kInterfaceFolder) + "worldview_interface\\wv_Sreach";
    // File names follow the index IconOfCount computes: 0 is the plain map, 1 to 5 are monster
    // steps, 10 is an NPC, and 13 gives Npc_Mob3.bmp. Slots 6 to 9 keep the NoImage picture, as no
    // count leads to them.
    for (int k = 0; k < kIcons; ++k) {
        std::string tail = "NoImage.bmp";
        if (k == 0)
            tail = "Map.bmp";
        else if (k <= 5)
            tail = "Mob" + std::to_string(k) + ".bmp";
        else if (k == 10)
            tail = "Npc.bmp";
        else if (k >= 11)
            tail = "Npc_Mob" + std::to_string(k - 10) + ".bmp";
        m_searchIcon[size_t(k)] = prefix + tail;
    }
}

// All five scripts must load before the first query runs. LoadWorlds appends to m_worlds, so a
// second call on the same object would add the worlds again.
bool CWorldViewData::LoadWorldViewData(CLuaBridge& lua, const KnownMap& known)
{
    for (const char* stem : {"worldviewdata_Language", "worldviewdata_list", "worldviewdata_table", "worldviewdata_f",
                             "worldviewdata_Info"})
        if (!lua.LoadFile(("Lua Files\\worldviewdata\\" + std::string(stem)).c_str(), true, false))
            return false;
    LoadWorlds(lua, known);
    LoadStyles(lua);
    return true;
}

void CWorldViewData::LoadWorlds(CLuaBridge& lua, const KnownMap& known)
{
    for (int i = 1; i <= kMaxRows; ++i) {
        Text worldName, mapTable, fieldTable, picture;
        // A failed call and the end of the list are told apart: failure shows an error box, while
        // a missing world name ends the loop quietly. Worlds read so far stay in both cases, and
        // kMaxRows bounds a list that never ends.
        if (!lua.CallByName("queryWorld_List", "d>ssss", i, &worldName, &mapTable, &fieldTable, &picture)) {
            DataErrorBox("queryWorld_List // Line " + std::to_string(i) + kReadFailed);
            return;
        }
        if (!worldName)
            return;
        auto world = std::make_unique<WORLDVIEW_WORLD>();
        world->m_name = navi::CutText(worldName);
        world->m_pictureName = navi::CutText(picture);
        // The reference stays valid after the move below, since the world itself lives on the heap
        // and only its pointer changes hands.
        WORLDVIEW_WORLD& w = *world;
        m_worlds.push_back(std::move(world));

        const std::string maps = mapTable.value_or("");  // handed back to the scripts as it came
        for (int j = 1; !maps.empty() && j <= kMaxRows; ++j) {
            Text mapName, label1, label2;
            int32_t number = 0, left = 0, top = 0, right = 0, bottom = 0;
            if (!lua.CallByName("querymaptable_load", "sd>dsddddss", maps, j, &number, &mapName, &left, &top, &right,
                                &bottom, &label1, &label2)) {
                DataErrorBox("querymaptable_load // " + maps + " Line " + std::to_string(i) + kReadFailed);
                break;
            }
            if (!mapName)
                break;
            const std::string name = navi::CutText(mapName);
            // An unknown map is skipped, not taken as the end of the table. Without a filter each
            // map is accepted.
            if (known && !known(name))
                continue;
            auto map = std::make_unique<WORLDVIEW_MAPRECT>();
            map->rect = {left, top, right, bottom, 0};
            map->m_mapName = name;
            map->m_label1 = navi::CutText(label1);
            map->m_label2 = navi::CutText(label2);
            w.AddMapRect(number, name, std::move(map));
        }

        // Field rows come after the map rows because they only refine areas those maps created; a
        // number with no area is ignored. The row's rectangle replaces the one grown from the
        // maps, so it need not enclose them.
        const std::string fields = fieldTable.value_or("");
        for (int j = 1; !fields.empty() && j <= kMaxRows; ++j) {
            Text name, name2;
            int32_t number = 0, left = 0, top = 0, right = 0, bottom = 0;
            if (!lua.CallByName("queryfieldtable_load", "sd>dddddss", fields, j, &number, &left, &top, &right, &bottom,
                                &name, &name2)) {
                DataErrorBox("queryfieldtable_load // " + fields + " Line " + std::to_string(i) + kReadFailed);
                break;
            }
            if (!name)
                break;
            if (WORLDVIEW_AREA* area = w.FindArea(number)) {
                area->m_name = navi::CutText(name);
                area->m_name2 = navi::CutText(name2);
                area->rect = {left, top, right, bottom, 0};
            }
        }
    }
}

// Each style is set only when its query succeeds, so a failed one leaves the earlier value. The
// lambdas and direct calls share v, which is read only after a successful call.
void CWorldViewData::LoadStyles(CLuaBridge& lua)
{
    int32_t v[7] = {};
    auto colours = [&](const char* function, uint32_t& first, uint32_t& second) {
        if (lua.CallByName(function, ">dddddd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5])) {
            first = Bgr(v[0], v[1], v[2]);
            second = Bgr(v[3], v[4], v[5]);
        }
    };
    auto sizes = [&](const char* function, std::array<int32_t, 4>& into) {
        if (lua.CallByName(function, ">dddd", &v[0], &v[1], &v[2], &v[3]))
            std::copy(v, v + 4, into.begin());
    };
    auto argb = [&](const char* function, uint32_t& into) {
        if (lua.CallByName(function, ">dddd", &v[0], &v[1], &v[2], &v[3]))
            into = Argb(v[0], v[1], v[2], v[3]);
    };

    if (lua.CallByName("Get_Worldview_info_Dungeon", ">dddd", &v[0], &v[1], &v[2], &v[3])) {
        m_dungeonColor = Argb(v[0], v[1], v[2], v[3]);
        // White carrying the dungeon colour's alpha.
        m_dungeonAlpha = Byte(v[3]) << 24 | 0xFFFFFF;
    }
    colours("Get_Worldview_info_Dungeon_FontColor", m_dungeonFontColor, m_dungeonFontShadow);
    sizes("Get_Worldview_info_Dungeon_FontSize", m_dungeonFontSize);
    if (lua.CallByName("Get_Worldview_info_Dungeon_SelectColor", ">ddd", &v[0], &v[1], &v[2])) {
        // The same colour is kept in both byte orders, with the top byte 0 in each.
        m_dungeonSelectColor = Rgb(v[0], v[1], v[2]);
        m_dungeonSelectTextColor = Bgr(v[0], v[1], v[2]);
    }
    colours("Get_Worldview_info_Mob_Color", m_mobColor, m_mobOutline);
    sizes("Get_Worldview_info_Mob_font", m_mobFontSize);
    colours("Get_Worldview_info_MobLv_Color", m_mobLvColor, m_mobLvOutline);
    sizes("Get_Worldview_info_MobLv_font", m_mobLvFontSize);
    if (lua.CallByName("Get_Worldview_info_BoxLine_Color", ">ddd", &v[0], &v[1], &v[2]))
        m_boxLineColor = Rgb(v[0], v[1], v[2]);
    if (lua.CallByName("Get_Worldview_info_Sreach_Alpha", ">ddddddd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                       &v[6])) {
        // The assignment clears the white default, leaving alpha alone, so the += below can fill
        // in red, green and blue without a carry.
        for (int k = 0; k < 6; ++k)
            m_searchColor[size_t(k)] = Byte(v[k]) << 24;
        m_searchColor[10] = Byte(v[6]) << 24;
        for (int k = 0; k < kIcons; ++k) {
            int32_t r = 0, g = 0, b = 0;
            if (lua.CallByName("Get_Worldview_info_Sreach_Color", "d>ddd", k, &r, &g, &b))
                m_searchColor[size_t(k)] += Rgb(r, g, b);
        }
        // Copied last, so the combined NPC and monster icons take the exact colour and alpha of
        // the matching monster step: 13 takes that of 3.
        for (int k = 11; k <= 15; ++k)
            m_searchColor[size_t(k)] = m_searchColor[size_t(k - 10)];
    }
    argb("Get_Worldview_info_Run", m_runColor);
    colours("Get_Worldview_info_Run_fontColor", m_runFontColor, m_runFontShadow);
    sizes("Get_Worldview_info_Run_font", m_runFontSize);
    argb("Get_Worldview_info_SelectBox_Color", m_selectBoxColor);
}

// The limits are exclusive: 1024 gives level 2 and 1025 gives level 3.
int CWorldViewData::SizeLevelOf(int screenWidth, int level)
{
    if (screenWidth > 1024)
        return 3;
    if (screenWidth > 800)
        return 2;
    if (screenWidth > 640)
        return 1;
    return level;
}

// Pictures load before the scaling, which divides by their size. Rectangles are overwritten in
// place, so m_scaled keeps a second opening from multiplying them again.
void CWorldViewData::PrepareForScreen(int screenWidth, int screenHeight, const WorldPictureLoader& load)
{
    m_sizeLevel = SizeLevelOf(screenWidth, m_sizeLevel);
    for (const auto& world : m_worlds)
        world->LoadPicture(load);
    if (!m_scaled) {
        ScaleToScreen(screenWidth, screenHeight);
        m_scaled = true;
    }
}

void CWorldViewData::ScaleToScreen(int screenWidth, int screenHeight)
{
    for (const auto& world : m_worlds) {
        // Skipping worlds without a picture also avoids dividing by a zero width or height.
        if (!world->PictureLoaded())
            continue;
        const float fx = float(double(screenWidth) / double(world->m_picture.width));
        const float fy = float(double(screenHeight - kTitleBar) / double(world->m_picture.height));
        for (const auto& area : world->m_areas) {
            ScaleRect(area->rect, fx, fy);
            for (const auto& map : area->m_maps)
                ScaleRect(map->rect, fx, fy);
        }
    }
}

// Dungeon maps count here too, unlike in FindFieldMap, so a player inside a dungeon still gets the
// world that lists it.
void CWorldViewData::SelectWorldOfCurrentMap(const std::string& mapName)
{
    m_currentWorld = 0;
    for (size_t i = 0; i < m_worlds.size(); ++i)
        if (m_worlds[i]->FindMapRect(mapName)) {
            m_currentWorld = int32_t(i);
            return;
        }
}

WORLDVIEW_WORLD* CWorldViewData::GetCurrentWorld() const
{
    if (m_currentWorld < 0 || size_t(m_currentWorld) >= m_worlds.size())
        return nullptr;
    return m_worlds[size_t(m_currentWorld)].get();
}

// The name must not be null, which the callers check. On failure the mark is untouched. The
// rectangle is a copy, so a mark does not follow a later scaling.
bool CWorldViewData::FindFieldMap(const char* name, WORLDVIEW_MARK& mark) const
{
    for (size_t i = 0; i < m_worlds.size(); ++i) {
        int area = 0;
        const WORLDVIEW_MAPRECT* map = m_worlds[i]->FindMapRectAndArea(&area, name);
        if (!map || m_worlds[i]->m_areas[size_t(area)]->IsDungeon())
            continue;
        mark.m_world = int32_t(i);
        mark.m_area = area;
        mark.m_mapName = name;
        mark.mapRect = map->rect;
        return true;
    }
    return false;
}

bool CWorldViewData::FindMap(const char* name)
{
    // Cleared first, so a null or unknown name leaves an empty mark, not the previous target.
    ClearFound();
    return name && FindFieldMap(name, m_found);
}

void CWorldViewData::ClearFound() { m_found = WORLDVIEW_MARK{}; }

const WORLDVIEW_MARK* CWorldViewData::FindMapMark(const char* name) const
{
    if (!name)
        return nullptr;
    for (const WORLDVIEW_MARK& mark : m_mapMarks)
        if (mark.m_mapName == name)
            return &mark;
    return nullptr;
}

// True means the map is marked, whether now or before, so repeated names add no second mark.
// Adding may move the vector's storage, so pointers from FindMapMark or GetMapMark must not be
// kept across it.
bool CWorldViewData::AddMapMark(const char* name)
{
    if (!name)
        return false;
    if (FindMapMark(name))
        return true;
    WORLDVIEW_MARK mark;
    if (!FindFieldMap(name, mark))
        return false;
    m_mapMarks.push_back(std::move(mark));
    return true;
}

WORLDVIEW_MARK* CWorldViewData::FindMonsterMark(const char* name)
{
    if (!name)
        return nullptr;
    for (WORLDVIEW_MARK& mark : m_monsterMarks)
        if (mark.m_mapName == name)
            return &mark;
    return nullptr;
}

// One number holds both facts: kNpcWeight for an NPC, plus the largest monster weight seen, not
// the sum. Adding 30, then an NPC, then 60 gives 30, 10030 and 10060; a further 20 changes
// nothing.
bool CWorldViewData::AddMonsterMark(const char* name, int32_t weight)
{
    if (!name)
        return false;
    if (WORLDVIEW_MARK* mark = FindMonsterMark(name)) {
        int32_t& count = mark->m_count;
        if (weight == 0)
            return true;
        if (weight == kNpcWeight) {
            // The check keeps a second NPC on the same map from adding another 10000.
            if (count < kNpcWeight)
                count += kNpcWeight;
        } else if (count < kNpcWeight) {
            count = std::max(count, weight);
        } else if (weight > count - kNpcWeight) {
            count = weight + kNpcWeight;
        }
        return true;
    }
    WORLDVIEW_MARK mark;
    if (!FindFieldMap(name, mark))
        return false;
    // A weight of 0 still creates a mark here, and IconOfCount gives it the plain map icon.
    mark.m_count = weight;
    m_monsterMarks.push_back(std::move(mark));
    return true;
}

const WORLDVIEW_MARK* CWorldViewData::GetMapMark(int i, bool currentWorldOnly) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (i < 0 || size_t(i) >= m_mapMarks.size())
        return nullptr;
    const WORLDVIEW_MARK& mark = m_mapMarks[size_t(i)];
    if (currentWorldOnly && mark.m_world != m_currentWorld)
        return nullptr;
    return &mark;
}

const WORLDVIEW_RECT* CWorldViewData::GetMapMarkRect(int i, bool currentWorldOnly) const
{
    const WORLDVIEW_MARK* mark = GetMapMark(i, currentWorldOnly);
    return mark ? &mark->mapRect : nullptr;
}

// Splits the number AddMonsterMark builds: 10060 gives 10 for the NPC and 4 for a remainder of 60,
// so icon 14.
int CWorldViewData::IconOfCount(int32_t count)
{
    int icon = count >= kNpcWeight ? 10 : 0;
    const int32_t c = count % kNpcWeight;
    if (c >= 100)
        icon += 5;
    else if (c >= 50)
        icon += 4;
    else if (c >= 20)
        icon += 3;
    else if (c >= 5)
        icon += 2;
    else if (c >= 1)
        icon += 1;
    return icon;
}

const WORLDVIEW_RECT* CWorldViewData::GetMonsterMarkRect(int* icon, int i, bool currentWorldOnly) const
{
    if (i < 0 || size_t(i) >= m_monsterMarks.size())
        return nullptr;
    const WORLDVIEW_MARK& mark = m_monsterMarks[size_t(i)];
    if (currentWorldOnly && mark.m_world != m_currentWorld)
        return nullptr;
    // Runs only once the mark has passed the checks, so a null result leaves *icon as it was.
    if (icon)
        *icon += IconOfCount(mark.m_count);
    return &mark.mapRect;
}
