#include "files/loose_path.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <iconv.h>

#include "platform/core/fs.h"
#include "platform/core/safe_write.h"

namespace files {

namespace {

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x80; });
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = Lower(c);
    return folded;
}

// The folders' listings, kept while their entries stay as they were: a
// lookup of a name that is not there (the game asks for many a loose file
// its archives hold) looks at the folder's stamp rather than reading the
// folder again. A folder whose entries changed (the client writing a file
// there, say) gives another stamp and is read again. A listing taken
// within a moment of the folder's last change is not kept: a change in the
// same tick of the file system's clock would keep the stamp.
class FolderListings {
public:
    std::optional<std::string> Find(const std::string& dir, const std::string& want) {
        const std::optional<platform::FolderStamp> stamp = platform::GetFolderStamp(dir);
        if (!stamp) return std::nullopt;
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_listings.find(dir);
        if (it == m_listings.end() || !(it->second.stamp == *stamp) || !it->second.settled) {
            if (it == m_listings.end() && m_listings.size() >= kMostFolders) m_listings.clear();
            Listing& listing = m_listings[dir];
            listing = Read(dir, *stamp);
            it = m_listings.find(dir);
        }
        const auto found = it->second.byFolded.find(Folded(want));
        if (found == it->second.byFolded.end()) return std::nullopt;
        return found->second;
    }

private:
    static constexpr size_t kMostFolders = 256;
    static constexpr std::chrono::seconds kSettled{2};

    struct Listing {
        platform::FolderStamp stamp;
        bool settled = false;  // the last change was long enough before the reading
        std::unordered_map<std::string, std::string> byFolded;  // folded name -> the first such entry
    };

    static Listing Read(const std::string& dir, const platform::FolderStamp& stamp) {
        Listing listing;
        listing.stamp = stamp;
        const auto changed = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(stamp.changedSeconds) + std::chrono::nanoseconds(stamp.changedNanoseconds)));
        listing.settled = std::chrono::system_clock::now() - changed >= kSettled;
        std::vector<std::string> names = platform::ListDirectory(dir);
        std::sort(names.begin(), names.end());
        for (std::string& n : names) listing.byFolded.emplace(Folded(n), std::move(n));
        ++s_reads;
        return listing;
    }

    std::mutex m_lock;  // the model loader's thread looks files up too
    std::unordered_map<std::string, Listing> m_listings;

public:
    static inline std::atomic<size_t> s_reads{0};
};

FolderListings& Listings() {
    static FolderListings listings;
    return listings;
}

// Finds the element `want` inside `folder`: the exact name when it exists,
// else the first entry (in byte order) equal ignoring ASCII case.
std::optional<std::string> FindElement(const std::string& folder, const std::string& want) {
    const std::string dir = folder.empty() ? "." : folder;
    if (platform::PathExists(platform::JoinPath(dir, want))) return want;
    return Listings().Find(dir, want);
}

} // namespace

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

size_t LooseFolderReads() { return FolderListings::s_reads.load(); }

bool AdoptFolderSpelling(const std::string& name) {
    if (!platform::IsPlainEntryName(name)) return false;
    const bool there = platform::DirectoryExists(name) && !platform::IsSymbolicLink(name);
    std::vector<std::string> others;
    for (const std::string& entry : platform::ListDirectory("."))
        if (entry != name && EqualsIgnoreAsciiCase(entry, name) && platform::DirectoryExists(entry) &&
            !platform::IsSymbolicLink(entry))
            others.push_back(entry);
    std::sort(others.begin(), others.end());
    if (!there && !platform::NameTaken(name) && !others.empty()) {
        platform::RenamePath(others.front(), name);
        others.erase(others.begin());
    }
    if (platform::DirectoryExists(name) && !platform::IsSymbolicLink(name)) {
        for (const std::string& other : others) {
            for (const std::string& file : platform::ListDirectory(other)) {
                const std::string to = platform::JoinPath(name, file);
                if (!platform::NameTaken(to)) platform::RenamePath(platform::JoinPath(other, file), to);
            }
            platform::RemoveDirectory(other);  // only when every file went
        }
        return true;
    }
    return platform::CreatePrivateFolder(name);
}

std::string Cp949ToUtf8(std::string_view name) {
    if (IsAscii(name)) return std::string(name);
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == (iconv_t)-1) return std::string(name);
    std::string in(name);
    std::string out(in.size() * 3 + 8, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == (size_t)-1 || inLeft != 0) return std::string(name);
    out.resize(out.size() - outLeft);
    return out;
}

std::optional<std::string> ResolveLoosePath(const std::string& base, std::string_view name,
                                            LooseScope scope) {
    if (name.empty()) return std::nullopt;
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string utf8 = Cp949ToUtf8(name);

    // Split into elements; a leading separator makes the path absolute.
    std::vector<std::string> parts;
    const bool absolute = utf8.front() == '/' || utf8.front() == '\\';
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find_first_of("\\/", start);
        if (end == std::string::npos) end = utf8.size();
        parts.push_back(utf8.substr(start, end - start));
        start = end + 1;
    }
    // No drive letters on this system.
    if (utf8.find(':') != std::string::npos) return std::nullopt;
    if (absolute && scope == LooseScope::InsideBase) return std::nullopt;

    std::vector<std::string> clean;
    size_t climbed = 0; // ".." elements kept in front (program paths only)
    for (std::string& p : parts) {
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            if (clean.size() > climbed) {
                clean.pop_back();
            } else if (scope == LooseScope::ProgramPath && !absolute) {
                clean.push_back("..");
                ++climbed;
            } else if (absolute) {
                // "/.." is "/".
            } else {
                return std::nullopt;
            }
            continue;
        }
        clean.push_back(std::move(p));
    }
    if (clean.size() == climbed) return std::nullopt; // names no file

    std::string path;
    if (absolute) path = "/";
    else path = base;
    bool searching = true;
    for (size_t i = 0; i < clean.size(); ++i) {
        std::string element = clean[i];
        if (searching && i >= climbed) {
            if (auto found = FindElement(path, element)) element = *found;
            else searching = false; // nothing further down can exist
        }
        path = path.empty() ? element : platform::JoinPath(path, element);
    }
    return path;
}

} // namespace files
