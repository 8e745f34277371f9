#pragma once
// Reader of one archive file: checks the header, reads the entry table into
// memory sorted for binary search, and reads single entries, undoing their
// scrambling and compression.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "files/mem_file.h"
#include "files/name_key.h"

struct z_stream_s;

struct CPakEntry {
    uint32_t m_storedSize = 0;     // bytes of the entry in the archive
    uint32_t m_compressedSize = 0; // bytes of the compressed stream
    uint32_t m_realSize = 0;       // bytes after decompression
    uint32_t m_dataOffset = 0;     // relative to the end of the header
    uint8_t m_flags = 0;
    CNameKey m_key;
};

class CLPak {
public:
    // Entries that would decompress to more than this are refused unless the
    // caller sets another limit.
    static constexpr uint64_t kDefaultSizeLimit = 512ull << 20;
    // No zlib stream yields more than this many bytes per byte it holds.
    static constexpr uint64_t kMaxInflateRatio = 1032;
    // The most bytes a version 2 entry list of `count` records can need:
    // each record the longest name, its terminator and 17 bytes.
    static uint64_t TableLimit(uint32_t count);

    CLPak();
    virtual ~CLPak();
    CLPak(const CLPak&) = delete;
    CLPak& operator=(const CLPak&) = delete;

    // Reads header and table from `file` (not owned; it must outlive the
    // archive). On failure the archive is left empty.
    bool Open(CMemFile* file);
    // Binary search of the sorted table. When one archive holds a name twice,
    // the record whose data lies earlier in the file is found.
    bool FindEntry(const CNameKey& key, CPakEntry* entry) const;
    // The same search, without a copy: the entry stays valid while the
    // archive is open.
    const CPakEntry* Find(const CNameKey& key) const;
    // True when the entry can be read at all: within the size limit, its
    // stored bytes inside the archive, and its real size one they can yield.
    // ReadEntry checks this first; a caller may check it before it allocates
    // the destination.
    bool CheckEntry(const CPakEntry& entry) const;
    // Reads one entry into `destination`, which holds at least its real size.
    // True only when exactly the real size was produced.
    bool ReadEntry(const CPakEntry& entry, uint8_t* destination);
    void Reset();

    void SetSizeLimit(uint64_t limit) { m_sizeLimit = limit; }
    uint64_t GetSizeLimit() const { return m_sizeLimit; }
    uint32_t GetVersion() const { return m_version; }
    uint32_t GetCount() const { return m_count; }
    const std::vector<CPakEntry>& GetEntries() const { return m_entries; }

private:
    bool ReadOldTable();
    bool ReadTable();
    void FinishTable(uint64_t largestScrambled);
    bool Inflate(const uint8_t* source, size_t sourceLen, uint8_t* destination, uint32_t realSize);

    uint32_t m_version = 0;
    uint32_t m_count = 0;
    uint64_t m_tableOffset = 0; // absolute
    uint64_t m_tableSize = 0;
    std::vector<CPakEntry> m_entries;
    std::vector<uint8_t> m_scratch;
    CMemFile* m_file = nullptr;
    uint64_t m_sizeLimit = kDefaultSizeLimit;
    // One decompressor per archive, reset for each entry, so that reading
    // entries allocates nothing. Used under m_lock.
    std::unique_ptr<z_stream_s> m_inflater;
    bool m_inflaterReady = false;
    std::mutex m_lock;
};
