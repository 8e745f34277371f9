/*
 * Unpacks a zip archive from memory into a folder it creates itself. The path-taking calls lead to
 * the one taking bytes, which wraps them in a MemoryFile for minizip's callbacks and then walks
 * the entries in archive order. An entry's name and link type are checked before anything of it is
 * written, and one byte budget is shared by the whole walk. A refused entry ends the walk, and the
 * new folder is then deleted with whatever had been written.
 */
#include "ui/skin/skin_archive.h"

#include "platform/core/fs.h"
#include "platform/core/safe_write.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kUnixTypeMask = 0170000, kUnixLink = 0120000;

// The entry's relative path below the folder; empty when the name is unsafe.
// Both separators count; a trailing one names a folder.
fs::path SafeEntryPath(const std::string& name) {
    // A leading separator must be refused here: the loop skips empty parts, so "/a/b" would
    // otherwise pass as "a/b".
    if (name.empty() || name[0] == '/' || name[0] == '\\') return {};
    if (name.size() >= 2 && name[1] == ':') return {};
    fs::path path;
    size_t start = 0;
    // `<=` lets a trailing separator yield one last empty part, which is skipped: "a\b/" gives
    // "a", "b", "" and so a/b. After the last part `start` is size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        // Refused even where it would stay inside, as in "a/../b".
        if (part == "..") return {};
        if (!part.empty() && part != ".") path /= part;
        start = end + 1;
    }
    return path;
}

bool IsLink(const unz_file_info64& info) {
    // Zip keeps the Unix mode in the upper 16 bits of the external attributes; they mean that only
    // when the high byte of `version` names Unix (3) as the maker.
    const uint32_t unixMode = static_cast<uint32_t>(info.external_fa >> 16);
    return (info.version >> 8) == 3 && (unixMode & kUnixTypeMask) == kUnixLink;  // made on Unix
}

// The entry goes to `folder` / `relative`, never through a link.
bool ExtractCurrent(unzFile zip, const fs::path& folder, const fs::path& relative, uint64_t& budget) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    const int fd = platform::OpenFileForWriting(folder.string(), relative.parent_path().generic_string(),
                                                relative.filename().string(), platform::WriteMode::kTruncate);
    std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only when fdopen
    // fails must it be closed here.
    if (!out && fd >= 0) ::close(fd);
    bool ok = out != nullptr;
    std::vector<char> buffer(64 * 1024);
    while (ok) {
        const int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n == 0) break;
        // The budget counts bytes really unpacked, not the size the entry declares, and is checked
        // before writing. With 100 KiB left, a 64 KiB chunk passes and leaves 36 KiB; a second
        // full chunk fails.
        if (n < 0 || static_cast<uint64_t>(n) > budget) {
            ok = false;
            break;
        }
        budget -= static_cast<uint64_t>(n);
        ok = std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out) == static_cast<size_t>(n);
    }
    // fclose stands first in the condition so the stream is closed after a failure too. Its result
    // counts because buffered bytes may fail to reach the disk only now.
    if (out) ok = std::fclose(out) == 0 && ok;
    // Closing checks the entry's CRC once it was read to the end.
    const int closed = unzCloseCurrentFile(zip);
    return ok && closed == UNZ_OK;
}

// Entries go below `base` / `below`; no folder of `below` or the entries is a link.
bool ExtractAll(unzFile zip, const fs::path& base, const fs::path& below, uint64_t budget) {
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        // A name of 1024 bytes or more does not fit with its terminator, so `name` would hold a
        // cut, unterminated string; 1023 bytes is the longest accepted.
        if (info.size_filename >= sizeof name || IsLink(info)) return false;
        const std::string entry(name);
        const fs::path inside = SafeEntryPath(entry);
        if (inside.empty()) return false;
        const fs::path relative = below / inside;
        // back() needs a non-empty string, which SafeEntryPath has ensured by giving an empty path
        // for an empty name.
        const bool isFolder = entry.back() == '/' || entry.back() == '\\';
        if (isFolder) {
            if (!platform::CreatePrivateFolder(base.string(), relative.generic_string())) return false;
        } else if (!ExtractCurrent(zip, base, relative, budget)) {
            return false;
        }
    }
    return true;
}

