// The map tables read at start besides the map names: music, indoor maps,
// camera view points, fog and the world-map positions; and the shadow
// factors the data scripts give.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/lua/data_file.h"
#include "data/lua/lua_function_check.h"
#include "files/formats/text_table_reader.h"
#include "session/map_record_tables.h"
#include "session/session.h"
#include "text/file_queries.h"

namespace {

// Compares the key alone, so rows with equal keys count as equal and the stable sorts below leave
// them in file order.
bool ByKey(const TEXT_TABLE_ROW& a, const TEXT_TABLE_ROW& b) { return a.m_key < b.m_key; }

// The last job number asked for a shadow factor; the loop includes it.
constexpr int kLastShadowJob = 25017;

}  // namespace

// Reads a file of alternating keys and values into rows sorted by key. The table is replaced even
// when the load fails; the result tells the caller which it was.
bool CSession::LoadPairTable(const char* fileName, std::vector<TEXT_TABLE_ROW>& table) {
    CTextTableReader reader;
    std::vector<char*> tokens;
    const bool loaded = reader.Load(tokens, text::LocalizedDataPath(fileName), CTextTableReader::kFields);
    table.clear();
    table.reserve(tokens.size() / 2);
    // Stops before a key that has no value: five tokens give two rows and the fifth is dropped.
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        TEXT_TABLE_ROW row;
        row.m_key = tokens[i];
        row.m_words[0] = tokens[i + 1];
        table.push_back(std::move(row));
    }
    std::stable_sort(table.begin(), table.end(), ByKey);
    return loaded;
}

bool CSession::LoadMp3NameTable() { return LoadPairTable("mp3NameTable.txt", m_mp3NameTable); }

// Here each token is a key by itself, so the rows carry no values and only the presence of a map's
// key matters.
bool CSession::LoadIndoorMapTable() {
    CTextTableReader reader;
    std::vector<char*> tokens;
    const bool loaded =
        reader.Load(tokens, text::LocalizedDataPath("indoorRswTable.txt"), CTextTableReader::kFields);
    m_indoorMapTable.clear();
    for (const char* token : tokens) {
        TEXT_TABLE_ROW row;
        row.m_key = token;
        m_indoorMapTable.push_back(std::move(row));
    }
    std::stable_sort(m_indoorMapTable.begin(), m_indoorMapTable.end(), ByKey);
    return loaded;
}

// Splits the text into fields ended by '#'. The first field of a record is its key and the next
// valueCount fields are its words; then a new record begins. With valueCount 2, "a#1#2#b#3#4#"
// gives the rows a (1, 2) and b (3, 4).
std::vector<TEXT_TABLE_ROW> ReadMapRecordTable(const char* data, size_t size, size_t valueCount) {
    std::vector<TEXT_TABLE_ROW> table;
    // The upper bound keeps the index into m_words inside the array. The lower bound matters too:
    // the count is compared after it has been raised to at least 1, so 0 would never match and no
    // record would end.
    valueCount = std::clamp<size_t>(valueCount, 1, std::size(TEXT_TABLE_ROW{}.m_words));
    TEXT_TABLE_ROW row;
    bool named = false;
    size_t values = 0;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        // A line break drops the text since the last '#', but not the record begun: its remaining
        // fields may stand on the following lines.
        if (c == '\n' || c == '\r') {
            start = i + 1;
        } else if (c == '#') {
            std::string token(data + start, i - start);
            if (!named) {
                row.m_key = std::move(token);
                named = true;
            } else {
                row.m_words[values++] = std::move(token);
                if (values == valueCount) {
                    table.push_back(std::move(row));
                    // The row was moved from, so it is replaced by a fresh one before the next
                    // record fills it.
                    row = TEXT_TABLE_ROW{};
                    named = false;
                    values = 0;
                }
            }
            start = i + 1;
        }
    }
    // A record cut off by the end of the data was never pushed, so only full rows are sorted.
    std::stable_sort(table.begin(), table.end(), ByKey);
    return table;
}

// The table is emptied before the read, so a missing file leaves no rows of an earlier load
// behind.
bool CSession::LoadMapRecordTable(const char* fileName, size_t valueCount, std::vector<TEXT_TABLE_ROW>& table) {
    std::vector<char> bytes;
    table.clear();
    if (!ReadDataFile(fileName, true, false, bytes)) return false;
    table = ReadMapRecordTable(bytes.data(), bytes.size(), valueCount);
    return true;
}

bool CSession::LoadViewPointTable() {
    return LoadMapRecordTable("ViewPointTable.txt", kViewPointValues, m_viewPointTable);
}

bool CSession::LoadFogTable() { return LoadMapRecordTable("fogParameterTable.txt", kFogValues, m_fogTable); }

