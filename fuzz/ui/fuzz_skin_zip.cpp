// The skin unpacker on arbitrary archives: whatever it answers, nothing
// appears outside its folder, and a refused archive leaves no folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/skin/skin_archive.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Root() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "qv-fuzz-skin-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Root(), ec);
        });
        return fs::path(pattern);
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path root = Root();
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
    fs::remove_all(folder, ec);
    return 0;
}
