// Files of places as players write them: whatever the bytes, the reader
// keeps to its bounds (lines, pieces), and every place it accepts names a
// map of the tables with a cell in 0..500; the list it makes survives the
// replay's round trip whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "navi_graph_fixture.h"
#include "navigation/navi_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CNavi* navi = [] {
        auto* made = new CNavi;
        fuzznavi::AddThreeMaps(*made);
        return made;
    }();
    navi->ClearResults();
    const std::string_view bytes(reinterpret_cast<const char*>(data), std::min(size, navi::kMostDataFileBytes));
    const std::vector<std::string> lines = navi::SplitDataLines(bytes);
    if (lines.size() > navi::kMostDataLines) std::abort();
    for (const std::string& line : lines) {
        if (line.size() > navi::kDataLineBytes) std::abort();
        navi->AddUserPoint(navi::SplitDataWords(line));
    }
    const int count = navi->ResultCount();
    if (size_t(count) > lines.size()) std::abort();
    for (int i = 0; i < count; ++i) {
        const NAVI_SEARCH_RESULT r = navi->GetResult(i);
        if (r.kind != 0 || !CNavi::ResultMap(r) || r.x < 0 || r.x > 500 || r.y < 0 || r.y > 500) std::abort();
    }
    if (count > 0) {
        const std::vector<uint8_t> saved = navi->SaveResults();
        navi->ClearResults();
        if (!navi->LoadResults(saved.data(), saved.size()) || navi->ResultCount() != count) std::abort();
    }
    return 0;
}
