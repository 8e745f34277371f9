// Writes the battleground queue's packets with the project's own encoders as
// seeds of the packet pump's fuzzer: queue and map names filling their
// 24-byte fields without a zero, every result byte, places at the ends of
// their range, the same call again and again, the reset between, and
// streams cut short in their last packet.
//   fuzz_make_entry_queue_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/entry_queue_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const std::string full(24, 'Q'), map(24, 'M');
    const std::vector<Bytes> streams = {
        Join({QueueApplyResult(1, "reedmarsh"), QueueWaitStatus("reedmarsh", 1), QueueEntryRequest("reedmarsh", "ferry-bell"),
              QueueEntryProgress(1, "reedmarsh", "ferry-bell"), QueueReset()}),
        Join({QueueApplyResult(0, full), QueueApplyResult(1, full), QueueApplyResult(2, full), QueueApplyResult(3, full),
              QueueApplyResult(255, full), QueueWaitStatus(full, 0), QueueWaitStatus(full, 0xFFFFFFFF),
              QueueWaitStatus("", 0x7FFFFFFF)}),
        Join({QueueApplyResult(1, full), QueueEntryRequest(full, map), QueueEntryRequest(full, map),
              QueueEntryRequest("", ""), QueueEntryProgress(0, full, map), QueueEntryProgress(255, "", map),
              QueueEntryProgress(1, full, map), QueueReset(), QueueReset(), QueueEntryRequest(full, map)}),
        Join({QueueCancelResult(0, full), QueueCancelResult(1, full), QueueCancelResult(255, ""), QueueNotice(full),
              QueueNotice(""), QueueError(0, full), QueueError(1, ""), QueueError(11, full), QueueError(255, full),
              QueueReset(), QueueCancelResult(1, "reedmarsh")}),
        Join({QueueApplyResult(1, "%s%s%n"), QueueWaitStatus("%s%n", 3), QueueEntryRequest("%s%n", "%d%d%d%d")}),
        Cut(Join({QueueApplyResult(1, full), QueueEntryRequest(full, map)}), 1),
        Cut(Join({QueueWaitStatus(full, 2), QueueEntryProgress(1, full, map)}), 30),
    };
    WritePumpSeeds(pump, "entry_queue", streams);
    return 0;
}
