/*
 * Wraps POSIX file calls so that failure comes back as false, nullopt or an empty result. The
 * queries built on StatPath describe what a link points to, while NameTaken and IsSymbolicLink use
 * lstat and see the entry itself. Reading copies a file into memory through ReadFile, which
 * ReadTextFile builds on; MappedFile instead maps it and owns that mapping until Close, a new
 * Open, a move or its destructor.
 */
#include "platform/core/fs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <utility>

namespace platform {

namespace {
bool StatPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }
} // namespace

bool FileExists(const std::string& path) {
    struct stat st{};
    return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st{};
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st{};
    return StatPath(path, st);
}

bool NameTaken(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

bool CreateDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    // mkdir gives EEXIST for a plain file of that name too, so only an existing folder, or a link
    // to one, counts as success.
    return errno == EEXIST && DirectoryExists(path);
}

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Starting at 1 skips the root slash: "/a/b/c" makes "/a", then "/a/b", and the call after the
    // loop makes the last part.
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        std::string part = path.substr(0, pos);
        if (!DirectoryExists(part) && !CreateDirectory(part)) return false;
    }
    return CreateDirectory(path);
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked for, so pointer and count advance by what it took.
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RemoveDirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool IsSymbolicLink(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool RemoveTree(const std::string& path) {
    auto fn = [](const char* p, const struct stat*, int, struct FTW*) -> int { return ::remove(p); };
    // FTW_DEPTH reports a folder after its contents, so it is empty when remove reaches it, and
    // FTW_PHYS reports links without following them. The first failed remove ends the walk with
    // the rest left in place.
    return ::nftw(path.c_str(), fn, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

bool RenamePath(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool MakeWritable(const std::string& path) {
    struct stat st{};
    if (!StatPath(path, st)) return false;
    // Adds the owner's write bit and keeps the other permission bits: 0444 becomes 0644.
    return ::chmod(path.c_str(), st.st_mode | S_IWUSR) == 0;
}

std::optional<uint64_t> FileSize(const std::string& path) {
    struct stat st{};
    if (!StatPath(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> out;
    struct stat st{};
    // The size only saves reallocations. The loop below reads to the end whatever it says, so a
    // file that grows meanwhile, or reports size 0 as those in /proc do, is still read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // A read error drops what was read so far; the caller never gets part of a file.
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteFile(const std::string& path, const void* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data, size);
    // close stands left of && so that it runs even after a failed write, and an error it reports
    // turns the result false.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(dir);
    return names;
}

std::optional<FolderStamp> GetFolderStamp(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    FolderStamp stamp;
    stamp.device = uint64_t(st.st_dev);
    stamp.inode = uint64_t(st.st_ino);
    stamp.changedSeconds = int64_t(st.st_mtim.tv_sec);
    stamp.changedNanoseconds = int64_t(st.st_mtim.tv_nsec);
    return stamp;
}

std::string CurrentDirectory() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return {};
    return buf;
}

bool SetCurrentDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

std::string ExecutablePath() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length has to come from n.
    return std::string(buf, static_cast<size_t>(n));
}

std::string HomeDirectory() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string JoinPath(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    std::string out(a);
    // "/a" and "/a/" joined with "b" both give "/a/b". An empty first part was returned above
    // without a slash, which keeps a relative path relative.
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

MappedFile::~MappedFile() { Close(); }

// The source is left closed and empty, so its destructor does not unmap what this object now owns.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_open(std::exchange(other.m_open, false)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // The mapping held so far must go before its pointer is overwritten, or nothing could
        // unmap it.
        Close();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_open = std::exchange(other.m_open, false);
    }
    return *this;
}

bool MappedFile::Open(const std::string& path) {
    // The former mapping ends here, so pointers from Data() become invalid even when the new open
    // fails.
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_size = static_cast<uint64_t>(st.st_size);
    // mmap refuses a length of 0. An empty file therefore opens with null Data() and Size() 0, and
    // only m_open tells it from a closed object.
    if (m_size > 0) {
        void* p = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            ::close(fd);
            m_size = 0;
            return false;
        }
        m_data = static_cast<const uint8_t*>(p);
    }
    ::close(fd);
    // The mapping outlives the descriptor, which is why that is already closed.
    m_open = true;
    return true;
}

void MappedFile::Close() {
    // Null for an empty file or a closed object, which makes repeated calls harmless. The
    // unmapping needs m_size, so it comes before the reset.
    if (m_data) ::munmap(const_cast<uint8_t*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
    m_open = false;
}

} // namespace platform
