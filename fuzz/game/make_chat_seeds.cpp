// Writes the chat packets with the project's own packet encoders as seeds
// of the packet pump's fuzzer, and canned-line files (the sample world's
// among them) as seeds of their reader's fuzzer.
//   fuzz_make_chat_seeds PUMP-FOLDER CANNED-FOLDER
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chat/canned_line_writer.h"
#include "packets/chat_packets.h"
#include "sample_chat_lines.h"

namespace {
void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::filesystem::path pump = argv[1], canned = argv[2];
    std::filesystem::create_directories(pump);
    std::filesystem::create_directories(canned);
    using namespace packets;
    const std::vector<Bytes> streams = {
        Join({ActorSpeech(110007, "Wren : hello"), OwnSpeech("Ann : hi"), PartyLine(2000001, "Ann : go")}),
        Join({GuildLine("Wren : guild"), NamedSpeech(110007, "Wren", "Wren : yo"), ColouredLine(6, 0x123456, "notice")}),
        Join({Announcement(0x102030, 14, "Wren#07:good morning"), ExpNotice(0, 300, 1, 1)}),
        Join({ActorSpeech(110007, "open", false), OwnSpeech("mine", false)}),
        Announcement(0xFFFFFF, 12, std::string(400, 'n'), false),
        ActorSpeech(110007, std::string(256, 'a')),
    };
    int index = 0;
    for (const Bytes& stream : streams) {
        Bytes seed{0x3F};  // delivered in pieces of 64 bytes
        seed.insert(seed.end(), stream.begin(), stream.end());
        Write(pump / ("chat" + std::to_string(index++)), seed);
    }
    std::vector<std::string> lines;
    for (int i = 0; i < 120; ++i) lines.push_back("Wave " + std::to_string(i) + "\tto the square");
    Write(canned / "plain", chatdata::WriteCannedLines(lines, false));
    Write(canned / "enciphered", chatdata::WriteCannedLines(lines, true));
    // A seed's first byte is the line picked: 1, the first one the game
    // mode may pick.
    for (const sampleworld::SampleFile& file : sampleworld::SampleChatLines()) {
        std::vector<uint8_t> seed{1};
        seed.insert(seed.end(), file.bytes.begin(), file.bytes.end());
        Write(canned / file.path, seed);
    }
    return 0;
}