// The archive's bytes as the unpacker's file: reads past the end give
// nothing, seeks before the start fail.
struct MemoryFile {
    std::span<const uint8_t> bytes;
    uint64_t pos = 0;
};

// The opaque pointer, the MemoryFile, doubles as the stream handed to the other callbacks; the
// file name is ignored.
voidpf OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& file = *static_cast<MemoryFile*>(stream);
    if (file.pos >= file.bytes.size()) return 0;
    // The minimum is taken in 64 bits and never exceeds `size`, so narrowing it to uLong loses
    // nothing.
    const uLong n = static_cast<uLong>(std::min<uint64_t>(size, file.bytes.size() - file.pos));
    std::memcpy(buffer, file.bytes.data() + file.pos, n);
    file.pos += n;
    return n;
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->pos; }

// Returns 0 on success and -1 on refusal, leaving `pos` unchanged then. In a 100-byte archive,
// offset -22 from the end gives position 78.
long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& file = *static_cast<MemoryFile*>(stream);
    uint64_t from = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) from = file.pos;
    else if (origin == ZLIB_FILEFUNC_SEEK_END) from = file.bytes.size();
    else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
    // The offset is signed as a file offset is; a position before the
    // start (or past the largest) is refused.
    const int64_t delta = static_cast<int64_t>(offset);
    if (delta < 0) {
        // Negating after adding 1 avoids overflow for the smallest int64_t. For -22: -(-21) is 21,
        // plus 1 is 22.
        const uint64_t back = static_cast<uint64_t>(-(delta + 1)) + 1;
        if (back > from) return -1;
        file.pos = from - back;
    } else {
        if (static_cast<uint64_t>(delta) > std::numeric_limits<uint64_t>::max() - from) return -1;
        file.pos = from + static_cast<uint64_t>(delta);
    }
    return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }

int MemoryError(voidpf, voidpf) { return 0; }

} // namespace

bool UnpackSkinZip(const fs::path& zipPath, const fs::path& folder, uint64_t maxBytes) {
    // "x/skins/foo" splits into base "x/skins" and below "foo". With a trailing separator the file
    // name is empty, which the last overload refuses.
    return UnpackSkinZip(zipPath, folder.parent_path(), folder.filename(), maxBytes);
}

bool UnpackSkinZip(const fs::path& zipPath, const fs::path& base, const fs::path& below, uint64_t maxBytes) {
    const std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(zipPath.string());
    if (!bytes) return false;
    return UnpackSkinZip(std::span<const uint8_t>(*bytes), base, below, maxBytes);
}

bool UnpackSkinZip(std::span<const uint8_t> bytes, const fs::path& base, const fs::path& below, uint64_t maxBytes) {
    const fs::path folder = base / below;
    std::error_code ec;
    // exists() follows links and reports a dangling one as absent, hence the is_symlink test.
    // Returning here skips the remove_all below, so a folder that was there before is never
    // deleted.
    if (below.empty() || fs::exists(folder, ec) || fs::is_symlink(folder, ec) ||
        !platform::CreatePrivateFolder(base.string(), below.generic_string()))
        return false;
    // The callbacks reach `file` through a raw pointer, so it must outlive `zip`.
    MemoryFile file{bytes};
    zlib_filefunc64_def memory{OpenMemory, ReadMemory,  WriteMemory, TellMemory,
                               SeekMemory, CloseMemory, MemoryError, &file};
    unzFile zip = unzOpen2_64("", &memory);
    const bool ok = zip && ExtractAll(zip, base, below, maxBytes);
    if (zip) unzClose(zip);
    if (!ok) fs::remove_all(folder, ec);
    return ok;
}
