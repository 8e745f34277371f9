/*
 * Turns names into paths under the data folder, looks them up through the file manager, and vets
 * outside names by their text alone.
 */
#include "files/data_path.h"

#include "files/file_mgr.h"

std::string MakeDataPath(std::string_view path) {
    std::string out = "data\\";
    out.append(path);
    // "C:\a" is "data\C:\a" by now, its colon at 6, so 5 characters go.
    if (size_t colon = out.find(':'); colon != std::string::npos)
        out.erase(0, colon == 0 ? 0 : colon - 1);
    // Searching again from the same index shrinks "a///b" to "a/b".
    for (size_t at = out.find("//"); at != std::string::npos; at = out.find("//", at))
        out.erase(at, 1);
    return out;
}

bool FileExists(std::string_view path, bool looseOnly) {
    return GetFileMgr().Exists(MakeDataPath(path), looseOnly, files::LooseScope::InsideBase);
}

bool IsSafeDataName(std::string_view name) {
    if (name.empty()) return false;
    if (name.front() == '\\' || name.front() == '/') return false;
    if (name.find(':') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        // Whole elements are compared: "a..b" passes, "a/../b" does not.
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}
