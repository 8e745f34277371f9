// Lists of saved points given back to the route finder (a replayed list):
// however the count and the text lengths lie, the reader stays inside the
// bytes, either takes the whole list or nothing, and keeps map results only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "navi_graph_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CNavi* navi = [] {
        auto* made = new CNavi;
        fuzznavi::AddThreeMaps(*made);
        return made;
    }();
    navi->ClearResults();
    if (navi->LoadResults(data, size)) {
        // Every result kept is a map result naming a map of the tables.
        for (int i = 0; i < navi->ResultCount(); ++i) {
            const NAVI_SEARCH_RESULT r = navi->GetResult(i);
            if ((r.kind != 0 && r.kind != 1) || !CNavi::ResultMap(r)) std::abort();
        }
    } else if (navi->ResultCount() != 0) {
        std::abort();
    }
    return 0;
}
