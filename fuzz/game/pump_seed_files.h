#pragma once
// Writes zone streams as seeds of the packet pump's fuzzer: each stream
// twice, once delivered in pieces of 64 bytes and once of 3, the piece byte
// first; the files are named by a prefix and a running number.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline void WritePumpSeeds(const std::filesystem::path& root, const std::string& prefix,
                           const std::vector<std::vector<uint8_t>>& streams) {
    std::filesystem::create_directories(root);
    int index = 0;
    for (const std::vector<uint8_t>& stream : streams) {
        for (const uint8_t piece : {uint8_t(0x3F), uint8_t(0x02)}) {
            std::ofstream out(root / (prefix + std::to_string(index++)), std::ios::binary);
            out.put(char(piece));
            out.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
        }
    }
}

// A variable packet one byte short of its last record, its length word
// matching.
inline std::vector<uint8_t> OneByteShort(std::vector<uint8_t> packet) {
    packet.pop_back();
    packet[2] = uint8_t(packet.size());
    packet[3] = uint8_t(packet.size() >> 8);
    return packet;
}

// The stream without its last `cut` bytes: a packet the pump waits for.
inline std::vector<uint8_t> Cut(std::vector<uint8_t> stream, size_t cut) {
    stream.resize(stream.size() > cut ? stream.size() - cut : 0);
    return stream;
}
