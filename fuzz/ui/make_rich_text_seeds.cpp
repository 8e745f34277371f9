// Writes seed inputs for the marked-up text fuzzer: the texts of the text
// view's tests (colour runs, tagged pieces with pictures and links, line
// feeds, texts cut short), each after a settings byte.
#include <cstdint>
#include <string>

#include "platform/core/fs.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    const char* texts[] = {
        "^FF0000two words^FFFFFF plain",
        "<image=\"501\" link=\" Grey Wolf \" font=\"Serif\" color= 00FF80 size= 14 bold=1>Two words<\\end>",
        "Take <image=\"501\">Red Potion<\\end> home",
        "Hunt <link=\"Grey Wolf\">wolves<\\end> near the mill",
        "aaaa bbbb cccc dddd",
        "one \ntwo\n\nthree\r four",
        "<color= FF0000 >Tag<\\end>next <color= 0000FF >Tag<\\end> next",
        "a\n\nb\n\nc\n\nd\n\ne",
        "before <image=\"5\">never ended",
        "plain ^FF0000red^FFF",
        "<color= FF0000>x<\\end><size= 12>y<\\end>",
        "a ^FF0000b^FF<font=\"x\">t<\\end>",
        "^F^FFFFFFafter <<<>>><\\end>",
    };
    int index = 0;
    for (const char* text : texts) {
        std::string bytes(1, static_cast<char>(index * 37 + 0x81));
        bytes += text;
        const std::string path = dir + "/seed" + std::to_string(index++);
        if (!platform::WriteFile(path, bytes.data(), bytes.size())) return 1;
    }
    return 0;
}
