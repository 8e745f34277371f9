#pragma once
// Helpers for archive tests: payloads, and reading an in-memory archive
// through the client's reader.
#include <cstdint>
#include <string>
#include <vector>

#include "files/mem_block_file.h"
#include "files/pak.h"

inline std::vector<uint8_t> Payload(size_t size, uint32_t seed) {
    // Compressible but not trivial: words from a small alphabet with noise.
    std::vector<uint8_t> out(size);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = (x >> 24) % 5 == 0 ? uint8_t(x >> 16) : uint8_t('a' + (x >> 20) % 8);
    }
    return out;
}

// An archive image with its own file object.
struct OpenedPak {
    explicit OpenedPak(std::vector<uint8_t> image)
        : bytes(std::move(image)), file(bytes.data(), bytes.size()) {}
    bool Open() { return pak.Open(&file); }
    // The entry's bytes, or false when it is missing or fails to read.
    bool Read(const std::string& name, std::vector<uint8_t>& out) {
        CPakEntry e;
        if (!pak.FindEntry(CNameKey(name), &e)) return false;
        out.assign(size_t(e.m_realSize) + 8, 0xCD);
        if (!pak.ReadEntry(e, out.data())) return false;
        out.resize(e.m_realSize);
        return true;
    }

    std::vector<uint8_t> bytes;
    CMemBlockFile file;
    CLPak pak;
};
