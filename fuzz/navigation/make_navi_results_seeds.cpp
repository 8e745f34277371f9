// Writes the saved-point lists the route finder makes: two points, one on a
// map not in the tables, one cut short and one whose count says 0x7FFFFFFF.
#include <cstdio>
#include <string>
#include <vector>

#include "navi_graph_fixture.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    CNavi navi;
    fuzznavi::AddThreeMaps(navi);
    navi.AddUserPoint({"meadow", "12/12", "by", "the", "well"});
    navi.AddUserPoint({"hollow", "5/6"});
    const std::vector<uint8_t> two = navi.SaveResults();
    std::vector<uint8_t> unknown = two;
    unknown[8] = 'X';
    const std::vector<uint8_t> cut(two.begin(), two.end() - 3);
    std::vector<uint8_t> huge = two;
    huge[0] = huge[1] = huge[2] = 0xFF;
    huge[3] = 0x7F;
    bool ok = Write(dir + "/two", two) && Write(dir + "/unknown", unknown) && Write(dir + "/cut", cut) &&
              Write(dir + "/huge", huge);
    return ok ? 0 : 1;
}
