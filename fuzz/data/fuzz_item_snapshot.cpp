// The item record's replay snapshot reader over any bytes; what it reads
// must save again and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/items/item_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ITEM_INFO item;
    const int32_t used = item.LoadSnapshot(data, size);
    if (used > static_cast<int64_t>(size))
        std::abort();
    if (used < 0)
        return 0;
    const std::vector<uint8_t> saved = item.SaveSnapshot();
    ITEM_INFO again;
    if (again.LoadSnapshot(saved.data(), saved.size()) != static_cast<int32_t>(saved.size()))
        std::abort();
    if (again.SaveSnapshot() != saved)
        std::abort();
    return 0;
}
