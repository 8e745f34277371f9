// The view-point, fog and world-map position tables come with the game
// data: any bytes must give whole records, and pages within their bound.
#include <cstdint>
#include <cstdlib>

#include "session/map_record_tables.h"
#include "session/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    for (size_t values : {kViewPointValues, kFogValues}) {
        const auto rows = ReadMapRecordTable(text, size, values);
        if (rows.size() > size / (values + 1)) std::abort();
    }
    static CSession* session = new CSession;
    session->m_worldMapPageCount = -1;
    session->ReadMapPosTable(text, size);
    const int pages = session->m_worldMapPageCount;
    if (pages > kMostWorldMapPages || pages < -1 || (pages >= 0 && session->m_worldMapPages.size() != size_t(pages)))
        std::abort();
    if (session->m_worldMapPosAll.size() > size / 6) std::abort();
    return 0;
}
