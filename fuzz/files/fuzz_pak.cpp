// Archive reader: header, entry table and entry reads from arbitrary bytes,
// with the limits the client uses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/mem_block_file.h"
#include "files/pak.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemBlockFile file(data, size);
    CLPak pak;
    if (!pak.Open(&file)) return 0;
    // The table limit keeps the entries within what the bytes can describe.
    if (pak.GetCount() > size) __builtin_trap();
    std::vector<uint8_t> out;
    size_t n = 0;
    for (const CPakEntry& e : pak.GetEntries()) {
        if (++n > 64) break;
        CPakEntry found;
        if (!pak.FindEntry(e.m_key, &found)) __builtin_trap();
        // An entry that passes the check never claims more than the archive's
        // bytes can yield, so its buffer stays small. One that fails it is
        // refused before the destination is touched: a single byte must be
        // safe for it. Empty entries get one byte too, so they are read.
        const bool readable = pak.CheckEntry(e);
        if (readable && e.m_realSize > uint64_t(size) * CLPak::kMaxInflateRatio) __builtin_trap();
        out.assign(readable ? std::max<size_t>(e.m_realSize, 1) : 1, 0);
        if (pak.ReadEntry(e, out.data()) && !readable) __builtin_trap();
    }
    return 0;
}
