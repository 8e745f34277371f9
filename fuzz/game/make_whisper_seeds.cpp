// Writes the whisper, whisper-result, ignore-result, broadcast and
// special-item packets with the project's own encoders as seeds of the
// packet pump's fuzzer: names filling their fields, texts without their
// zero, broadcasts shorter than their code's fixed part, and special-item
// notices whose lengths reach past the packet's end.
//   fuzz_make_whisper_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/whisper_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const std::string fullName(24, 'N');
    const std::vector<Bytes> streams = {
        Join({Whisper("Wenna", "hello"), Whisper(fullName, std::string(400, 'w'), 0xFFFFFFFF, false),
              Whisper("", "", 1, false), WhisperWithId(0xFFFFFFFF, fullName, "[Away] ", 1),
              WhisperWithId(0, "Wenna", std::string("a\0b", 3), 0, false), WhisperResult(0, 0xFFFFFFFF),
              WhisperResult(1, 0), WhisperResult(2, 7), WhisperResult(3, 7), WhisperResult(255, 7),
              IgnoreResult(0, 0), IgnoreResult(1, 2), IgnoreResult(2, 0), IgnoreResult(255, 255)}),
        Join({Broadcast("tool"), Broadcast("toolFF00"), Broadcast("toolzzzzzz"), Broadcast("micc"),
              Broadcast("micc" + fullName + "00F"), Broadcast("BLUE", false), Broadcast("\xBA\xED\xB7\xE7"),
              Broadcast("ssss"), Broadcast("#:"), Broadcast("a#:"), Broadcast(std::string(2000, 'b'), false),
              Broadcast("")}),
        Join({SpecialItem(0, 501, "Wren", 603), SpecialItem(1, 501, "Wren", 0, "river"), SpecialItem(2, 501, "Wren"),
              SpecialItem(9, 0, ""), SpecialItem(0, 501, std::string(130, 'n'), 603),
              SpecialItem(2, 501, "Wren", 0, {}, 200), SpecialItem(1, 501, "Wren", 0, "river", -1, 255),
              SpecialItem(0, 501, "Wren", 0, {}, 5), SpecialItem(1, 501, std::string(128, 'n'), 0, {}, 255, 0)}),
    };
    WritePumpSeeds(pump, "whisper", streams);
    return 0;
}
