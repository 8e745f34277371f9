/*
 * Implements the lookups and searches on the navigation graph's maps, objects and links. A map
 * owns what its Add functions take, while passes and search results hold plain pointers that are
 * good only as long as the map lives. The Find functions answer the first match or null, and the
 * Collect functions append to the caller's list without clearing it. Word searches fold both the
 * words and the names to lower-case wide text before comparing.
 */
#include "navigation/navi_graph.h"

#include <algorithm>

#include "render/text/text_codec.h"

std::string navi::CutText(const std::string& text)
{
    if (text.size() <= kMaxTextChars)
        return text;
    size_t end = 0;
    // Steps by whole characters, a byte from 0x81 up counting as the first of two. With 98 single
    // bytes and then a two-byte character, 98 + 2 exceeds 99, so the cut falls at 98.
    for (size_t i = 0; i < kMaxTextChars;) {
        const size_t width = (unsigned char)text[i] >= 0x81 ? 2 : 1;
        if (i + width > kMaxTextChars)
            break;
        i += width;
        end = i;
    }
    return text.substr(0, end);
}

CNavi_Object::CNavi_Object(int32_t type, int32_t job, const char* name, const char* sprite, int32_t x, int32_t y,
                           CNavi_Map* map)
    : m_type(type), m_job(job), m_name(name ? name : ""), m_sprite(sprite ? sprite : ""), m_map(map), m_x(x),
      m_y(y)
{
}

int32_t CNavi_Object::GetJob() const
{
    // A job word of 0x000503EA gives job 1002 here and a count of 5 from GetCount.
    if (m_type == navi::kMonster || m_type == navi::kBossMonster)
        return m_job & 0xFFFF;
    return m_job;
}

bool CNavi_Object::SetId(int32_t id)
{
    // -1 stands for an id not yet set, so a second call changes nothing and answers false.
    if (m_id != -1)
        return false;
    m_id = id;
    return true;
}

CNavi_Object* CNavi_Object::FindPassByPos(int32_t x, int32_t y) const
{
    for (const NAVI_PASS& pass : m_passes)
        if (pass.target && pass.target->GetPos() == Pos{x, y})
            return pass.target;
    return nullptr;
}

CNavi_Object* CNavi_Object::FindPassByDest(int32_t x, int32_t y) const
{
    for (const NAVI_PASS& pass : m_passes) {
        // The cast gives null both for a null target and for one that is not a link, so either is
        // skipped.
        const auto* link = dynamic_cast<const CNavi_Link*>(pass.target);
        if (link && link->GetDestPos() == Pos{x, y})
            return pass.target;
    }
    return nullptr;
}

CNavi_Link::CNavi_Link(int32_t type, int32_t job, const char* name, const char* sprite, int32_t x, int32_t y,
                       CNavi_Map* map, CNavi_Map* destMap, int32_t destX, int32_t destY)
    : CNavi_Object(type, job, name, sprite, x, y, map), m_destMap(destMap), m_destX(destX), m_destY(destY)
{
}

CNavi_Map* CNavi_Link::GetMap() const
{
    // The player is asked on each call, so the answer can change between calls and must not be
    // kept as the scroll's map.
    if (m_type == navi::kScroll)
        return m_player ? m_player->GetCurrentMap() : nullptr;
    return m_map;
}

void CNavi_Link::SetType(int32_t type)
{
    // 205 stays 205, but 400 becomes 200, so this cannot make a link a scroll. The constructor
    // stores its type unchanged.
    m_type = type >= navi::kWarp && type <= navi::kLastLinkType ? type : navi::kWarp;
}

const char* CNavi_Link::GetDestMapName() const { return m_destMap ? m_destMap->GetName() : ""; }

bool CNavi_Link::IsSameLink(const CNavi_Link& other) const
{
    // Tests the stored m_map rather than GetMap, so a link without a source map equals nothing,
    // not even itself.
    if (!m_map || !m_destMap || !other.m_map || !other.m_destMap)
        return false;
    return GetPos() == other.GetPos() && GetDestPos() == other.GetDestPos() && m_map->m_name == other.m_map->m_name &&
           m_destMap->m_name == other.m_destMap->m_name;
}

CNavi_Map::CNavi_Map(int32_t index, int32_t kind, std::string name, std::string displayName, int32_t width,
                     int32_t height)
    : m_index(index), m_kind(kind), m_name(std::move(name)), m_displayName(std::move(displayName)), m_width(width),
      m_height(height)
{
}

namespace {

template <class List>
bool Append(List& list, typename List::value_type object)
{
    // Find and the loops over the lists use each entry without a null test, so a null must not get
    // in.
    if (!object)
        return false;
    list.push_back(std::move(object));
    return true;
}

template <class List>
auto Find(const List& list, int32_t key, bool byId) -> decltype(list.front().get())
{
    if (byId) {
        for (const auto& entry : list)
            if (entry->m_id == key)
                return entry.get();
        return nullptr;
    }
    if (key < 0 || size_t(key) >= list.size())
        return nullptr;
    return list[size_t(key)].get();
}

// Case folding of the letters that have a capital: Latin, Greek and Cyrillic.
char16_t Fold(char16_t c)
{
    // 0xD7 is the multiplication sign, which sits among the capitals without being a letter.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return char16_t(c + 0x20);
    if (c >= 0x391 && c <= 0x3A9)
        return char16_t(c + 0x20);
    if (c >= 0x410 && c <= 0x42F)
        return char16_t(c + 0x20);
    // The small forms of this range lie 0x50 higher: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return char16_t(c + 0x50);
    return c;
}

// The text in wide characters, folded, cut at the conversion bound.
std::u16string Wide(const std::string& text)
{
    std::u16string wide = text::CodePageToUtf16(0, text);
    // The bound counts UTF-16 units here, not bytes as in CutText.
    if (wide.size() > navi::kMaxTextChars)
        wide.resize(navi::kMaxTextChars);
    std::transform(wide.begin(), wide.end(), wide.begin(), Fold);
    return wide;
}

bool HasEveryWord(const std::u16string& text, const std::vector<std::u16string>& words)
{
    // The words may stand in any order and inside longer words. An empty list of words matches
    // every text.
    return std::all_of(words.begin(), words.end(),
                       [&](const std::u16string& word) { return text.find(word) != std::u16string::npos; });
}

}  // namespace

