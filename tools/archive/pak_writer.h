#pragma once
// Writes archive files (".lmf") that the client's reader opens: table
// versions 1 (0x100 to 0x103) and 2 (0x200 to 0x2FF), every entry flag and
// scrambling kind.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

class PakWriter {
public:
    explicit PakWriter(uint32_t version = 0x200) : m_version(version) {}

    void SetVersion(uint32_t version) { m_version = version; }
    uint32_t GetVersion() const { return m_version; }
    // Any value; the header's raw count is entries + bias + 7.
    void SetCountBias(uint32_t bias) { m_countBias = bias; }
    // zlib level for compressed entries and the version 2 table.
    void SetLevel(int level) { m_level = level; }

    // Adds an entry under its whole data path (such as "data\sprite\a.spr",
    // CP949 bytes). `flags`: 1 compress, 2 scramble in full mode, 4 in head
    // mode. Table version 1 scrambles every entry by its extension whatever
    // the flags say (bits 2 and 4 are then taken from the name).
    void Add(std::string_view name, std::span<const uint8_t> data, uint8_t flags);
    void Add(std::string_view name, std::string_view data, uint8_t flags) {
        Add(name, std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), flags);
    }
    // Adds an entry exactly as given: stored bytes, sizes and flags are not
    // checked or changed (for malformed test archives).
    void AddRaw(std::string_view name, std::vector<uint8_t> stored, uint32_t compressedSize,
                uint32_t realSize, uint8_t flags);

    size_t GetCount() const { return m_entries.size(); }
    // The flags the reader will see for an entry of this name.
    uint8_t EffectiveFlags(std::string_view name, uint8_t flags) const;

    // The whole archive; empty on failure (a name longer than 251 bytes, a
    // version the reader does not handle, a compression failure).
    std::vector<uint8_t> Build() const;
    bool WriteFile(const std::string& path) const;

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> stored;
        uint32_t compressedSize;
        uint32_t realSize;
        uint8_t flags; // as written into the table
    };
    bool IsOldTable() const { return (m_version & 0xFF00) == 0x100; }
    void AppendOldRecord(std::vector<uint8_t>& out, const Entry& e, uint32_t offset) const;

    uint32_t m_version;
    uint32_t m_countBias = 0x3A;
    int m_level = 6;
    std::vector<Entry> m_entries;
    bool m_failed = false;
};

} // namespace archive
