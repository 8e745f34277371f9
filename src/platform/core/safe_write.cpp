#include "platform/core/safe_write.h"

#include "platform/core/fs.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { Reset(-1); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    int Release() { const int fd = m_fd; m_fd = -1; return fd; }
    void Reset(int fd) {
        if (m_fd >= 0) {
            const int saved = errno;
            ::close(m_fd);
            errno = saved;
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

// `base` as the user set it up: missing parts made 0700, links followed.
int OpenBase(const std::string& base) {
    if (base.empty()) return ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t pos = base.find('/', 1); pos != std::string::npos; pos = base.find('/', pos + 1))
        ::mkdir(base.substr(0, pos).c_str(), kFolderMode);
    ::mkdir(base.c_str(), kFolderMode);
    return ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// `base` / `folder`, every part of `folder` a real folder (made when missing).
int OpenFolder(const std::string& base, std::string_view folder) {
    Fd dir(OpenBase(base));
    if (dir.Get() < 0) return -1;
    size_t start = 0;
    while (start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string_view::npos) end = folder.size();
        const std::string part(folder.substr(start, end - start));
        if (!IsPlainEntryName(part)) {
            errno = EINVAL;
            return -1;
        }
        if (::mkdirat(dir.Get(), part.c_str(), kFolderMode) != 0 && errno != EEXIST) return -1;
        dir.Reset(::openat(dir.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (dir.Get() < 0) return -1;
        start = end + 1;
    }
    return dir.Release();
}

struct SplitTarget {
    std::string base;
    std::string folder;
    std::string name;
};

// A folder path as <base>/<folder>. A relative path lies in the client's own
// (current) folder: every part of it is checked. Of an absolute path only
// the last part is; what stands above it is the user's.
void SplitFolder(std::string dir, SplitTarget& out) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    while (dir.rfind("./", 0) == 0) dir.erase(0, 2);
    if (dir.empty() || dir == ".") return;
    if (dir[0] != '/') {
        out.folder = dir;
        return;
    }
    const size_t slash = dir.rfind('/');
    out.base = slash == 0 ? "/" : dir.substr(0, slash);
    out.folder = dir.substr(slash + 1);
}

SplitTarget SplitFilePath(const std::string& path) {
    SplitTarget out;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        out.name = path;
        return out;
    }
    out.name = path.substr(slash + 1);
    SplitFolder(slash == 0 ? "/" : path.substr(0, slash), out);
    return out;
}

int OpenInFolder(int dir, const std::string& name, WriteMode mode) {
    if (!IsPlainEntryName(name)) {
        errno = EINVAL;
        return -1;
    }
    // Non-blocking for the open only: a planted pipe must not hang the client.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    if (mode == WriteMode::kNew) flags |= O_EXCL;
    if (mode == WriteMode::kAppend) flags |= O_APPEND;
    Fd fd(::openat(dir, name.c_str(), flags, kFileMode));
    if (fd.Get() < 0) return -1;
    struct stat st{};
    if (::fstat(fd.Get(), &st) != 0) return -1;
    // A second name of a file elsewhere is written no more than a link is.
    if (!S_ISREG(st.st_mode) || st.st_nlink > 1) {
        errno = S_ISREG(st.st_mode) ? EMLINK : EINVAL;
        return -1;
    }
    if (mode == WriteMode::kTruncate && ::ftruncate(fd.Get(), 0) != 0) return -1;
    if (::fcntl(fd.Get(), F_SETFL, flags & O_APPEND) != 0) return -1;
    return fd.Release();
}

}  // namespace

bool IsPlainEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

int OpenFileForWriting(const std::string& base, std::string_view folder, std::string_view name, WriteMode mode) {
    if (!IsPlainEntryName(name)) {
        errno = EINVAL;
        return -1;
    }
    Fd dir(OpenFolder(base, folder));
    if (dir.Get() < 0) return -1;
    return OpenInFolder(dir.Get(), std::string(name), mode);
}

int OpenFileForWriting(const std::string& path, WriteMode mode) {
    const SplitTarget target = SplitFilePath(path);
    return OpenFileForWriting(target.base, target.folder, target.name, mode);
}

std::FILE* OpenStreamForWriting(const std::string& path, WriteMode mode) {
    const int fd = OpenFileForWriting(path, mode);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode == WriteMode::kAppend ? "ab" : "wb");
    if (!file) ::close(fd);
    return file;
}

bool CreatePrivateFolder(const std::string& base, std::string_view folder) {
    Fd dir(OpenFolder(base, folder));
    return dir.Get() >= 0;
}

bool CreatePrivateFolder(const std::string& path) {
    SplitTarget target;
    SplitFolder(path, target);
    return CreatePrivateFolder(target.base, target.folder);
}

bool MakePrivateFolder(const std::string& path) {
    SplitTarget target;
    SplitFolder(path, target);
    Fd dir(OpenFolder(target.base, target.folder));
    if (dir.Get() < 0) return false;
    struct stat st{};
    if (::fstat(dir.Get(), &st) != 0) return false;
    if ((st.st_mode & 077) == 0) return true;
    if (st.st_uid != ::geteuid()) return false;
    return ::fchmod(dir.Get(), st.st_mode & 0700) == 0;
}

// The temporary file is hidden and its name kept short, so that neither a
// long target name nor a listing of the folder trips over it.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, unsigned mode) {
    const SplitTarget target = SplitFilePath(path);
    if (!IsPlainEntryName(target.name)) return false;
    Fd dir(OpenFolder(target.base, target.folder));
    if (dir.Get() < 0) return false;
    static std::atomic<uint32_t> counter{0};
    std::string tmp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && fd.Get() < 0; ++attempt) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%x%x.tmp", unsigned(::getpid()) ^ unsigned(now.tv_nsec),
                      counter.fetch_add(1));
        tmp = "." + target.name.substr(0, 200) + suffix;
        fd.Reset(OpenInFolder(dir.Get(), tmp, WriteMode::kNew));
        if (fd.Get() < 0 && errno != EEXIST) return false;
    }
    if (fd.Get() < 0) return false;
    bool ok = ::fchmod(fd.Get(), static_cast<mode_t>(mode)) == 0 && WriteAll(fd.Get(), data, size) &&
              ::fsync(fd.Get()) == 0;
    ok = ::close(fd.Release()) == 0 && ok;
    // The rename replaces a link standing at the name; it never writes through one.
    if (ok) ok = ::renameat(dir.Get(), tmp.c_str(), dir.Get(), target.name.c_str()) == 0;
    if (!ok) ::unlinkat(dir.Get(), tmp.c_str(), 0);
    return ok;
}

}  // namespace platform
