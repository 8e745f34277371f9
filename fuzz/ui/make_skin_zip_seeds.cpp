// Writes the seed archives of the skin unpacker's fuzzer with the project's
// zip writer: stored and deflated entries, folders, and names it refuses.
// Usage: make_skin_zip_seeds <folder>
#include <cstdio>
#include <string>

#include "zip/zip_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_skin_zip_seeds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    using zipwriter::Entry;
    const bool ok =
        zipwriter::WriteZip(folder + "/plain.zip", {{"btn_ok.bmp", "BM stored", false}, {"sub/deep.bmp", "BM deep"}}) &&
        zipwriter::WriteZip(folder + "/folders.zip", {{"sub/", ""}, {"sub\\inner.bmp", std::string(300, 'q')}}) &&
        zipwriter::WriteZip(folder + "/parent.zip", {{"../escape.bmp", "x"}}) &&
        zipwriter::WriteZip(folder + "/link.zip", {{"link.bmp", "/etc", true, true}});
    return ok ? 0 : 1;
}