bool CNavi_Map::AddNpc(std::unique_ptr<CNavi_Object> npc) { return Append(m_npcs, std::move(npc)); }
bool CNavi_Map::AddMob(std::unique_ptr<CNavi_Object> mob) { return Append(m_mobs, std::move(mob)); }
bool CNavi_Map::AddLink(std::unique_ptr<CNavi_Link> link) { return Append(m_links, std::move(link)); }

CNavi_Object* CNavi_Map::FindNpc(int32_t key, bool byId) const { return Find(m_npcs, key, byId); }
CNavi_Object* CNavi_Map::FindMob(int32_t key, bool byId) const { return Find(m_mobs, key, byId); }
CNavi_Link* CNavi_Map::FindLink(int32_t key, bool byId) const { return Find(m_links, key, byId); }

CNavi_Object* CNavi_Map::FindNpcAt(int32_t x, int32_t y) const
{
    for (const auto& npc : m_npcs)
        if (npc->m_x == x && npc->m_y == y)
            return npc.get();
    return nullptr;
}

CNavi_Object* CNavi_Map::FindMobByJob(int32_t job) const
{
    // GetJob leaves the spawn count out for both monster types, so the job to look for must come
    // without it.
    for (const auto& mob : m_mobs)
        if (mob->GetJob() == job)
            return mob.get();
    return nullptr;
}

CNavi_Object* CNavi_Map::FindMobByName(const char* name) const
{
    for (const auto& mob : m_mobs)
        if (mob->IsNamed(name))
            return mob.get();
    return nullptr;
}

CNavi_Link* CNavi_Map::FindEqualLink(CNavi_Link link) const
{
    for (const auto& entry : m_links)
        if (entry->IsSameLink(link))
            return entry.get();
    return nullptr;
}

void CNavi_Map::CollectByKind(int kind, NaviResults& results) const
{
    // Only the map's own entry is held back for a name containing "_in"; its NPCs and monsters are
    // still listed.
    if ((kind == 0 || kind == 1) && !IsInterior())
        results.push_back(NAVI_SEARCH_RESULT::Make(1, this));
    if (kind == 0 || kind == 2)
        for (const auto& npc : m_npcs)
            results.push_back(NAVI_SEARCH_RESULT::Make(2, npc.get()));
    if (kind == 0 || kind == 3)
        for (const auto& mob : m_mobs)
            results.push_back(NAVI_SEARCH_RESULT::Make(3, mob.get()));
}

void CNavi_Map::CollectMobsByLevel(int low, int high, NaviResults& results) const
{
    // Both ends belong to the range, and a low above high finds nothing.
    for (const auto& mob : m_mobs)
        if (low <= mob->m_x && mob->m_x <= high)
            results.push_back(NAVI_SEARCH_RESULT::Make(3, mob.get()));
}

void CNavi_Map::CollectMobsBySprite(const std::string& name, NaviResults& results) const
{
    for (const auto& mob : m_mobs)
        if (mob->m_sprite == name)
            results.push_back(NAVI_SEARCH_RESULT::Make(3, mob.get()));
}

// Words may be split between map and object. For a map displayed as "North Field" with an NPC
// "Bob", the words "north" and "bob" find the NPC but not the map, while "north" alone finds the
// map and, with kind 0, all its NPCs and monsters.
void CNavi_Map::CollectByWords(int kind, const std::vector<std::string>& words, NaviResults& results) const
{
    std::vector<std::u16string> wide;
    wide.reserve(words.size());
    for (const std::string& word : words)
        wide.push_back(Wide(word));
    const std::string mapText = m_name + " " + m_displayName + " ";
    if ((kind == 0 || kind == 1) && !IsInterior() && HasEveryWord(Wide(mapText), wide))
        results.push_back(NAVI_SEARCH_RESULT::Make(1, this));
    // The map's text and the object's name, each cut at the bound on its own
    // when converted.
    const std::u16string mapWide = Wide(mapText);
    // Converting the two texts apart keeps a long map text from using up the bound and pushing the
    // object's name out.
    auto collect = [&](int entryKind, const std::vector<std::unique_ptr<CNavi_Object>>& list) {
        for (const auto& object : list)
            if (HasEveryWord(mapWide + u" " + Wide(object->m_name), wide))
                results.push_back(NAVI_SEARCH_RESULT::Make(entryKind, object.get()));
    };
    if (kind == 0 || kind == 2)
        collect(2, m_npcs);
    if (kind == 0 || kind == 3)
        collect(3, m_mobs);
}
