#pragma once
// Random access to the bytes of an archive file.
#include <cstdint>

class CMemFile {
public:
    virtual ~CMemFile() = default;
    // The file size in bytes.
    virtual uint64_t GetSize() const = 0;
    // A pointer to `size` bytes at `offset`, or null when the range is not
    // wholly inside the file or cannot be read. The pointer stays valid only
    // until the next Read on the same object.
    virtual const uint8_t* Read(uint64_t offset, uint64_t size) = 0;

    // True when [offset, offset + size) lies inside a file of `fileSize`
    // bytes; written so that no sum can wrap.
    static bool RangeInside(uint64_t offset, uint64_t size, uint64_t fileSize) {
        return offset <= fileSize && size <= fileSize - offset;
    }
};
