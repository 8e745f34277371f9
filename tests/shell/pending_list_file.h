#pragma once
// Reads a list of routes not built yet: one id a line, decimal or "0x" hex,
// '#' starts a comment. The path is under the source tree (QV_SOURCE_DIR).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace testing_pending {

inline std::vector<int> ReadPendingList(const std::string& relativePath) {
    const char* root = std::getenv("QV_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relativePath);
    std::vector<int> ids;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        ids.push_back(int(std::stol(line.substr(start), nullptr, 0)));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace testing_pending
