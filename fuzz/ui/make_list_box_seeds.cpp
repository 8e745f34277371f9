// Writes seed inputs for the list box fuzzer: a server list filled with
// names and descriptions as a server announces them, then hovered, scrolled
// and clicked; a combo list chosen from by keys; a navigation list with
// flagged lines.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/fs.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Text(Bytes& out, uint8_t op, const std::string& text) {
    out.push_back(op);
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void Message(Bytes& out, uint8_t messageIndex, int32_t a) {
    out.push_back(2);
    out.push_back(messageIndex);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(a) >> (8 * i)));
}

void Mouse(Bytes& out, int8_t x, int8_t y, uint8_t event) {
    out.insert(out.end(), {4, static_cast<uint8_t>(x), static_cast<uint8_t>(y), event});
}

bool Write(const std::string& path, const Bytes& bytes) { return platform::WriteFile(path, bytes.data(), bytes.size()); }

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    // Form, height and width bytes first.
    Bytes servers = {3, 56, 120};
    for (const char* name : {"Brenmoor (412)", "^FF0000Ashfall (maintenance)", "Vellgrove (88)", "Quillreach"}) {
        Text(servers, 0, name);
        Text(servers, 1, std::string(name) + " - a quiet realm for new adventurers to settle in");
    }
    Mouse(servers, 10, 4, 4);
    Mouse(servers, 10, 30, 4);
    Message(servers, 3, 2);    // message 7 by two lines
    Mouse(servers, 10, 60, 1); // double click below the lines
    servers.insert(servers.end(), {6, 100, 0, 0, 0});

    Bytes combo = {2, 40, 90};
    for (const char* item : {"North gate", "Old market", "Harbour", "Watchtower", "Mill"}) Text(combo, 0, item);
    Message(combo, 9, 0);   // 18
    Message(combo, 10, 0);  // 19
    Message(combo, 13, 4);  // 40
    Message(combo, 0, 0);   // Enter
    Mouse(combo, 8, 20, 3);

    Bytes navi = {1, 72, 140};
    for (const char* place : {"Tarnwick fields", "Sable ford", "Cinder hollow"}) Text(navi, 0, place);
    navi.insert(navi.end(), {5, 1, 0, 0, 0, 2, 0, 0, 0, 1});
    Mouse(navi, 5, 18, 0);
    navi.push_back(3);

    const bool ok = Write(dir + "/servers", servers) && Write(dir + "/combo", combo) && Write(dir + "/navi", navi);
    return ok ? 0 : 1;
}
