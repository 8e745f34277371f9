#pragma once
// An archive file on disk, read through a read-only memory mapping of the
// whole file. When the mapping cannot be made the file is read through one
// reused buffer that grows to the largest read.
#include <cstdio>
#include <string>
#include <vector>

#include "files/mem_file.h"
#include "platform/core/fs.h"

class CMemMapFile : public CMemFile {
public:
    CMemMapFile() = default;
    explicit CMemMapFile(const std::string& path) { Open(path); }
    ~CMemMapFile() override;
    CMemMapFile(const CMemMapFile&) = delete;
    CMemMapFile& operator=(const CMemMapFile&) = delete;

    // Opens the file and maps it. False when the file cannot be opened, and
    // also when the mapping cannot be made: the file then stays open and
    // reads go through the buffer.
    bool Open(const std::string& path);
    void Close();

    // Mapping off for good: every read goes through the buffer. Used when
    // address space is short, and by tests.
    void DisableMapping();
    bool IsMapped() const { return m_map.IsOpen(); }
    bool IsOpen() const { return m_file != nullptr || m_map.IsOpen(); }

    uint64_t GetSize() const override { return m_fileSize; }
    const uint8_t* Read(uint64_t offset, uint64_t size) override;

private:
    std::FILE* m_file = nullptr;
    platform::MappedFile m_map;
    uint64_t m_fileSize = 0;
    bool m_mappingAllowed = true;
    std::vector<uint8_t> m_buffer;
};
