/*
 * Turns a search text into goals, and one goal into what the navigation window displays. Search
 * stores the text and scope in members, RunSearch lets each map of the tables append its matches
 * to m_results, and ShowResult copies one entry to m_shown, from which PrepareTargetView builds
 * labels, picture, marker and sprite. Results hold untyped pointers into the tables, and the kind
 * beside each pointer decides which type it may be cast to. Since pointers cannot be stored,
 * saving writes map names and loading finds the maps again by name.
 */
#include "navigation/navi_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "navigation/navi_neighbours.h"
#include "navigation/navi_route.h"
#include "render/text/text_codec.h"
#include "text/checked_format.h"

namespace {

INaviNeighbours& Env() { return shell::Need<INaviNeighbours>(); }

// Query prefixes are message texts.
constexpr int kQueryPrefixMsg = 2322, kLevelPrefixMsg = 2323, kRangeMarkMsg = 2324, kAllPrefixMsg = 2325;
// The reference query carries its search value in a second word, which SearchObjects passes on as
// the sprite to match.
constexpr const char* kReferencePrefix = "$$DB";
constexpr int kLowestLevel = 1, kHighestLevel = 200;
// Upper bound used when a range ends at its mark with nothing after it, so 50 and a mark mean 50
// to 199.
constexpr const char* kOpenEndLevel = "199";

// Labels of the shown goal.
constexpr int kArrivalMsg = 2292, kBossLevelMsg = 2261, kLevelMsg = 2262, kFirstElementMsg = 2263,
              kNeutralMsg = 2272, kMediumMsg = 2273, kLargeMsg = 2274, kSmallMsg = 2275, kFirstRaceMsg = 2276,
              kFormlessMsg = 2285, kScrollGoMsg = 2286, kServiceMsg = 2287, kClickNpcMsg = 2288,
              kGoToMsg = 2289, kAirshipGoMsg = 2290, kWarpUseMsg = 2291, kSpreadMsg = 2448, kVeryManyMsg = 2449,
              kManyMsg = 2450, kSomeMsg = 2451, kFewMsg = 2452, kVeryFewMsg = 2453;
// The square that label positions are computed from: a bottom line at y0 + size - 15 lands at 38 +
// 128 - 15 = 151.
constexpr int kPanelX = 7, kPanelY = 38, kPanelSize = 128;
constexpr size_t kLabelChars = 11;
// Limit in bytes after conversion back to the code page. The closing bracket is added after this
// cut, so a last line can be one byte longer.
constexpr size_t kLabelLineBytes = 39;

// The user-interface folder in the data's code page, and the pictures.
const std::string kUi = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";
const std::string kScrollPictureName = kUi + "collection\\\xBA\xD2\xC0\xC7\xC1\xD6\xB9\xAE\xBC\xAD.bmp";
// Also the picture when no map was found, because the picture kind then stays 0.
const std::string kInteriorPicture = kUi + "navigation_interface\\Interior.bmp";
const std::string kNoImagePicture = kUi + "navigation_interface\\NoImage.bmp";
// "몬스터\" in the data's code page.
const std::string kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";

// An empty prefix matches nothing. Prefixes come from message texts, and an empty one would
// otherwise match every word and change how it is classified.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// A decimal integer of the whole text; false for anything else.
bool ReadDecimal(const std::string& text, int& value) {
    // Nine digits at most keep the value within int (999999999), so atoi below cannot overflow.
    // Signs and blanks fail the digit test.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::atoi(text.c_str());
    return true;
}

// Writes the low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// The caller must have checked that four bytes are there. Each byte is widened to unsigned before
// its shift, so a high top byte does not shift into the sign of an int.
uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Valid for kinds 2, 3 and 6 only; for kinds 0 and 1 the pointer is a map, so test the kind before
// calling.
const CNavi_Object* ObjectOf(const NAVI_SEARCH_RESULT& r) { return static_cast<const CNavi_Object*>(r.object); }

} // namespace

