// Writes emblem records with the project's own record writer as seeds of
// the emblem record fuzzer.
//   fuzz_make_emblem_seeds FOLDER
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/emblem_file.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    const std::vector<uint8_t> picture = {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
    const char* names[] = {"Harrowind_12_3.ebm", "Emberfall_Guard_407_1.ebm", "../a_1_2.ebm", "a/b_1_2.ebm",
                           "a\\b_1_2.ebm", "x_1_2.bmp"};
    int index = 0;
    for (const char* name : names) {
        const std::vector<uint8_t> record = game::BuildEmblemRecord(name, picture);
        std::ofstream(root / ("emblem" + std::to_string(index++)), std::ios::binary)
            .write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
    }
    return 0;
}
