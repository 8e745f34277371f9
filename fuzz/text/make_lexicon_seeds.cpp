// Writes the seed inputs of the lexicon fuzzer with the project's writer:
// a good lexicon, an empty one, one with a bad check value and one whose
// body runs past the file. Usage: make_lexicon_seeds <folder>.
#include <cstdio>
#include <string>

#include "lexicon/lexicon_writer.h"
#include "platform/core/fs.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    platform::CreateDirectories(folder);
    const lexicon::LexiconFile files[] = {
        {4, 9, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {0, 0, {}, {}, {}},
        {4, 9, 1, {}, {1, 2}},
        {4, 9, {}, 64, {1, 2}},
    };
    int n = 0;
    for (const lexicon::LexiconFile& file : files) {
        const auto bytes = lexicon::WriteLexicon(file);
        const std::string path = folder + "/lexicon" + std::to_string(n++) + ".lex";
        if (!platform::WriteFile(path, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "make_lexicon_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
