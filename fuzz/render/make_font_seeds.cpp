// Writes the seed inputs of the font fuzzers with the project's own writer:
// embedded fonts stored plainly, XOR-masked and flagged compressed, and
// texts with charset escapes.
// Usage: make_font_seeds <folder>; seeds go into <folder>/eot and <folder>/text.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fonts/eot_writer.h"
#include "platform/core/fs.h"

namespace {

bool Save(const std::string& path, const std::string& bytes) {
    if (!platform::WriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "make_font_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string root = argv[1];
    if (!platform::CreateDirectory(root) || !platform::CreateDirectory(root + "/eot") ||
        !platform::CreateDirectory(root + "/text"))
        return 1;
    std::vector<uint8_t> data(96);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    const fonttools::EotStorage kinds[3] = {fonttools::EotStorage::kPlain, fonttools::EotStorage::kXorMasked,
                                            fonttools::EotStorage::kCompressedFlag};
    bool ok = true;
    for (int i = 0; i < 3; ++i)
        ok = Save(root + "/eot/" + std::to_string(i) + ".eot", AsString(fonttools::WrapEot(data, u"Seed Face", kinds[i]))) && ok;
    // First byte: font kind selector; the rest: the text.
    const std::string texts[] = {std::string("\x01") + "ab|81cd|86ef", std::string("\x00", 1) + "\xC7\xD1|00Latin",
                                 std::string("\x15") + "|81abc|8", std::string("\x02") + "abc|81"};
    for (size_t i = 0; i < std::size(texts); ++i) ok = Save(root + "/text/" + std::to_string(i), texts[i]) && ok;
    return ok ? 0 : 1;
}
