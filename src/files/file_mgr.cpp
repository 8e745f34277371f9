#include "files/file_mgr.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/core/fs.h"

namespace {

// A block for n bytes and 8 zero bytes after them; null when memory is short.
// Blocks live only while a reader parses them, one after another: sizes are
// rounded up to a few classes (powers of two from 4 KiB to 1 MiB) so that the
// allocator hands the same, still cached, memory to the next file.
FileBlock NewBlock(uint64_t n) {
    if (n > SIZE_MAX - 8) return nullptr;
    size_t bytes = size_t(n) + 8;
    if (bytes <= (1u << 20)) bytes = std::max<size_t>(std::bit_ceil(bytes), 4096);
    FileBlock block(new (std::nothrow) uint8_t[bytes]);
    if (block) std::memset(block.get() + n, 0, 8);
    return block;
}

// Whole file into a block of size + 8 bytes, the last 8 zero.
FileBlock ReadHostFile(const std::string& path, uint32_t* size) {
    if (path.empty() || !platform::FileExists(path)) return nullptr;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    FileBlock block;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long long end = ftello(f);
        // Sizes are 32-bit throughout the readers.
        if (end >= 0 && uint64_t(end) <= UINT32_MAX - 8 && std::fseek(f, 0, SEEK_SET) == 0) {
            const size_t n = size_t(end);
            block = NewBlock(n);
            if (block && std::fread(block.get(), 1, n, f) == n) *size = uint32_t(n);
            else block.reset(); // a short read is a failure
        }
    }
    std::fclose(f);
    return block;
}

} // namespace

bool CFileMgr::AddPak(std::string_view path) {
    Pak entry;
    entry.file = std::make_unique<CMemMapFile>();
    entry.pak = std::make_unique<CLPak>();
    entry.pak->SetSizeLimit(m_maxEntrySize);
    const std::string host = HostPath(path, files::LooseScope::ProgramPath);
    if (!host.empty()) entry.file->Open(host);
    CMemMapFile* file = entry.file.get();
    CLPak* pak = entry.pak.get();
    m_paks.insert(m_paks.begin(), std::move(entry));
    return pak->Open(file);
}

void CFileMgr::SetMaxEntrySize(uint64_t bytes) {
    m_maxEntrySize = bytes;
    for (Pak& p : m_paks) p.pak->SetSizeLimit(bytes);
}

std::string CFileMgr::HostPath(std::string_view path, files::LooseScope scope) const {
    auto host = files::ResolveLoosePath(m_baseFolder, path, scope);
    return host ? *host : std::string();
}

FileBlock CFileMgr::GetData(std::string_view path, uint32_t* size, bool looseOnly,
                            files::LooseScope scope) {
    if (looseOnly) return ReadLooseFile(path, size, scope);
    if (m_looseFirst) {
        if (FileBlock b = ReadLooseFile(path, size, scope)) return b;
        return ReadFromPak(path, size);
    }
    if (FileBlock b = ReadFromPak(path, size)) return b;
    return ReadLooseFile(path, size, scope);
}

FileBlock CFileMgr::ReadFromPak(std::string_view path, uint32_t* size) {
    if (!CNameKey::Fits(path)) return nullptr;
    const CNameKey key(path);
    for (Pak& p : m_paks) {
        const CPakEntry* entry = p.pak->Find(key);
        if (!entry || entry->m_realSize > m_maxEntrySize) continue;
        // 64-bit size: a real size near 2^32 cannot wrap the allocation. When
        // memory is short the next archive is tried.
        FileBlock block = NewBlock(entry->m_realSize);
        if (block && p.pak->ReadEntry(*entry, block.get())) {
            if (size) *size = entry->m_realSize;
            return block;
        }
    }
    return nullptr;
}

FileBlock CFileMgr::ReadLooseFile(std::string_view path, uint32_t* size, files::LooseScope scope) {
    uint32_t n = 0;
    FileBlock block = ReadHostFile(HostPath(path, scope), &n);
    if (block && size) *size = n;
    return block;
}

bool CFileMgr::Exists(std::string_view path, bool looseOnly, files::LooseScope scope) {
    if (!looseOnly && CNameKey::Fits(path)) {
        const CNameKey key(path);
        for (const Pak& p : m_paks)
            if (p.pak->FindEntry(key, nullptr)) return true;
    }
    const std::string host = HostPath(path, scope);
    // Like a directory search, a folder of that name counts too.
    return !host.empty() && platform::PathExists(host);
}

CFileMgr& GetFileMgr() {
    static CFileMgr mgr;
    return mgr;
}
