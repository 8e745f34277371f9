// qv-sample-world FOLDER
// Writes the files of the small sample world that are missing below FOLDER
// (the client information, the data archive "data.lmf" and the loose
// "System" scripts). A file that is already there is never replaced: it may
// hold the user's edits. Only a damaged archive, which the client cannot
// read, is kept aside as NAME.damaged and written anew. When this build
// writes a different sample than the one before, each kept file that differs
// from it is named once.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "sample_world.h"

namespace fs = std::filesystem;

namespace {

// The fingerprint of the sample last written into the folder.
constexpr const char* kStampName = ".sample-world-stamp";

std::string ReadStamp(const fs::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const auto files = sampleworld::BuildSampleWorld();
    if (!files) return 1;

    char stamp[17];
    std::snprintf(stamp, sizeof stamp, "%016" PRIx64, sampleworld::Fingerprint(*files));
    const bool writersChanged = ReadStamp(root / kStampName) != stamp;

    const sampleworld::WriteResult result = sampleworld::WriteMissingFiles(root.string(), *files);
    for (const std::string& name : result.written) std::printf("wrote %s\n", (root / name).c_str());
    for (const std::string& name : result.replaced)
        std::printf("wrote %s anew: it was damaged (the client cannot read it); the damaged one is %s.damaged\n",
                    (root / name).c_str(), (root / name).c_str());
    if (writersChanged)
        for (const std::string& name : result.differing)
            std::printf("kept %s: it differs from the sample this build writes; remove it and run again "
                        "for the new one\n",
                        (root / name).c_str());
    for (const std::string& name : result.failed) std::fprintf(stderr, "cannot write %s\n", (root / name).c_str());
    if (!result.failed.empty()) return 1;

    std::ofstream out(root / kStampName, std::ios::trunc);
    out << stamp << '\n';
    return 0;
}
