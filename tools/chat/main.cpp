// qv-canned-lines [--enciphered] IN OUT: the lines of the text file IN
// (one a line) become the canned-line file OUT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "chat/canned_line_writer.h"

int main(int argc, char** argv) {
    int arg = 1;
    // argc is tested first, so argv[1] is not looked at when the tool is started without
    // arguments.
    const bool enciphered = argc > 1 && std::string(argv[1]) == "--enciphered";
    if (enciphered) ++arg;
    // Exactly two names must remain: 4 - 2 with the switch, 3 - 1 without it.
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: qv-canned-lines [--enciphered] IN OUT\n");
        return 2;
    }
    std::ifstream in(argv[arg]);
    if (!in) {
        std::fprintf(stderr, "qv-canned-lines: cannot read %s\n", argv[arg]);
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // A CRLF input leaves its carriage return on the line; the writer adds its own, so this
        // one has to go.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const std::vector<uint8_t> bytes = chatdata::WriteCannedLines(lines, enciphered);
    // Binary mode, since text mode may rewrite line feeds on Windows.
    std::ofstream out(argv[arg + 1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "qv-canned-lines: cannot write %s\n", argv[arg + 1]);
        return 1;
    }
    return 0;
}
