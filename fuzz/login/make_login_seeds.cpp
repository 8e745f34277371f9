// Writes the seeds of the login fuzzers with the project's own writers:
// every character and zone server packet the test servers make (first byte:
// the id's place in the fuzzer's list), and replay headers.
//   fuzz_make_login_seeds FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "char_server_ids.h"
#include "replay/replay_header.h"
#include "testserver/char_server.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The stream is a temporary, so the file is flushed and closed when the statement ends; the folder
// must already exist, because ofstream does not make one.
void Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The fuzzer's form of a whole packet: its id's place, then its body.
Bytes Seed(const Bytes& packet, bool variable) {
    // The id is stored low byte first, so the bytes DF 00 read as 0x00DF.
    const uint16_t id = uint16_t(packet[0] | packet[1] << 8);
    // The id has to be in the list: for one that is not, find returns the end, and the byte
    // written would be the list's length, which the fuzzer's modulo turns into place 0.
    const auto at = std::find(std::begin(kCharServerIds), std::end(kCharServerIds), id);
    Bytes seed{uint8_t(at - std::begin(kCharServerIds))};
    // The fuzzer puts the id and the length word back itself, so both are dropped here. A variable
    // packet of 10 bytes gives 1 + 6 = 7 seed bytes, and the fuzzer computes its length again as 4
    // + 7 - 1 = 10.
    seed.insert(seed.end(), packet.begin() + (variable ? 4 : 2), packet.end());
    return seed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root / "char");
    std::filesystem::create_directories(root / "replay");
    std::vector<testserver::CharRecord> chars;
    for (uint32_t i = 0; i < 4; ++i)
        chars.push_back({150001 + i, uint8_t(i), "Wenna" + std::to_string(i), "tarnwick01.gat", 0, 10, i * 60});
    const uint8_t ip[4] = {127, 0, 0, 1};
    // The flag has to agree with the packet length table the fuzzer consults. Set wrongly, it
    // would leave two length bytes in the body or cut two bytes of content.
    const struct {
        const char* name;
        Bytes packet;
        bool variable;
    } seeds[] = {
        {"classic", testserver::ClassicList(chars), true},
        {"plain", testserver::PlainList(chars), true},
        {"paged_header", testserver::PagedHeader(9), true},
        {"page_count", testserver::PageCount(2), false},
        {"page", testserver::ListPage({chars.begin(), chars.begin() + 3}), true},
        {"unified", testserver::UnifiedList(chars), true},
        {"pin_state_1", testserver::PinState(0x5eed, 2000001, 1), false},
        {"pin_state_8", testserver::PinState(0x5eed, 2000001, 8), false},
        {"zone_address", testserver::ZoneAddressReply(150001, "tarnwick01.gat", ip, 6900), false},
        {"zone_accept", testserver::ZoneAccept(1000, 72, 837, 6, false), false},
        {"zone_accept_balloon", testserver::ZoneAccept(1000, 1023, 1023, 15, true, 2), false},
    };
    for (const auto& s : seeds) Write(root / "char" / s.name, Seed(s.packet, s.variable));
    ReplayHeader header;
    std::snprintf(header.playerName, sizeof header.playerName, "Wenna Tidewright");
    std::snprintf(header.mapName, sizeof header.mapName, "tarnwick01");
    header.cellX = 72, header.cellY = 837, header.dir = 6;
    Write(root / "replay" / "header", BuildHeaderRecords(header));
    return 0;
}
