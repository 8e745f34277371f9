// The map-name table: which display name the windows show for a map file.
#include <algorithm>
#include <vector>

#include "files/formats/text_table_reader.h"
#include "session/session.h"
#include "text/file_queries.h"

bool CSession::LoadMapNameTable() {
    CTextTableReader reader;
    std::vector<char*> tokens;
    const bool loaded =
        reader.Load(tokens, text::LocalizedDataPath("mapNameTable.txt"), CTextTableReader::kFields);
    m_mapNameTable.clear();
    m_mapNameTable.reserve(tokens.size() / 2);
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        TEXT_TABLE_ROW row;
        row.m_key = tokens[i];
        row.m_words[0] = tokens[i + 1];
        m_mapNameTable.push_back(std::move(row));
    }
    std::stable_sort(m_mapNameTable.begin(), m_mapNameTable.end(),
                     [](const TEXT_TABLE_ROW& a, const TEXT_TABLE_ROW& b) { return a.m_key < b.m_key; });
    return loaded;
}
