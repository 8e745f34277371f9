// The item text table parsers over any bytes: the tokens of an "item.txt"
// file, of pair and triple tables and of grouped-line tables.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "data/items/item_tables.h"
#include "data/items/text_scrambler.h"
#include "data/lua/neighbours.h"
#include "files/formats/text_table_reader.h"

namespace {

// The parsers' neighbours: boxes are not shown, the default service in code
// page 949.
class SilentDialogs final : public IDataDialogs {
public:
    void MessageBox(const std::string&, const std::string&) override {}
    void ErrorBox(const std::string&) override {}
};

class DefaultServiceText final : public IDataText {
public:
    std::string MsgStr(int) override { return {}; }
    int ServiceType() override { return 0; }
    unsigned CodePage() override { return 949; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentDialogs dialogs;
    static DefaultServiceText text;
    static const bool installed = [] {
        shell::Install<IDataDialogs>(&dialogs);
        shell::Install<IDataText>(&text);
        return true;
    }();
    (void)installed;

    CTextTableReader reader;
    std::vector<char*> tokens;

    reader.LoadFromMemory(tokens, data, size, CTextTableReader::kMarkedFields);
    ItemDescTable table;
    ParseItemRecords(tokens, table);
    for (const auto& [id, desc] : table) {
        // Every kept text must be readable.
        for (const char* line : desc.m_identifiedDesc)
            (void)std::strlen(line);
        for (const char* line : desc.m_unidentifiedDesc)
            (void)std::strlen(line);
    }

    reader.LoadFromMemory(tokens, data, size, CTextTableReader::kFields);
    std::vector<int32_t> params;
    ForEachTableRecord(tokens, 3, [&](char* const* f) {
        params.push_back(ParseTableNumber(f[0]));
        params.push_back(ParseTableNumber(f[2]));
    });

    reader.LoadFromMemory(tokens, data, size, CTextTableReader::kFieldsAndLines);
    std::map<int32_t, std::vector<const char*>> lists;
    ForEachGroupedLine(tokens, [&](int32_t id, char* line) {
        UnscrambleText(line);
        ReplaceUnderscoresInPlace(line);
        lists[id].push_back(line);
    });
    return 0;
}
