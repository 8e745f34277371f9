// qv-inspect FILE [--out DIR] [--query QUERIES]: what the readers make of a
// data file.
#include <cstring>
#include <iostream>

#include "inspect/inspect.h"

namespace {

// Returns the exit code so that main can end with it directly; 2 keeps a wrong command line apart
// from the 1 that the handlers return for a failed file.
int Usage() {
    std::cerr << "usage: qv-inspect FILE [--out DIR] [--query QUERIES]\n"
                 "  .spr  one PNG per image into DIR (default: the current folder)\n"
                 "  .pal  a 16x16 swatch PNG into DIR\n"
                 "  .act  the actions as JSON, printed or written into DIR\n"
                 "  .bmp .tga .jpg .ebm  the decoded picture as a PNG into DIR\n"
                 "  .str .imf  the effect clip or image layers as JSON, printed or written into DIR\n"
                 "  .rsm .rsx  the model's node tree as JSON, printed or written into DIR\n"

                 "  .rsw  the world (water, light, objects) as JSON, printed or written into DIR\n"
                 "  .gnd  the ground's summary as JSON, printed or written into DIR\n"
                 "  .gat  the grid's summary as JSON, printed or written into DIR, and its\n"
                 "        heights and cell types as PNG files into DIR; with --query, the\n"
                 "        answers of the queries in the file QUERIES (height X Z, type X Z,\n"
                 "        pass COLUMN ROW, ray COLUMN ROW OX OY OZ DX DY DZ) in the JSON\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    inspect::Options options;
    std::string queryFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0) {
            // The increment steps onto the option's value, and running past the end means the
            // value is missing. A folder that is already set means --out was given twice.
            if (++i >= argc || !options.outDir.empty()) return Usage();
            options.outDir = argv[i];
        } else if (std::strcmp(argv[i], "--query") == 0) {
            // An empty name is refused because an empty queryFile stands for no --query.
            if (++i >= argc || !queryFile.empty() || argv[i][0] == '\0') return Usage();
            queryFile = argv[i];
        } else if (options.input.empty() && argv[i][0] != '\0' && std::strncmp(argv[i], "--", 2) != 0) {
            // Takes the first bare argument. A second one, or an unknown word starting with "--",
            // falls through to Usage; a name with a single dash counts as a file.
            options.input = argv[i];
        } else {
            return Usage();
        }
    }
    // Reached without a file when there are no arguments or just options.
    if (options.input.empty()) return Usage();
    return inspect::Inspect(options, std::cout, std::cerr, queryFile);
}