namespace navi {

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    // The bound includes size() so that a text ending in a blank gets one last pass, which finds
    // an empty piece, adds nothing and leaves the loop.
    while (at <= text.size()) {
        const size_t blank = text.find(' ', at);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        if (end > at) words.push_back(text.substr(at, end - at));
        if (blank == std::string::npos) break;
        at = blank + 1;
    }
    return words;
}

std::vector<uint8_t> WriteSavedPoints(const std::vector<SavedPoint>& points) {
    std::vector<uint8_t> out;
    // No points give no bytes at all, not a count of zero; SaveResults writes the zero count
    // itself where it needs one.
    if (points.empty()) return out;
    PutU32(out, uint32_t(points.size()));
    for (const SavedPoint& p : points) {
        PutU32(out, uint32_t(p.kind));
        // Zeroed for each record, so the unused bytes and the terminator are zero. At most 19
        // bytes of the name are copied.
        char name[kResultNameBytes] = {};
        std::memcpy(name, p.mapName.data(), std::min(p.mapName.size(), kResultNameBytes - 1));
        out.insert(out.end(), name, name + kResultNameBytes);
        PutU32(out, uint32_t(p.x));
        PutU32(out, uint32_t(p.y));
        // The text is stored by its length in bytes, with no terminator, so it may hold any byte.
        PutU32(out, uint32_t(p.text.size()));
        out.insert(out.end(), p.text.begin(), p.text.end());
    }
    return out;
}

// Records are parsed into a local list that replaces the caller's only after the last one fits. On
// failure the caller's list is empty, not half filled.
bool ReadSavedPoints(const uint8_t* bytes, size_t size, std::vector<SavedPoint>& points) {
    points.clear();
    if (!bytes || size < kResultsHead) return false;
    // Checked by division before reserve uses it: a buffer of 100 bytes has room for (100 - 4) /
    // 36 = 2 records, so a count of 3 is refused.
    const uint32_t count = GetU32(bytes);
    // Every record takes its fixed part at least.
    if (count > (size - kResultsHead) / kResultRecord) return false;
    std::vector<SavedPoint> read;
    read.reserve(count);
    size_t at = kResultsHead;
    for (uint32_t i = 0; i < count; ++i) {
        // The subtraction cannot wrap, because each advance of the offset is preceded by a check
        // against the bytes left.
        if (size - at < kResultRecord) return false;
        const uint8_t* p = bytes + at;
        SavedPoint point;
        point.kind = int32_t(GetU32(p));
        const char* name = reinterpret_cast<const char*>(p + 4);
        // Bounded by the field, so a name that fills all 20 bytes without a zero does not read on
        // into the cell.
        point.mapName.assign(name, strnlen(name, kResultNameBytes));
        // Fixed offsets that must match WriteSavedPoints: kind at 0, name at 4, x at 24, y at 28,
        // text length at 32, text from 36.
        point.x = int32_t(GetU32(p + 24));
        point.y = int32_t(GetU32(p + 28));
        const uint32_t length = GetU32(p + 32);
        at += kResultRecord;
        if (length > size - at) return false;
        point.text.assign(reinterpret_cast<const char*>(bytes + at), length);
        at += length;
        read.push_back(std::move(point));
    }
    points = std::move(read);
    return true;
}

std::vector<std::string> WrapLabel(const std::string& text) {
    std::u16string wide = text::CodePageToUtf16(0, "[" + text);
    if (wide.size() > kMaxTextChars) wide.resize(kMaxTextChars);
    std::vector<std::string> lines;
    for (size_t at = 0; at < wide.size(); at += kLabelChars) {
        std::string line = text::Utf16ToCodePage(0, std::u16string_view(wide).substr(at, kLabelChars));
        if (line.size() > kLabelLineBytes) line = CutText(line).substr(0, kLabelLineBytes);
        lines.push_back(std::move(line));
    }
    if (!lines.empty()) lines.back() += "]";
    return lines;
}

}  // namespace navi

