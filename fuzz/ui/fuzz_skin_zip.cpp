// The skin unpacker on arbitrary archives: whatever it answers, nothing
// appears outside its folder, and a refused archive leaves no folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/skin/skin_archive.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, in memory where the system offers a
// memory file system (an archive is written and unpacked per input; on disk
// that alone held the fuzzer to a few hundred inputs a second). It is made
// for each input and removed after it (the fuzzer may end without running
// exit handlers).
fs::path Root() {
    std::error_code ec;
    const fs::path memory = "/dev/shm";
    const fs::path parent = fs::is_directory(memory, ec) ? memory : fs::temp_directory_path();
    return parent / ("qv-fuzz-skin-" + std::to_string(getpid()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = Root();
    fs::create_directories(root);
    const fs::path zip = root / "skin.zip";
    const fs::path folder = root / "_tmpskin_" / "skin";
    {
        std::ofstream out(zip, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const bool ok = UnpackSkinZip(zip, folder, 1 << 20);
    if (!ok && fs::exists(folder)) __builtin_trap();
    // Only the archive and the unpack folder may be in the root.
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.path() != zip && entry.path() != root / "_tmpskin_") __builtin_trap();
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "_tmpskin_"))
        if (entry.path() != folder) __builtin_trap();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
