#pragma once
// Where an output file goes: DIR/NAME, or NAME in the current folder.
#include <filesystem>
#include <string>

namespace inspect {

inline std::string OutputPath(const std::string& outDir, const std::string& fileName) {
    return outDir.empty() ? fileName : (std::filesystem::path(outDir) / fileName).string();
}

} // namespace inspect
