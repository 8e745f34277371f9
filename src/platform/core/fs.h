#pragma once
// Files and folders on the local disk. Paths are UTF-8 with '/' separators;
// translating the game's Windows-style names is the file layer's job.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool FileExists(const std::string& path);      // a regular file
bool DirectoryExists(const std::string& path);
bool PathExists(const std::string& path);      // anything at all, through links
// An entry of any kind stands at `path`, a dangling link included: the name
// is taken for anything that writes a new file.
bool NameTaken(const std::string& path);
bool CreateDirectory(const std::string& path); // true when it exists afterwards
bool CreateDirectories(const std::string& path);
bool RemoveFile(const std::string& path);
bool RemoveDirectory(const std::string& path);  // an empty folder
bool IsSymbolicLink(const std::string& path);   // the entry itself is a link
// Removes a file, a link or a folder with everything in it. Links are never
// followed, also when one is given as `path`: the link itself is removed.
bool RemoveTree(const std::string& path);
// Renames, replacing an existing target atomically (same file system).
bool RenamePath(const std::string& from, const std::string& to);
bool MakeWritable(const std::string& path);
std::optional<uint64_t> FileSize(const std::string& path);

// Whole-file reads and writes.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
std::optional<std::string> ReadTextFile(const std::string& path);
bool WriteFile(const std::string& path, const void* data, size_t size);
// Writes every byte to an open descriptor, going on after interrupted writes.
bool WriteAll(int fd, const void* data, size_t size);
// Writes to a temporary file beside `path`, flushes it and renames it over
// `path`: readers see either the old or the new content, never a mix. The
// folder is opened as OpenFileForWriting does (safe_write.h): the file's own
// folder is never a link, and a link standing at `path` is replaced, never
// written through.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size,
                     unsigned mode = 0600);

// Entry names (not paths) of a folder, without "." and ".."; empty on error.
std::vector<std::string> ListDirectory(const std::string& path);

// What tells one state of a folder's entries from another: the folder's
// identity and the time (on the real-time clock) its entries last changed.
// An entry made, removed or renamed in it gives another stamp.
struct FolderStamp {
    uint64_t device = 0, inode = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;
    bool operator==(const FolderStamp&) const = default;
};
// The stamp of the folder `path` (links followed); nothing when it is no
// folder or cannot be looked at.
std::optional<FolderStamp> GetFolderStamp(const std::string& path);

std::string CurrentDirectory();
bool SetCurrentDirectory(const std::string& path);
// The absolute path of the running program.
std::string ExecutablePath();
// The user's home folder ($HOME, else the password database).
std::string HomeDirectory();
std::string JoinPath(std::string_view a, std::string_view b);

// A read-only memory mapping of a whole file.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_open; }
    const uint8_t* Data() const { return m_data; }
    uint64_t Size() const { return m_size; }

private:
    const uint8_t* m_data = nullptr;
    uint64_t m_size = 0;
    bool m_open = false;
};

} // namespace platform
