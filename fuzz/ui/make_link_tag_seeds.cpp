// Writes seed inputs for the link-markup fuzzer: one settings byte (the
// viewer's width code, bar and pixel-wrap flags) and a text with links of
// each kind, with and without parameter blocks, colour codes and cut-off
// tags.
#include <cstdint>
#include <string>

#include "platform/core/fs.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    struct Seed {
        uint8_t settings;
        const char* text;
    } seeds[] = {
        {0, "Ask at the <URL>notice board<INFO>https://quorvane.example/notices,640,480,1</INFO></URL> first."},
        {1, "Walk to <NAVI>Fenwick<INFO>fenwick,120,88,1,111,0,4002</INFO></NAVI>, then Fenwick's mill."},
        {2, "Seek the <NAVI>lantern keeper<INFO>lantern keeper,0,0,3,-222</INFO></NAVI>."},
        {3, "^FF0000Rare:^000000 <ITEMLINK>Ember Shard<INFO>5012,3</INFO></ITEMLINK> glows."},
        {4, "<URL>a<INFO>file:///etc/passwd</INFO></URL> <URL>b<INFO>javascript:void(0)</INFO></URL>"},
        {5, "cut <URL>short<INFO>https://quorvane.example/"},
        {6, "a<INFO>b</INFO>c</INFO>d<INFO>e <NAVI>x</NAVI> <ITEMLINK>"},
        {7, "Long lines of plain words that the viewer has to break at its width, again and again, "
            "with a \r\ncarriage return and a ^12ab short caret."},
    };
    int index = 0;
    for (const Seed& seed : seeds) {
        std::string bytes(1, static_cast<char>(seed.settings));
        bytes += seed.text;
        if (!platform::WriteFile(dir + "/seed" + std::to_string(index++), bytes.data(), bytes.size())) return 1;
    }
    return 0;
}