bool CSession::LoadMapPosTable() {
    std::vector<char> bytes;
    m_worldMapPages.clear();
    m_worldMapPosAll.clear();
    m_worldMapPageBounds.clear();
    // The containers are cleared above because a failed read returns here, before ReadMapPosTable
    // could clear them.
    if (!ReadDataFile("mapPosTable.txt", true, false, bytes)) return false;
    ReadMapPosTable(bytes.data(), bytes.size());
    return true;
}

namespace {

// Widens the box until it covers the rectangle. The first rectangle is taken whole, without its
// name, since the box stands for many maps. After that each edge moves outward only: a box from 10
// to 50 that meets one from 5 to 40 spans 5 to 50.
void Grow(WORLDMAP_RECT& box, const WORLDMAP_RECT& rect) {
    if (!box.m_valid) {
        box = rect;
        box.m_mapName.clear();
        return;
    }
    box.m_left = std::min(box.m_left, rect.m_left);
    box.m_top = std::min(box.m_top, rect.m_top);
    box.m_right = std::max(box.m_right, rect.m_right);
    box.m_bottom = std::max(box.m_bottom, rect.m_bottom);
}

}  // namespace

// Reads records of the form page#name#left#top#right#bottom#, and the page count, which is a
// number followed by '@'. Each rectangle is filed under its page and under its name alone, and
// widens the bounds of the page being read.
void CSession::ReadMapPosTable(const char* data, size_t size) {
    m_worldMapPages.clear();
    m_worldMapPosAll.clear();
    m_worldMapPageBounds.clear();
    // A record is six '#'-ended fields: no more pages than records can fill.
    const int recordsPresent = int(std::min<size_t>(std::count(data, data + size, '#') / 6, kMostWorldMapPages));
    std::string pageText, name;
    std::vector<std::string> values;
    bool hasPage = false, named = false;
    int page = 0;
    WORLDMAP_RECT box;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n' || c == '\r') {
            start = i + 1;
        } else if (c == '@') {
            if (m_worldMapPageCount != -1) continue;
            const int count = SaturatingAtoi(std::string(data + start, i - start).c_str());
            // The count comes from the file, so it is held to what the data can fill: 12 '#' marks
            // allow two pages at most, whatever number is written.
            m_worldMapPageCount = std::clamp(count, 0, recordsPresent);
            m_worldMapPages.assign(size_t(m_worldMapPageCount), {});
        } else if (c == '#') {
            std::string token(data + start, i - start);
            start = i + 1;
            if (!hasPage) {
                pageText = std::move(token);
                hasPage = true;
                const int number = SaturatingAtoi(pageText.c_str());
                if (number != page && box.m_valid) {
                    // The finished page's box is stored before the page number moves on, and an
                    // empty box makes Grow start afresh with the next rectangle.
                    m_worldMapPageBounds[page] = box;
                    box = WORLDMAP_RECT{};
                    page = number;
                }
            } else if (!named) {
                name = std::move(token);
                // Three numbers are already waiting, so this token is the fourth, the bottom edge,
                // and completes the record.
                named = true;
            } else if (values.size() == 3) {
                WORLDMAP_RECT rect;
                rect.m_mapName = name;
                rect.m_left = SaturatingAtoi(values[0].c_str());
                rect.m_top = SaturatingAtoi(values[1].c_str());
                rect.m_right = SaturatingAtoi(values[2].c_str());
                rect.m_bottom = SaturatingAtoi(token.c_str());
                rect.m_valid = 1;
                // The page number is file text and may lie outside the pages allotted. Such a
                // rectangle is left out of the pages but still enters the table by name, where a
                // later record of the same name replaces an earlier one.
                if (page >= 0 && page < int(m_worldMapPages.size())) m_worldMapPages[size_t(page)][name] = rect;
                m_worldMapPosAll[name] = rect;
                Grow(box, rect);
                pageText.clear();
                name.clear();
                values.clear();
                hasPage = named = false;
            } else {
                values.push_back(std::move(token));
            }
        }
    }
    // The last page has no following record to trigger the store above, so its box is stored here.
    if (box.m_valid) m_worldMapPageBounds[page] = box;
}

// Asks the script once for each job from 0 to kLastShadowJob and keeps the answers that are not
// negative.
void CSession::LoadShadowFactors() {
    m_npcRadiusMap.clear();
    // Data without the function gives no factor: not one failed call each.
    if (!HasLuaFunction(m_luaBridge, "ReqshadowFactor")) return;
    for (int job = 0; job <= kLastShadowJob; ++job) {
        // Set anew for each job, so a job never inherits the factor of the one before. An answer
        // of 0 is a factor and is stored; -1 is not.
        int32_t factor = -1;
        if (m_luaBridge.CallByName("ReqshadowFactor", "d>l", job, &factor) && factor >= 0)
            m_npcRadiusMap[job] = float(factor);
    }
}
