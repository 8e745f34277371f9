// Writes seed snapshots for the manager's snapshot reader: a full block with
// its drag-all record and end, the skipped block, and a block cut short.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& out, uint16_t tag, const Bytes& payload) {
    out.push_back(static_cast<uint8_t>(tag));
    out.push_back(static_cast<uint8_t>(tag >> 8));
    const auto length = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
    out.insert(out.end(), payload.begin(), payload.end());
}

bool Write(const std::string& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    Bytes full, skipped, cut;
    Put(full, 25000, {});
    Put(full, 25020, {1, 2, 3});
    Put(full, 25010, {1, 0, 0, 0});
    Put(full, 25001, {});
    Put(full, 26000, {});
    Put(skipped, 26000, {});
    Put(skipped, 26010, {5, 6, 7, 8, 9});
    Put(skipped, 26001, {});
    cut = full;
    cut.resize(14);
    return Write(dir + "/full", full) && Write(dir + "/skipped", skipped) && Write(dir + "/cut", cut) ? 0 : 1;
}
