#pragma once
// The file manager: the opened archives and the rules for choosing between
// archive entries and loose files in the data folder.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/loose_path.h"
#include "files/mem_map_file.h"
#include "files/pak.h"

// A whole file in memory; 8 zero bytes follow its size.
using FileBlock = std::unique_ptr<uint8_t[]>;

class CFileMgr {
public:
    CFileMgr() = default;
    ~CFileMgr() = default;
    CFileMgr(const CFileMgr&) = delete;
    CFileMgr& operator=(const CFileMgr&) = delete;

    // Opens an archive and puts it in front of the others, so it is searched
    // first. The archive stays in the list when it fails to open; it then
    // answers no lookup. Archives are added at start-up only.
    bool AddPak(std::string_view path);

    // The whole file: archives first, then the data folder; loose files first
    // when m_looseFirst is set; loose files only when looseOnly.
    FileBlock GetData(std::string_view path, uint32_t* size, bool looseOnly,
                      files::LooseScope scope = files::LooseScope::ProgramPath);
    FileBlock ReadFromPak(std::string_view path, uint32_t* size);
    FileBlock ReadLooseFile(std::string_view path, uint32_t* size,
                            files::LooseScope scope = files::LooseScope::ProgramPath);
    bool Exists(std::string_view path, bool looseOnly,
                files::LooseScope scope = files::LooseScope::ProgramPath);

    // The host path of a loose file, or empty when the name is refused.
    std::string HostPath(std::string_view path, files::LooseScope scope) const;

    // The folder that holds "data\" and the archives; empty means the current
    // folder.
    void SetBaseFolder(const std::string& folder) { m_baseFolder = folder; }
    const std::string& GetBaseFolder() const { return m_baseFolder; }

    // Entries that would decompress to more than this are refused.
    void SetMaxEntrySize(uint64_t bytes);
    uint64_t GetMaxEntrySize() const { return m_maxEntrySize; }

    size_t GetPakCount() const { return m_paks.size(); }
    // Closes every archive (shut-down and tests).
    void Clear() { m_paks.clear(); }

    // Set once at start-up when the client information asks to read the data
    // folder before the archives ("readfolder").
    std::atomic<bool> m_looseFirst{false};

private:
    struct Pak {
        std::unique_ptr<CMemMapFile> file;
        std::unique_ptr<CLPak> pak;
    };
    // The front of the list is searched first.
    std::vector<Pak> m_paks;
    std::string m_baseFolder;
    uint64_t m_maxEntrySize = CLPak::kDefaultSizeLimit;
};

// The one file manager of the program.
CFileMgr& GetFileMgr();
