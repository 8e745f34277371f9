// Lists of saved points given back to the route finder (a replayed list):
// however the count and the text lengths lie, the reader stays inside the
// bytes and either takes the whole list or nothing.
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
        // Every result kept names a map of the tables.
        for (int i = 0; i < navi->ResultCount(); ++i)
            if (!CNavi::ResultMap(navi->GetResult(i))) std::abort();
    } else if (navi->ResultCount() != 0) {
        std::abort();
    }
    return 0;
}
