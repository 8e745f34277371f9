#include "ui/skin/skin_archive.h"

#include <unzip.h>

#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kUnixTypeMask = 0170000, kUnixLink = 0120000;

// The entry's relative path below the folder; empty when the name is unsafe.
// Both separators count; a trailing one names a folder.
fs::path SafeEntryPath(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return {};
    if (name.size() >= 2 && name[1] == ':') return {};
    fs::path path;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") path /= part;
        start = end + 1;
    }
    return path;
}

bool IsLink(const unz_file_info64& info) {
    const uint32_t unixMode = static_cast<uint32_t>(info.external_fa >> 16);
    return (info.version >> 8) == 3 && (unixMode & kUnixTypeMask) == kUnixLink;  // made on Unix
}

bool ExtractCurrent(unzFile zip, const fs::path& target, uint64_t& budget) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    bool ok = !ec && out.good();
    std::vector<char> buffer(64 * 1024);
    while (ok) {
        const int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n == 0) break;
        if (n < 0 || static_cast<uint64_t>(n) > budget) {
            ok = false;
            break;
        }
        budget -= static_cast<uint64_t>(n);
        out.write(buffer.data(), n);
        ok = out.good();
    }
    // Closing checks the entry's CRC once it was read to the end.
    const int closed = unzCloseCurrentFile(zip);
    return ok && closed == UNZ_OK;
}

bool ExtractAll(unzFile zip, const fs::path& folder, uint64_t budget) {
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        if (info.size_filename >= sizeof name || IsLink(info)) return false;
        const std::string entry(name);
        const fs::path relative = SafeEntryPath(entry);
        if (relative.empty()) return false;
        const bool isFolder = entry.back() == '/' || entry.back() == '\\';
        std::error_code ec;
        if (isFolder) {
            fs::create_directories(folder / relative, ec);
            if (ec) return false;
        } else if (!ExtractCurrent(zip, folder / relative, budget)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool UnpackSkinZip(const fs::path& zipPath, const fs::path& folder, uint64_t maxBytes) {
    std::error_code ec;
    if (fs::exists(folder, ec) || !fs::create_directories(folder, ec)) return false;
    unzFile zip = unzOpen64(zipPath.string().c_str());
    const bool ok = zip && ExtractAll(zip, folder, maxBytes);
    if (zip) unzClose(zip);
    if (!ok) fs::remove_all(folder, ec);
    return ok;
}
