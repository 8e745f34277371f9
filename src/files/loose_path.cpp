#include "files/loose_path.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <iconv.h>

#include "platform/core/fs.h"

namespace files {

namespace {

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x80; });
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Finds the element `want` inside `folder`: the exact name when it exists,
// else the first entry (in byte order) equal ignoring ASCII case.
std::optional<std::string> FindElement(const std::string& folder, const std::string& want) {
    const std::string dir = folder.empty() ? "." : folder;
    if (platform::PathExists(platform::JoinPath(dir, want))) return want;
    std::vector<std::string> names = platform::ListDirectory(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        if (EqualsIgnoreAsciiCase(n, want)) return n;
    return std::nullopt;
}

} // namespace

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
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
