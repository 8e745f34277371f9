/*
 * Takes a folder of text files down to single words in bounded steps. ListDataFiles gives bare
 * names, ReadDataFileBytes loads one file by its path, SplitDataLines cuts the bytes into pieces
 * and SplitDataWords cuts a piece into words. The functions share no state.
 */
#include "navigation/navi_data_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace navi {

std::vector<std::string> SplitDataLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size() && lines.size() < kMostDataLines) {
        // A piece runs through its newline or for kDataLineBytes bytes.
        size_t end = at;
        while (end < bytes.size() && end - at < kDataLineBytes) {
            // The newline stays in its piece, and SplitDataWords later drops it as a separator. A
            // line of 1500 bytes plus newline gives pieces of 1023 and 478 bytes.
            if (bytes[end++] == '\n') break;
        }
        lines.emplace_back(bytes.substr(at, end - at));
        at = end;
    }
    return lines;
}

std::vector<std::string> SplitDataWords(std::string_view line) {
    std::vector<std::string> words;
    const auto parts = [](char c) { return c == '\t' || c == ' ' || c == ',' || c == '\n' || c == '\r'; };
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && parts(line[at])) ++at;
        size_t end = at;
        while (end < line.size() && !parts(line[end])) ++end;
        if (end > at) words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

bool IsDataFileName(const std::string& name) {
    // The length test also keeps size() - 4 below from wrapping round.
    if (name.size() <= 4 || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string::npos) return false;
    return name.compare(name.size() - 4, 4, ".txt") == 0;
}

std::vector<std::string> ListDataFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string name = it->path().filename().string();
        if (IsDataFileName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadDataFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(kMostDataFileBytes);
    // A file shorter than the buffer puts the stream in a failed state, so gcount tells how many
    // bytes are valid.
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return true;
}

}  // namespace navi
