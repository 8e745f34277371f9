// Seeds for the replay file fuzzer: a whole file as the writer makes it,
// and one copy per kind of damage the reader refuses or passes over.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "replay/tagged_record.h"
#include "replay_file_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first. Writes both bytes or, when they would pass the end, neither; PutU32 instead
// writes as many of its four as fit.
void PutU16(Bytes& b, size_t at, uint16_t v) {
    if (at + 2 <= b.size()) b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}
void PutU32(Bytes& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Counts by position in the table, not by chunk id. The seeds below patch the id at +0, the 32-bit
// length at +2 and the 32-bit offset at +6.
size_t Entry(int slot) { return replay_file::kTableAt + size_t(slot) * replay_file::kEntrySize; }

ReplayFileSpec Spec() {
    ReplayFileSpec spec;
    // strcpy checks no bounds, so a replacement name must fit its header field with the
    // terminator.
    std::strcpy(spec.header.playerName, "Rowan Ashdown");
    std::strcpy(spec.header.mapName, "tarnwick01");
    spec.header.dateWord = replay_file::PackDateWord(2026, 12, 20);
    spec.header.timeWord = replay_file::PackTimeWord(18, 30, 5);
    spec.header.playTimeMs = 4000;
    // Two empty tagged records, low byte first: B8 03 is tag 952 and B9 03 is tag 953, each with a
    // four-byte length of zero.
    spec.chunks[3] = {0xB8, 0x03, 0, 0, 0, 0, 0xB9, 0x03, 0, 0, 0, 0};
    spec.chunks[14] = {1, 2, 3, 4, 5, 6, 7};
    // Each record is a time and its packet bytes. The third has a single byte, less than a
    // two-byte packet id.
    spec.records = {{0, {0x0F, 0x01, 4, 0}}, {100, {0x8A, 0x00, 1, 2, 3, 4}}, {200, {0x8A}},
                    {300, {0x01, 0x7F, 9, 9}}, {400, {0x9B, 0x00, 9, 0, 1}}};
    return spec;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Bytes good = ReplayFileBytes(Spec());
    if (good.empty()) return 1;
    Bytes longName = MakeTaggedRecord(950, nullptr, 0);
    // The temporary string lives until the end of this statement, so its data stays valid for the
    // call.
    AppendTaggedRecord(longName, 964, std::string(65, 'r').data(), 65);
    const struct {
        const char* name;
        std::function<void(Bytes&)> change;
    } seeds[] = {
        {"whole", [](Bytes&) {}},
        {"bad_magic", [](Bytes& b) { PutU32(b, 100, 0x12345678); }},
        {"open_magic", [](Bytes& b) { PutU32(b, 100, 0x50554D05); }},
        {"id_25", [](Bytes& b) { PutU16(b, Entry(5), 25); }},
        {"entries_26", [](Bytes& b) { PutU16(b, Entry(24), 0); }},
        {"offset_negative", [](Bytes& b) { PutU32(b, Entry(3) + 6, 0xFFFFFFF0u); }},
        {"length_past_end", [](Bytes& b) { PutU32(b, Entry(3) + 2, uint32_t(b.size())); }},
        {"chunk_cut_short", [](Bytes& b) { b.resize(370); }},
        {"name_65", [&](Bytes& b) {
             // A header list with a name too long for its field, at the end.
             Bytes list = longName;
             // Uses the same date and time words as the header already in b, since the list is
             // scrambled with them.
             replay_file::Scramble(list.data(), list.size(), Spec().header.dateWord, Spec().header.timeWord);
             PutU32(b, Entry(2) + 2, uint32_t(list.size()));
             // Must run before the insert: the size of b is still the offset where the new list
             // will start.
             PutU32(b, Entry(2) + 6, uint32_t(b.size()));
             b.insert(b.end(), list.begin(), list.end());
         }},
        {"record_cut", [](Bytes& b) { PutU16(b, b.size() - 13, 900); }},
    };
    // Each change gets a fresh copy of the good file, so a seed carries just its own damage.
    for (const auto& seed : seeds) {
        Bytes bytes = good;
        seed.change(bytes);
        std::ofstream out(folder / seed.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return 1;
    }
    return 0;
}