// False means only a scope above 4; true does not promise a hit. A blank text leaves the earlier
// results in place, and the first of them is shown again.
bool CNavi::Search(const std::string& text, int scope, int quiet) {
    if (scope > 4) return false;
    m_targetText = text;
    m_quiet = uint8_t(quiet);
    m_searchScope = scope;
    RunSearch();
    ShowResult(0);
    // The text serves only as input to RunSearch here and is not kept after the search.
    m_targetText.clear();
    // Done after ShowResult, so the results and the shown goal are both up to date when the marks
    // are synced.
    if (m_worldMap) {
        m_worldMap->SyncSearchMarks();
        m_worldMap->SyncTargetMap();
    }
    // A quiet search may still refresh an open window through RunSearch, but it skips opening one
    // and asking for the result list.
    if (!quiet) {
        INaviNeighbours& env = Env();
        RefreshOrOpenWindow();
        env.SendNaviWindowCommand(kShowResultList);
    }
    return true;
}

// Takes its input from m_targetText and m_searchScope, which must be set first. Without a word to
// search for, neither the results nor the window are touched.
bool CNavi::RunSearch() {
    if (!SearchObjects(m_targetText, m_searchScope, m_results)) return false;
    INaviNeighbours& env = Env();
    if (env.NaviWindowExists()) env.RefreshNaviWindow();
    return true;
}

// Tells the query kind from the first word. For a valid level range it also replaces the words
// with the two bounds, which SearchObjects relies on; for other kinds the words stay as they were.
int CNavi::ClassifyQuery(std::vector<std::string>& words) {
    if (words.empty()) return navi::kNoQuery;
    INaviNeighbours& env = Env();
    const std::string& first = words[0];
    // This test comes before the specific prefixes, so each of those, the reference prefix
    // included, is recognised only if it begins with this message text too.
    if (!StartsWith(first, env.Msg(kQueryPrefixMsg))) return navi::kWordQuery;
    const std::string level = env.Msg(kLevelPrefixMsg);
    if (StartsWith(first, level) && first.size() > level.size()) {
        const std::string rest = first.substr(level.size());
        const std::string mark = env.Msg(kRangeMarkMsg);
        // Searching for an empty mark would succeed at position 0 and cut every level there, so an
        // empty mark counts as not found.
        const size_t cut = mark.empty() ? std::string::npos : rest.find(mark);
        // Without a mark both bounds are the same text: 50 alone means levels 50 to 50.
        std::string lowText = rest, highText = rest;
        if (cut != std::string::npos) {
            lowText = rest.substr(0, cut);
            highText = rest.substr(cut + mark.size());
            if (highText.empty()) highText = kOpenEndLevel;
        }
        int low = 0, high = 0;
        if (ReadDecimal(lowText, low) && ReadDecimal(highText, high) && low >= kLowestLevel &&
            low <= kHighestLevel && high >= kLowestLevel && high <= kHighestLevel && high >= low) {
            // The reference to the first word points into this vector and is invalid after the
            // assignment, so nothing may read it from here on.
            words = {std::to_string(low), std::to_string(high)};
            return navi::kLevelRange;
        }
        return navi::kNoQuery;
    }
    if (StartsWith(first, env.Msg(kAllPrefixMsg))) return navi::kEverything;
    if (StartsWith(first, kReferencePrefix)) return navi::kReference;
    return navi::kNoQuery;
}

bool CNavi::SearchObjects(const std::string& text, int scope, NaviResults& results) const {
    if (text.empty()) return false;
    std::vector<std::string> words = navi::SplitWords(text);
    if (words.empty()) return false;
    const int kind = ClassifyQuery(words);
    // Cleared only once the text has yielded a word, so a refused search keeps the caller's list.
    results.clear();
    // Results follow the order of the maps in the tables. Plain words and unrecognised queries
    // both take the default branch and match by words.
    for (const auto& map : m_maps) {
        switch (kind) {
        case navi::kEverything: map->CollectByKind(scope, results); break;
        case navi::kLevelRange:
            map->CollectMobsByLevel(std::atoi(words[0].c_str()), std::atoi(words[1].c_str()), results);
            break;
        case navi::kReference:
            // A reference without exactly one value after it collects nothing, yet the search
            // still returns true with an empty list.
            if (words.size() == 2) map->CollectMobsBySprite(words[1], results);
            break;
        default: map->CollectByWords(scope, words, results); break;
        }
    }
    return true;
}

