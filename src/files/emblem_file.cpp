/*
 * Packs an emblem's file name and data into one byte record, and on the way back checks the record
 * and writes the data to disk. WriteEmblemFile parses through ReadEmblemRecord, which asks
 * IsEmblemFileName, so a name is checked before a path is built from it. BuildEmblemRecord makes
 * no such check; a bad name is refused only on reading.
 */
#include "files/emblem_file.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/core/fs.h"
#include "platform/core/safe_write.h"

namespace game {

namespace {

constexpr std::string_view kExtension = ".ebm";

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

} // namespace

bool IsEmblemFileName(std::string_view name) {
    if (name.size() <= kExtension.size() || name.substr(name.size() - kExtension.size()) != kExtension) return false;
    // The explicit length 3 keeps the zero byte in the set; without it the view would end there
    // and only the slashes would be looked for.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    const std::string_view stem = name.substr(0, name.size() - kExtension.size());
    // Working from the right lets the guild part hold underscores: "my_guild_3_12.ebm" splits into
    // "my_guild", 3 and 12.
    const size_t second = stem.rfind('_');
    if (second == std::string_view::npos || !IsDigits(stem.substr(second + 1))) return false;
    const size_t first = stem.rfind('_', second == 0 ? 0 : second - 1);
    if (first == std::string_view::npos || first >= second || !IsDigits(stem.substr(first + 1, second - first - 1)))
        return false;
    return first > 0;  // the guild part before the numbers is not empty
}

std::optional<EmblemRecord> ReadEmblemRecord(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 4) return std::nullopt;
    const uint32_t length = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                            uint32_t(bytes[3]) << 24;
    // The size is at least 4 here, so the subtraction cannot wrap.
    if (length > size - 4) return std::nullopt;
    EmblemRecord record;
    record.name.assign(reinterpret_cast<const char*>(bytes + 4), length);
    if (!IsEmblemFileName(record.name)) return std::nullopt;
    record.data.assign(bytes + 4 + length, bytes + size);
    return record;
}

std::vector<uint8_t> BuildEmblemRecord(std::string_view name, const std::vector<uint8_t>& data) {
    const auto length = uint32_t(name.size());
    std::vector<uint8_t> record{uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
    record.insert(record.end(), name.begin(), name.end());
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

bool WriteEmblemFile(const std::vector<uint8_t>& record, const std::string& baseFolder) {
    const auto emblem = ReadEmblemRecord(record.data(), record.size());
    if (!emblem) return false;
    const std::string path = platform::JoinPath(platform::JoinPath(baseFolder, kEmblemFolder), emblem->name);
    // Never follows a link and never replaces what is there.
    const int fd = platform::OpenFileForWriting(baseFolder, kEmblemFolder, emblem->name, platform::WriteMode::kNew);
    if (fd < 0) return errno == EEXIST && !platform::IsSymbolicLink(path) && platform::FileExists(path);
    const bool written = platform::WriteAll(fd, emblem->data.data(), emblem->data.size());
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    // A failed close can be the first sign of a write error, so it counts as one. The partial file
    // must go, or the next call would take it for a finished emblem and return true.
    platform::RemoveFile(path);
    return false;
}

} // namespace game
