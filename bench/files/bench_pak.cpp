// Archive reading against raw zlib inflation of the same bytes, and opening
// a large archive. Run in the release preset; the ratio of BM_ArchiveReadAll
// to BM_RawInflateAll is the figure to watch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

#include "archive/pak_writer.h"
#include "files/file_mgr.h"
#include "files/mem_map_file.h"
#include "files/pak.h"
#include "platform/core/fs.h"

namespace {

// Generates two archives in a temporary folder, keeps separate zlib streams of the first one's
// entries in memory, and times reading, plain inflation and opening. Payload derives its bytes
// from a seed alone, so every run measures the same data. The corpus is built once, on first use
// and before any timed loop. BM_ArchiveReadAll and BM_RawInflateAll go through the same entries in
// the same order and report the same uncompressed byte total, which makes their throughput
// comparable; the second archive serves BM_ArchiveOpen.
std::vector<uint8_t> Payload(size_t size, uint32_t seed) {
    // Text-like data that compresses about three to one.
    std::vector<uint8_t> out(size);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        // The top byte picks the kind: 37 of its 256 values divide by 7, so roughly one byte in
        // seven is arbitrary and the rest are letters from a to l.
        out[i] = (x >> 24) % 7 == 0 ? uint8_t(x >> 16) : uint8_t('a' + (x >> 20) % 12);
    }
    return out;
}

struct Corpus {
    std::string dir;
    std::vector<std::string> names;             // data paths, as the client asks
    std::vector<std::vector<uint8_t>> streams;  // the compressed bytes
    // Runs parallel to names and streams; a zlib stream does not record its uncompressed size, so
    // it is kept here for uncompress.
    std::vector<uLong> realSizes;
    uint64_t totalReal = 0;

    Corpus() {
        char templ[] = "/tmp/qv-bench-files-XXXXXX";
        dir = mkdtemp(templ) ? templ : "/tmp";
        // 20,000 entries from 32 bytes to 32 KiB, evenly spread on a log scale.
        archive::PakWriter writer(0x200);
        uint32_t x = 12345;
        for (int i = 0; i < 20000; ++i) {
            x = x * 1664525u + 1013904223u;
            // The exponent runs from 0 to just below 1: 0 gives 32 bytes, 0.5 gives 32 * 32 =
            // 1,024, and the largest result truncates to 32,767.
            const size_t size = size_t(32.0 * std::pow(1024.0, double(x >> 8) / double(1u << 24)));
            const auto data = Payload(size, uint32_t(i));
            std::string name = "data\\texture\\set" + std::to_string(i % 97) + "\\Entry" + std::to_string(i) + ".bmp";
            writer.Add(name, data, 1);
            // compressBound gives the worst-case size, so the buffer cannot be too small;
            // compress2 then sets len to the bytes written and the resize drops the rest.
            uLongf len = compressBound(uLong(size));
            std::vector<uint8_t> z(len);
            compress2(z.data(), &len, data.data(), uLong(size), 6);
            z.resize(len);
            streams.push_back(std::move(z));
            realSizes.push_back(uLong(size));
            totalReal += size;
            names.push_back(std::move(name));
        }
        writer.WriteFile(dir + "/read.lmf");

        archive::PakWriter big(0x200);
        // Entries hold only 16 to 63 bytes, so the archive is large by its entry count, which
        // BM_ArchiveOpen checks, rather than by its contents.
        for (int i = 0; i < 100000; ++i)
            big.Add("data\\model\\group" + std::to_string(i % 500) + "\\part" + std::to_string(i) + ".rsm",
                    Payload(16 + i % 48, uint32_t(i)), uint8_t(i % 2));
        big.WriteFile(dir + "/open.lmf");
    }
    ~Corpus() { platform::RemoveTree(dir); }
};

Corpus& GetCorpus() {
    static Corpus corpus;
    return corpus;
}

void BM_ArchiveReadAll(benchmark::State& state) {
    Corpus& c = GetCorpus();
    // The archive is opened once, ahead of the loop, so only the reads are timed.
    CFileMgr mgr;
    mgr.SetBaseFolder(c.dir);
    if (!mgr.AddPak("read.lmf")) {
        state.SkipWithError("archive did not open");
        return;
    }
    for (auto _ : state) {
        for (const std::string& name : c.names) {
            uint32_t size = 0;
            FileBlock block = mgr.ReadFromPak(name, &size);
            if (!block) {
                state.SkipWithError("entry did not read");
                return;
            }
            benchmark::DoNotOptimize(block.get());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.totalReal));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(c.names.size()));
}
BENCHMARK(BM_ArchiveReadAll)->Unit(benchmark::kMillisecond);

void BM_RawInflateAll(benchmark::State& state) {
    Corpus& c = GetCorpus();
    // Reused for every stream; it has to hold the largest entry the corpus makes.
    std::vector<uint8_t> out(32 * 1024 + 8);
    for (auto _ : state) {
        for (size_t i = 0; i < c.streams.size(); ++i) {
            // uncompress takes the room available in len and overwrites it with the bytes
            // produced, so it is set anew for each stream.
            uLongf len = c.realSizes[i];
            if (uncompress(out.data(), &len, c.streams[i].data(), uLong(c.streams[i].size())) != Z_OK) {
                state.SkipWithError("inflate failed");
                return;
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.totalReal));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(c.streams.size()));
}
BENCHMARK(BM_RawInflateAll)->Unit(benchmark::kMillisecond);

void BM_ArchiveOpen(benchmark::State& state) {
    Corpus& c = GetCorpus();
    const std::string path = c.dir + "/open.lmf";
    for (auto _ : state) {
        // Declared before pak, which gets its address, so the file outlives the archive reader.
        // Setting up and tearing down both is part of the timed pass.
        CMemMapFile file(path);
        CLPak pak;
        if (!pak.Open(&file) || pak.GetCount() != 100000) {
            state.SkipWithError("archive did not open");
            return;
        }
        benchmark::DoNotOptimize(pak.GetEntries().data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 100000);
}
BENCHMARK(BM_ArchiveOpen)->Unit(benchmark::kMillisecond);

} // namespace
