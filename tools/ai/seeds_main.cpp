// Writes the companion AI fuzzer's seeds into a folder:
//   qv-companion-ai-seeds <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ai/companion_ai_scripts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qv-companion-ai-seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const companionai::NamedSeed& seed : companionai::FuzzSeeds()) {
        // Binary mode keeps a 0x0A byte inside an encoded double from becoming two on platforms
        // that translate line ends.
        std::ofstream out(folder / seed.name, std::ios::binary);
        out << seed.bytes;
        // A stream that failed to open stays failed through the write, so this test covers the
        // open as well.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / seed.name).c_str());
            return 1;
        }
    }
    return 0;
}