// The entry is copied, so the shown goal survives a later clearing of the list. A bad index or an
// entry without an object leaves the old goal in place.
bool CNavi::ShowResult(int i) {
    if (i < 0 || size_t(i) >= m_results.size() || !m_results[size_t(i)].object) return false;
    m_shown = m_results[size_t(i)];
    PrepareTargetView();
    return true;
}

NAVI_SEARCH_RESULT CNavi::GetResult(int i) const {
    if (i < 0 || size_t(i) >= m_results.size()) return {};
    return m_results[size_t(i)];
}

std::string CNavi::GetShownMapName() const {
    const CNavi_Map* map = ResultMap(m_shown);
    return map ? map->m_name : std::string();
}

std::string CNavi::GetGoalMapName() const { return m_goalMap ? m_goalMap->m_name : std::string(); }

// For kinds 0 and 1 the object is the map itself; for 2, 3 and 6 it is something that stands on a
// map. Other kinds give null, so callers must test the result.
CNavi_Map* CNavi::ResultMap(const NAVI_SEARCH_RESULT& result) {
    if (!result.object) return nullptr;
    if (result.kind == 0 || result.kind == 1) return static_cast<CNavi_Map*>(const_cast<void*>(result.object));
    if (result.kind == 2 || result.kind == 3 || result.kind == 6) return ObjectOf(result)->GetMap();
    return nullptr;
}

std::string CNavi::GetResultMapName(int i, int& weight) const {
    // Set before the range check, so the caller gets a defined weight for a bad index too.
    weight = 0;
    if (i < 0 || size_t(i) >= m_results.size()) return {};
    const NAVI_SEARCH_RESULT& r = m_results[size_t(i)];
    if (r.kind == 3 && r.object) weight = ObjectOf(r)->GetCount();
    else if (r.kind == 2) weight = 10000;
    const CNavi_Map* map = ResultMap(r);
    return map ? map->m_name : std::string();
}

// Expects the map name, then the cell, then optional words of text. The point is appended to the
// existing results, and only after map and cell have both been resolved.
bool CNavi::AddUserPoint(const std::vector<std::string>& words) {
    if (words.size() < 2) return false;
    CNavi_Map* map = FindMap(words[0].c_str());
    if (!map) return false;
    int32_t x = -1, y = -1;
    if (!game::ParseNaviCell(words[1], x, y)) return false;
    NAVI_SEARCH_RESULT point = NAVI_SEARCH_RESULT::Make(0, map);
    point.x = x;
    point.y = y;
    for (size_t i = 2; i < words.size(); ++i) point.text += " " + words[i];
    m_results.push_back(std::move(point));
    return true;
}

// Only saved points (map results) belong in the buffer: a result whose
// object is an NPC or monster is written with its map's name.
std::vector<uint8_t> CNavi::SaveResults() const {
    std::vector<navi::SavedPoint> points;
    for (const NAVI_SEARCH_RESULT& r : m_results) {
        const CNavi_Map* map = ResultMap(r);
        if (!r.object || !map) continue;
        points.push_back({r.kind, map->m_name, r.x, r.y, r.text});
    }
    if (m_results.empty()) return {};
    // Results without any map still yield a buffer, four zero bytes. ReadSavedPoints accepts that
    // as a count of 0 and loading then clears the list, whereas an empty buffer is refused and
    // leaves the list alone.
    if (points.empty()) {
        std::vector<uint8_t> none(navi::kResultsHead, 0);
        return none;
    }
    return navi::WriteSavedPoints(points);
}

