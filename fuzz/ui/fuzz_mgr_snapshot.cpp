// The window manager's blocks of a replay snapshot: however the records'
// lengths lie, the walk stays inside the data and its answer is -1, the
// data size or an offset just past an end record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/manager/ui_window_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    static UIWindowMgr mgr;
    const int length = static_cast<int>(size);
    for (int result : {mgr.RestoreManagerSnapshot(data, length), mgr.SkipSnapshotBlock(data, length)})
        if (result < -1 || result > length || (result >= 0 && result < 6 && result != length)) std::abort();
    return 0;
}
