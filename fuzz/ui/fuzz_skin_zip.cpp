// The skin unpacker on arbitrary archives: whatever it answers, nothing
// appears outside its folder, and a refused archive leaves no folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "ui/skin/skin_archive.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, in memory where the system offers a
// memory file system (each input is unpacked into it; on disk that alone
// held the fuzzer to a few hundred inputs a second). It is made for each
// input and removed after it (the fuzzer may end without running exit
// handlers). The archive itself is handed over in memory, as the unpacker
// holds it once it has read the file.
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
    const fs::path unpack = root / "_tmpskin_";
    const fs::path folder = unpack / "skin";
    const bool ok = UnpackSkinZip(std::span<const uint8_t>(data, size), unpack, "skin", 1 << 20);
    if (!ok && fs::exists(folder)) __builtin_trap();
    // Only the unpack folder may be in the root, and only the skin's in it.
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.path() != unpack) __builtin_trap();
    for (const fs::directory_entry& entry : fs::directory_iterator(unpack))
        if (entry.path() != folder) __builtin_trap();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