bool CNavi::LoadResults(const uint8_t* bytes, size_t size) {
    std::vector<navi::SavedPoint> points;
    // Read into a local list first, so a malformed buffer returns before m_results is cleared.
    if (!navi::ReadSavedPoints(bytes, size, points)) return false;
    m_results.clear();
    for (const navi::SavedPoint& p : points) {
        // The object is the named map: only map results (kinds 0 and 1) may
        // hold one; any other kind would be read as an NPC or a link.
        if (p.kind != 0 && p.kind != 1) continue;
        // Records whose map is not in the tables are dropped, so fewer results may come back than
        // were saved.
        CNavi_Map* map = FindMap(p.mapName.c_str());
        if (!map) continue;
        m_results.push_back({p.kind, map, p.x, p.y, p.text});
    }
    // An open navigation window lists what was read back.
    if (shell::Has<INaviNeighbours>() && Env().NaviWindowExists()) Env().RefreshNaviWindow();
    return true;
}

int CNavi::AddWrappedLabel(int kind, int x, int y, const std::string& text) {
    const std::vector<std::string> lines = navi::WrapLabel(text);
    for (size_t i = 0; i < lines.size(); ++i) m_labels.push_back({kind, x, y + 14 * int(i), lines[i]});
    return int(lines.size());
}

