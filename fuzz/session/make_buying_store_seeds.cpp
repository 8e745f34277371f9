// Writes the table writer's buying-store lists as seeds for their fuzzer:
// one file each.
#include <cstdio>
#include <fstream>
#include <string>

#include "buying_store_list_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    int n = 0;
    for (const std::string& list : tables::SampleBuyingStoreItemLists()) {
        std::ofstream out(std::string(argv[1]) + "/list" + std::to_string(n++), std::ios::binary);
        out << list;
        if (!out) return 1;
    }
    return 0;
}
