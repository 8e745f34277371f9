// Emblem records of a replay: whatever the record holds, a file is written
// only under a plain emblem name, directly inside the emblem folder, and
// holds exactly the record's data.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/emblem_file.h"
#include "platform/core/fs.h"

namespace {

// A fresh base folder for one input, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/qv_fuzz_emblem_XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        path = pattern;
    }
    ~TempFolder() { platform::RemoveTree(path); }
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record(data, data + size);
    const auto read = game::ReadEmblemRecord(record.data(), record.size());
    const TempFolder base;
    const bool written = game::WriteEmblemFile(record, base.path);
    if (written != read.has_value()) std::abort();

    const std::string folder = base.path + "/" + game::kEmblemFolder;
    const std::vector<std::string> entries = platform::ListDirectory(folder);
    if (!read) {
        if (!platform::ListDirectory(base.path).empty()) std::abort();
        return 0;
    }
    if (entries.size() != 1 || entries[0] != read->name || platform::ListDirectory(base.path).size() != 1) std::abort();
    const auto bytes = platform::ReadFile(folder + "/" + read->name);
    if (!bytes || *bytes != read->data) std::abort();
    return 0;
}
