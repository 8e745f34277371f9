#pragma once
// Writers for the session's map tables: "ViewPointTable.txt" and
// "fogParameterTable.txt" (one record a line: the map file name and its
// values, each ended by '#'), "mapPosTable.txt" and "MapInfoTable.scp".
// Texts are given in UTF-8 and written in CP949; lines end with CR LF.
#include <string>
#include <vector>

namespace tables {

struct MapValueRow {
    std::string map;
    std::vector<std::string> values;  // 9 for view points, 4 for fog
};
std::string WriteMapValueTable(const std::vector<MapValueRow>& rows);

struct MapPosRow {
    int page = 0;
    std::string map;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The page count and "@" alone on the first line, then one record a line.
std::string WriteMapPosTable(int pageCount, const std::vector<MapPosRow>& rows);

// One line of blank-separated decimal values per map type, under a comment.
std::string WriteMapInfoTable(const std::vector<std::vector<int>>& rows);

}  // namespace tables