bool CNavi::BuildTargetLabels(const NAVI_SEARCH_RESULT& record, int x0, int y0, int size) {
    // Cleared before the object test, so a failing call leaves no labels of an earlier goal.
    m_labels.clear();
    if (!record.object) return false;
    INaviNeighbours& env = Env();
    const auto label = [&](int kind, int x, int y, std::string text) {
        m_labels.push_back({kind, x, y, std::move(text)});
    };
    const auto msg = [&](int id, std::initializer_list<text::FormatArg> args) {
        return text::CheckedFormat(env.Msg(id), args);
    };
    const auto mapName = [](const CNavi_Map* map) { return map ? map->m_displayName : std::string(); };
    switch (record.kind) {
    case 0: {
        const auto* map = static_cast<const CNavi_Map*>(record.object);
        AddWrappedLabel(1, x0 + 1, y0 + 3, map->m_displayName);
        // A negative x means the record has no cell of its own, and then both coordinates come
        // from the route's goal. The test is on x for both, so the pair is not mixed.
        const int32_t x = record.x < 0 ? m_goalX : record.x, y = record.x < 0 ? m_goalY : record.y;
        label(1, x0 + 1, y0 + size - 15, msg(kArrivalMsg, {x, y}));
        return true;
    }
    case 1:
        AddWrappedLabel(1, x0 + 1, y0 + 3, static_cast<const CNavi_Map*>(record.object)->m_displayName);
        return true;
    case 2: {
        const CNavi_Object* npc = ObjectOf(record);
        AddWrappedLabel(2, x0 + 1, y0 + 3, npc->m_name);
        label(2, x0 + size - 58, y0 + size - 73, text::CheckedFormat("( %d %d )", {npc->m_x, npc->m_y}));
        // Same position as the name above, but with kind 1: the kind tells the map picture's
        // labels from the sprite's.
        AddWrappedLabel(1, x0 + 1, y0 + 3, mapName(npc->m_map));
        return true;
    }
    case 3: {
        const CNavi_Object* mob = ObjectOf(record);
        AddWrappedLabel(2, x0 + 1, y0 + 3, mob->m_name);
        // For a monster m_x holds the level, and m_y packs race, body size and element into its
        // three low bytes.
        label(2, x0 + 1, y0 + size - 15, msg(mob->m_type == navi::kBossMonster ? kBossLevelMsg : kLevelMsg, {mob->m_x}));
        // The last digit picks the element and the value divided by 20 is its level. With m_y at
        // 0x2B0103 the element byte is 43, which gives message 2263 + 3 - 1 = 2265 with level 2;
        // the race is 3 and the body 1, medium.
        const int element = (mob->m_y >> 16) & 0xFF;
        const int kindOf = element % 10;
        label(2, x0 + size - 44, y0 + 18,
              msg(kindOf >= 1 && kindOf <= 9 ? kFirstElementMsg + kindOf - 1 : kNeutralMsg, {element / 20}));
        const int race = mob->m_y & 0xFF;
        label(2, x0 + size - 37, y0 + 34, env.Msg(race >= 1 && race <= 9 ? kFirstRaceMsg + race - 1 : kFormlessMsg));
        const int body = (mob->m_y >> 8) & 0xFF;
        label(2, x0 + size - 25, y0 + 50, env.Msg(body == 1 ? kMediumMsg : body == 2 ? kLargeMsg : kSmallMsg));
        const int count = mob->GetCount();
        if (count > 0) {
            // The first threshold reached from the top wins, so the order must stay descending: a
            // count of 60 passes 50 and gives kManyMsg.
            const int spread = count >= 100 ? kVeryManyMsg
                               : count >= 50 ? kManyMsg
                               : count >= 20 ? kSomeMsg
                               : count >= 5  ? kFewMsg
                                             : kVeryFewMsg;
            label(2, x0 + 1, y0 + size - 30, msg(kSpreadMsg, {env.Msg(spread)}));
        }
        AddWrappedLabel(1, x0 + 1, y0 + 3, mapName(mob->m_map));
        return true;
    }
    case 6: {
        const auto* link = static_cast<const CNavi_Link*>(record.object);
        const std::string dest = mapName(link->m_destMap);
        // Handled before the map labels below, because a scroll is described by its destination
        // and not by a place on a map.
        if (link->m_type == navi::kScroll) {
            label(1, x0 + 1, y0 + 3, msg(kScrollGoMsg, {dest}));
            label(1, x0 + 1, y0 + size - 15, dest);
            label(1, x0 + 1, y0 + size - 45, env.Msg(kServiceMsg));
            label(1, x0 + 1, y0 + size - 30, env.Msg(kClickNpcMsg));
            return true;
        }
        const CNavi_Map* map = link->GetMap();
        AddWrappedLabel(1, x0 + 1, y0 + 3, mapName(map));
        label(1, x0 + 1, y0 + size - 15,
              text::CheckedFormat("%s (%d %d)", {map ? map->m_name : std::string(), link->m_x, link->m_y}));
        const int type = link->m_type;
        if (type == 201) {
            label(1, x0 + 1, y0 + size - 45, env.Msg(kServiceMsg));
            label(1, x0 + 1, y0 + size - 30, env.Msg(kClickNpcMsg));
        } else if (type >= 202 && type <= 204) {
            label(1, x0 + 1, y0 + size - 45, env.Msg(kServiceMsg));
            label(1, x0 + 1, y0 + size - 30, msg(kGoToMsg, {link->GetDestMapName()}));
        } else if (type == 205) {
            label(1, x0 + 1, y0 + size - 45, env.Msg(kAirshipGoMsg));
            label(1, x0 + 1, y0 + size - 30, msg(kGoToMsg, {dest}));
        } else {
            label(1, x0 + 1, y0 + size - 45, env.Msg(kWarpUseMsg));
        }
        return true;
    }
    // Unknown kinds succeed without labels, so PrepareTargetView goes on and still loads a
    // picture.
    default: return true;
    }
}

