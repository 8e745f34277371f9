// Writes the status reports and the on/off notice with the project's own
// encoders as seeds of the packet pump's fuzzer: every type with an action
// or a filled text, types past the tables and negative ones, remaining
// times above their totals, unlimited and extreme values, and streams cut
// short in their last packet.
//   fuzz_make_status_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/status_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const int16_t types[] = {2,   29,  40,  42,  46,  182, 250, 252, 253, 260, 312, 339, 363, 367, 434,
                             435, 621, 636, 673, 676, 684, 696, 710, 730, 755, 823, 824, -1,  -32768};
    const uint32_t ids[] = {0, 1, 2000000, 0xFFFFFFFF};
    std::vector<Bytes> reports, notices;
    for (int16_t type : types) {
        for (uint32_t id : ids) {
            StatusReport on{type, id, 1, 9999, {3, 7, 0}, 0};
            StatusReport timed{type, id, 1, 0xFFFFFFFF, {int32_t(0x80000000), -1, 5}, 10};
            StatusReport off{type, id, 0, 0, {2000000000, 0, 0}, 0};
            reports.push_back(Join({StatusChange(on), StatusChangeTotal(timed), StatusStart(timed),
                                    StatusStartTotal(on), StatusChange(off), StatusChangeTotal(off)}));
            notices.push_back(Join({StatusOnOff(type, id, 1), StatusOnOff(type, id, 2), StatusOnOff(type, id, 0)}));
        }
    }
    std::vector<Bytes> streams;
    for (size_t i = 0; i < reports.size(); i += 8) {
        streams.push_back(reports[i]);
        streams.push_back(notices[i]);
    }
    const StatusReport last{252, 1, 1, 3600000, {7, 0, 0}, 3600000};
    streams.push_back(Cut(Join({StatusChangeTotal(last), StatusStartTotal(last)}), 1));
    streams.push_back(Cut(Join({StatusChange(last), StatusOnOff(40, 1, 1)}), 4));
    streams.push_back(Cut(StatusStart(last), 20));
    WritePumpSeeds(pump, "status", streams);
    return 0;
}
