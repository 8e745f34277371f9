// Archive reader: header, entry table and entry reads from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/mem_block_file.h"
#include "files/pak.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemBlockFile file(data, size);
    CLPak pak;
    pak.SetSizeLimit(1 << 20);
    if (!pak.Open(&file)) return 0;
    std::vector<uint8_t> out;
    size_t n = 0;
    for (const CPakEntry& e : pak.GetEntries()) {
        if (++n > 64) break;
        CPakEntry found;
        if (!pak.FindEntry(e.m_key, &found)) __builtin_trap();
        // The reader refuses what the limit forbids before touching the
        // destination, so a small buffer must be safe for those.
        out.assign(e.m_realSize <= pak.GetSizeLimit() ? size_t(e.m_realSize) : 1, 0);
        pak.ReadEntry(e, out.data());
    }
    return 0;
}
