// Writes files of places: the sample world's kind of file, one with a long
// label, one with broken lines (no cell, cells out of range, unknown maps),
// and one whose last line has no newline.
#include <cstdio>
#include <string>

namespace {

bool Write(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    const std::string places = "meadow\t12/12\tby the well\nhollow 5/6 the mouth\nmill,10/6,the wheel\n";
    const std::string longLabel = "meadow 1/1 " + std::string(2500, 'w') + "\n";
    const std::string broken = "meadow\nmeadow 150/501\nmeadow 150\nnowhere 1/1\nmeadow -1/2\nmeadow /\n, , ,\n";
    const std::string open = "hollow 0/0\nmill 500/500 last";
    const bool ok = Write(dir + "/places", places) && Write(dir + "/long_label", longLabel) &&
                    Write(dir + "/broken", broken) && Write(dir + "/no_last_newline", open);
    return ok ? 0 : 1;
}
