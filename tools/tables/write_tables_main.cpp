// qv_write_tables FOLDER
// Writes a small sample set of data tables into FOLDER, laid out as the
// client reads them: "System/iteminfo.lub" (precompiled) and its source,
// the item text tables under "data/" in CP949 with CR LF, and a skill data
// script under "data/LuaFiles514/".
#include <cstdio>
#include <string>

#include "sample_tables.h"

using namespace tables;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    return WriteSampleTables(root) ? 0 : 1;
}
