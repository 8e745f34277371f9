// "MapInfoTable.scp" comes with the game data: any bytes must fill only map
// types 0..29 and keys 0..26.
#include <cstdint>
#include <cstdlib>

#include "data/tables/map_property_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMapPropertyMgr* mgr = [] {
        CMapPropertyMgr::CreateInstance();
        return CMapPropertyMgr::GetInstance();
    }();
    CMapPropertyMgr::Clear();
    LoadMapInfoTableBytes(*mgr, reinterpret_cast<const char*>(data), size);
    // Nothing lands past the table: the first key after it reads 0.
    if (mgr->GetProperty(30, 0) != 0 || mgr->GetProperty(0, 27) != 0) std::abort();
    return 0;
}