bool CNavi::PrepareTargetView() {
    ClearPicture();
    if (!m_shown.object) return false;
    if (!BuildTargetLabels(m_shown, kPanelX, kPanelY, kPanelSize)) return false;
    INaviNeighbours& env = Env();
    m_pictureMode = 1;
    // These stay at their defaults when the goal has no map, which leads to the interior picture
    // without a marker.
    int32_t kind = 0;
    std::string name;
    const CNavi_Map* markerMap = nullptr;
    int32_t mx = -1, my = -1;
    switch (m_shown.kind) {
    case 0:
    case 1: {
        const auto* map = static_cast<const CNavi_Map*>(m_shown.object);
        kind = map->m_kind;
        name = map->m_name;
        if (m_shown.kind == 0) {
            markerMap = map;
            if (m_shown.x >= 0) {
                mx = m_shown.x;
                my = m_shown.y;
            } else {
                // A goal without its own cell is marked at the route's goal, so the map must
                // change together with the cell.
                markerMap = m_goalMap;
                mx = m_goalX;
                my = m_goalY;
            }
        }
        break;
    }
    case 6: {
        const auto* link = static_cast<const CNavi_Link*>(m_shown.object);
        if (link->m_type == navi::kScroll) {
            kind = navi::kScrollPicture;
            name = link->m_name;
        } else if (const CNavi_Map* map = link->GetMap()) {
            kind = map->m_kind;
            name = map->m_name;
            markerMap = map;
            mx = link->m_x;
            my = link->m_y;
        }
        break;
    }
    case 2:
    case 3: {
        const CNavi_Object* object = ObjectOf(m_shown);
        if (const CNavi_Map* map = object->m_map) {
            kind = map->m_kind;
            name = map->m_name;
        }
        // Only NPCs get a marker, since a monster's m_x and m_y are not a cell.
        if (m_shown.kind == 2) {
            markerMap = object->m_map;
            mx = object->m_x;
            my = object->m_y;
        }
        if (object->GetJob() >= 0) {
            const std::string job = env.JobName(object->GetJob());
            const std::string npc = "npc\\" + job, mob = kMonsterFolder + job;
            // The folder that fits the goal's kind is tried first and the other is the fallback.
            const std::string order[2] = {m_shown.kind == 2 ? npc : mob, m_shown.kind == 2 ? mob : npc};
            for (const std::string& stem : order) {
                // Both files must exist under the same stem, so a sprite is not paired with the
                // actions of the other folder.
                if (env.ResourceExists(stem + ".spr") && env.ResourceExists(stem + ".act")) {
                    m_actorSpr = env.GetSprite(stem + ".spr");
                    m_actorAct = env.GetAction(stem + ".act");
                    break;
                }
            }
        }
        m_pictureMode = 2;
        break;
    }
    default: m_pictureMode = 2; break;
    }
    if (kind == navi::kScrollPicture) {
        m_picture = env.LoadPicture(kScrollPictureName);
    } else if (kind == navi::kMapWithPicture) {
        m_picture = env.LoadPicture(kUi + "map\\" + name + ".bmp");
        // The marker is placed only on a loaded map picture; on the fallback picture its position
        // would mean nothing.
        if (m_picture && markerMap) {
            const auto marker = CellToPicture(markerMap, mx, my, kPictureSize);
            m_markerX = marker[0];
            m_markerY = marker[1];
        }
    } else {
        m_picture = env.LoadPicture(kInteriorPicture);
    }
    if (!m_picture) m_picture = env.LoadPicture(kNoImagePicture);
    return true;
}

// Describes the goal in m_target, not the shown one. The output is left untouched when there is no
// goal or its kind is not 0 to 3.
bool CNavi::GetTargetText(std::string& out, size_t length) const {
    if (!m_target.object) return false;
    std::string text;
    switch (m_target.kind) {
    case 2: {
        const CNavi_Object* npc = ObjectOf(m_target);
        text = text::CheckedFormat("%s %d %d", {npc->m_map ? npc->m_map->m_name : std::string(), npc->m_x, npc->m_y});
        break;
    }
    case 3: {
        const CNavi_Object* mob = ObjectOf(m_target);
        text = mob->m_map ? mob->m_map->m_name : std::string();
        break;
    }
    case 1: text = static_cast<const CNavi_Map*>(m_target.object)->m_name; break;
    case 0:
        text = text::CheckedFormat("%s %d %d",
                                   {static_cast<const CNavi_Map*>(m_target.object)->m_name, m_goalX, m_goalY});
        break;
    default: return false;
    }
    // The length includes room for a terminating zero. With a length of 10, a text of 9 characters
    // is kept whole, and a longer one is cut to 6 plus three dots, 9 again.
    if (text.size() < length) out = text;
    else out = text.substr(0, length >= 4 ? length - 4 : 0) + "...";
    return true;
}
