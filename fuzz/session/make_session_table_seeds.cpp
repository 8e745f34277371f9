// Writes seeds for the session's table fuzzers from the project's writers:
// <folder>/ban_log (chat-ban logs), <folder>/map_info ("MapInfoTable.scp")
// and <folder>/map_tables (view-point, fog and world-map position tables).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "map_table_writer.h"
#include "sample_map_tables.h"
#include "session/prohibition_log.h"

namespace {

// Three builders make seed bytes in memory, and main then writes each set to its own subfolder
// through Put, stopping with 1 when Put returns false. The subfolders must exist beforehand,
// because opening an ofstream creates no directories.
bool Put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

std::vector<std::string> BanLogs() {
    PROHIBITION_LOG_INFO a;
    a.m_accountId = 2000001;
    a.m_characterId = 150001;
    a.m_minutes = 30;
    // Year, month and day are packed from bits 16, 8 and 0.
    a.m_date = 2026u << 16 | 12u << 8 | 15u;
    // Packed the same way: 21 and 30 give 0x151E00, leaving the low byte zero.
    a.m_time = 21u << 16 | 30u << 8;
    std::strcpy(a.m_characterName, "Wrenna");
    std::strcpy(a.m_serverName, "Brine");
    PROHIBITION_LOG_INFO b = a;
    b.m_minutes = 60;
    std::strcpy(b.m_serverName, "Moss");
    // An empty log, a single record, and three records in which the first is repeated at the end.
    return {WriteProhibitionLog({}), WriteProhibitionLog({a}), WriteProhibitionLog({a, b, a})};
}

std::vector<std::string> MapInfoTables() {
    // 30 rows of 27 match the map types 0..29 and keys 0..26 that the fuzzer expects to be filled.
    std::vector<std::vector<int>> rows(30, std::vector<int>(27, 0));
    rows[3][9] = 1;
    rows[19][19] = 1;
    // Written by hand to put a block comment, a line comment and a lone slash in front of the
    // parser.
    std::string commented = "1 2 /* note */ 3 // rest\r\n4 / 5\r\n";
    return {tables::WriteMapInfoTable(rows), tables::WriteMapInfoTable({{1, 2, 3}}), commented};
}

std::vector<std::string> MapTables() {
    using sampleworld::SampleFog;
    using sampleworld::SampleViewPoint;
    // The three-page table lists its entries as 3, 1, 2, so the reader also meets them out of
    // ascending order.
    return {tables::WriteMapValueTable({SampleViewPoint()}), tables::WriteMapValueTable({SampleFog(), SampleFog()}),
            tables::WriteMapPosTable(1, sampleworld::SampleMapPositions()),
            tables::WriteMapPosTable(3, {{3, "aa", 0, 0, 10, 10}, {1, "bb", 1, 2, 3, 4}, {2, "cc", 5, 5, 9, 9}})};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const struct {
        const char* folder;
        std::vector<std::string> seeds;
    } sets[] = {{"ban_log", BanLogs()}, {"map_info", MapInfoTables()}, {"map_tables", MapTables()}};
    for (const auto& set : sets) {
        // Numbering restarts for each set; the subfolder keeps equal names apart.
        int n = 0;
        for (const std::string& seed : set.seeds)
            if (!Put(root + "/" + set.folder + "/seed" + std::to_string(n++), seed)) return 1;
    }
    return 0;
}
