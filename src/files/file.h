#pragma once
// One file, for a reader or a writer. Read mode hands over the whole file in
// memory (from an archive or the data folder, through CFileMgr); write mode
// creates a plain file on disk.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class CFile {
public:
    enum Mode { kRead = 0, kWrite = 1 };
    enum Origin { kBegin = 0, kCurrent = 1, kEnd = 2 };

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // mode 0 reads: the name becomes MakeDataPath(path) when useDataPath is
    // set, and the whole file is loaded (loose files only when looseOnly).
    // A mode with bit 0 set creates the file at `path` (Windows-style, from
    // the base folder) for writing, replacing it; on failure an error box
    // names the path. Other modes fail.
    bool Open(std::string_view path, int mode = kRead, bool useDataPath = true,
              bool looseOnly = false);
    // Read mode: copies n bytes on, or fails without moving when fewer are
    // left. Write mode: the handle is for writing only, so reading fails.
    bool Read(void* destination, uint32_t n);
    bool Write(const void* source, uint32_t n);
    // Past the end the position clamps to the end and the result is false.
    bool Seek(int32_t distance, int origin);
    void Close();

    bool IsOpen() const { return m_handle || m_data; }
    // Size of the file in bytes, known once Open succeeded.
    uint32_t GetSize() const { return m_size; }
    uint32_t GetPosition() const { return m_position; }
    // The whole file in read mode (followed by 8 zero bytes), else null.
    const uint8_t* GetData() const { return m_data.get(); }
    // The path as opened (after MakeDataPath when asked).
    const std::string& GetName() const { return m_name; }

private:
    std::FILE* m_handle = nullptr;
    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
    std::string m_name;
};
