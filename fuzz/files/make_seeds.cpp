// Writes the seed inputs of the archive fuzzers with the project's own
// archive writer: one archive for every table version, compressed and
// stored, and each scrambling kind; and for the scrambler, entry bytes as
// the writer scrambles them. Usage: make_seeds <folder>; the seeds go into
// <folder>/pak and <folder>/scrambler.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/pak_writer.h"
#include "files/pak_format.h"
#include "files/pak_scrambler.h"
#include "platform/core/fs.h"

namespace {

using namespace pak_format;

// Text-like bytes that compress, with some noise.
std::vector<uint8_t> Payload(size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    uint32_t x = seed * 2654435761u + 1;
    for (uint8_t& b : out) {
        x = x * 1103515245u + 12345u;
        b = (x >> 24) % 6 == 0 ? uint8_t(x >> 16) : uint8_t('a' + (x >> 20) % 12);
    }
    return out;
}

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || !platform::WriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Entries around the block edges and past the 20 head blocks; version 1
// picks head or full mode by the extension.
std::vector<uint8_t> Archive(uint32_t version, uint8_t flags) {
    archive::PakWriter w(version);
    const struct {
        const char* name;
        size_t size;
    } entries[] = {
        {"data\\empty.txt", 0},      {"data\\Short.spr", 9},     {"data\\map\\field.GND", 8},
        {"data\\map\\field.gat", 240}, {"data\\sprite\\hero.act", 700},
        {"data\\texture\\wall.bmp", 1100},
    };
    uint32_t seed = version;
    for (const auto& e : entries) w.Add(e.name, Payload(e.size, ++seed), flags);
    return w.Build();
}

// One empty file alone: every scrambled entry of the archive is empty.
std::vector<uint8_t> LoneEmpty(uint32_t version, uint8_t flags) {
    archive::PakWriter w(version);
    w.Add("data\\empty.txt", std::vector<uint8_t>{}, flags);
    return w.Build();
}

// The stored bytes of one stored (uncompressed) entry as the writer
// scrambles them, after the scrambler fuzzer's selector byte: the digit
// count of the entry's size, less one.
std::vector<uint8_t> ScrambledEntry(size_t size, uint8_t flags) {
    archive::PakWriter w(0x200);
    w.Add("data\\x", Payload(size, uint32_t(size)), flags);
    const std::vector<uint8_t> image = w.Build();
    const uint32_t tableAt = LoadU32(&image[kTableOffsetAt]) + kHeaderSize;
    std::vector<uint8_t> out{uint8_t(CPakScrambler::DigitCount(uint32_t(size)) - 1)};
    out.insert(out.end(), image.begin() + kHeaderSize, image.begin() + tableAt);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    const std::string pak = std::string(argv[1]) + "/pak";
    const std::string scrambler = std::string(argv[1]) + "/scrambler";
    if (!platform::CreateDirectories(pak) || !platform::CreateDirectories(scrambler)) return 1;

    bool ok = true;
    char name[64];
    for (uint32_t version : {0x100u, 0x101u, 0x102u, 0x103u}) {
        for (uint8_t compress : {0, 1}) {
            std::snprintf(name, sizeof name, "/v%X-%s.lmf", version, compress ? "compressed" : "stored");
            ok &= Save(pak + name, Archive(version, compress));
        }
        std::snprintf(name, sizeof name, "/v%X-lone-empty.lmf", version);
        ok &= Save(pak + name, LoneEmpty(version, 0));
    }
    const struct {
        const char* name;
        uint8_t flags;
    } kinds[] = {{"plain", 0}, {"full", kFlagScrambleFull}, {"head", kFlagScrambleHead}};
    for (uint32_t version : {0x200u, 0x2FFu}) {
        for (const auto& kind : kinds) {
            for (uint8_t compress : {0, 1}) {
                std::snprintf(name, sizeof name, "/v%X-%s-%s.lmf", version, kind.name,
                              compress ? "compressed" : "stored");
                ok &= Save(pak + name, Archive(version, uint8_t(kind.flags | compress)));
            }
            if (kind.flags) {
                std::snprintf(name, sizeof name, "/v%X-%s-lone-empty.lmf", version, kind.name);
                ok &= Save(pak + name, LoneEmpty(version, kind.flags));
            }
        }
    }

    // Sizes whose digit counts give full-mode cycles of 1, 4, 5 and 14.
    for (size_t size : {9u, 160u, 800u, 1600u, 10000u}) {
        for (const auto& kind : kinds) {
            if (!kind.flags) continue;
            std::snprintf(name, sizeof name, "/%s-%zu.bin", kind.name, size);
            ok &= Save(scrambler + name, ScrambledEntry(size, kind.flags));
        }
    }
    return ok ? 0 : 1;
}
