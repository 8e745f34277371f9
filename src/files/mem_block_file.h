#pragma once
// A CMemFile over bytes already in memory (the caller keeps them alive).
#include <cstddef>

#include "files/mem_file.h"

class CMemBlockFile : public CMemFile {
public:
    CMemBlockFile(const void* data, size_t size)
        : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}

    uint64_t GetSize() const override { return m_size; }
    const uint8_t* Read(uint64_t offset, uint64_t size) override {
        if (!RangeInside(offset, size, m_size)) return nullptr;
        return m_data ? m_data + offset : nullptr;
    }

private:
    const uint8_t* m_data;
    uint64_t m_size;
};
