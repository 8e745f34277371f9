/*
 * Builds map records as rows of text fields for WriteFieldTable, except the map info lines, which
 * are put together here.
 */
#include "map_table_writer.h"

#include "table_writer.h"

namespace tables {

std::string WriteMapValueTable(const std::vector<MapValueRow>& rows) {
    std::vector<std::vector<std::string>> fields;
    for (const MapValueRow& row : rows) {
        fields.push_back({row.map});
        // The values follow the map name in the same row, so a map with 4 values gives 5 fields;
        // their number is not checked.
        fields.back().insert(fields.back().end(), row.values.begin(), row.values.end());
    }
    return WriteFieldTable(fields);
}

std::string WriteMapPosTable(int pageCount, const std::vector<MapPosRow>& rows) {
    std::vector<std::vector<std::string>> fields;
    for (const MapPosRow& row : rows)
        fields.push_back({std::to_string(row.page), row.map, std::to_string(row.x1), std::to_string(row.y1),
                          std::to_string(row.x2), std::to_string(row.y2)});
    // The count is written as given and not compared with the pages in `rows`.
    return std::to_string(pageCount) + "@\r\n" + WriteFieldTable(fields);
}

std::string WriteMapInfoTable(const std::vector<std::vector<int>>& rows) {
    std::string text = "// Map properties: one line of values for each map type.\r\n";
    for (const std::vector<int>& row : rows) {
        // The blank goes before each value but the first: {1, 0, 3} gives "1 0 3", and an empty
        // row still gives a line.
        for (size_t i = 0; i < row.size(); ++i) text += (i ? " " : "") + std::to_string(row[i]);
        text += "\r\n";
    }
    return text;
}

}  // namespace tables
