// Writes a few chat lines as seeds for the chat line fuzzer: one file each.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const char* lines[] = {
        "hello there",   "/b   to the channel", "/gc  guild hello", "/mapmove fenmoor 40 52",
        "/shift a b c d", "/str+ 2147483648",   "/invite",          "/red one two",
        "/\xc2\xf7\xb4\xdc Orwick",  // a Korean command word
        "/web http://x", "/mineffect",          "/hi Wren and all",
    };
    int n = 0;
    for (const char* line : lines) {
        std::ofstream out(std::string(argv[1]) + "/line" + std::to_string(n++), std::ios::binary);
        out << line;
        if (!out) return 1;
    }
    return 0;
}
