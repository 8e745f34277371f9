/*
 * Takes one data file from the options to the reader for its extension. Inspect picks a handler,
 * loads the file, makes the output folder and then passes the bytes on; the handler's result
 * becomes the exit code. The handlers share one signature, so a new format needs a function of
 * that form and a place in the selection.
 */
#include "inspect/inspect.h"
#include "inspect/inspect_map.h"
#include "inspect/inspect_pictures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>
#include <vector>

namespace inspect {

namespace {

// The unsigned parameter matters: std::tolower is undefined for the negative values that bytes
// above 0x7F have where char is signed.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Reaching the end of the file is no failure; only a broken stream is. An empty file succeeds with
// no bytes.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

// Only the last extension goes: "maps/my town.v2.gat" gives "my_town.v2". An empty path gives
// "file", so output names are not left without a base.
std::string OutputStem(const std::string& inputPath) {
    std::string stem = std::filesystem::path(inputPath).stem().string();
    for (char& c : stem) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '_' && c != '.') c = '_';
    }
    return stem.empty() ? "file" : stem;
}

int Inspect(const Options& options, std::ostream& out, std::ostream& err, const std::string& queryFile) {
    using Handler = int (*)(const std::string&, const uint8_t*, size_t, const std::string&, std::ostream&,
                            std::ostream&);
    const std::string ext = LowerCase(std::filesystem::path(options.input).extension().string());
    // A null from PictureHandler is no refusal yet, since the map extensions are tried further
    // down.
    Handler handler = ext == ".spr" ? InspectSprite : ext == ".pal" ? InspectPalette
                    : ext == ".act" ? InspectActions : PictureHandler(ext);
    if (ext == ".rsm") handler = InspectRsm;
    if (ext == ".rsx") handler = InspectRsx;
    // Map files.
    if (!handler)
        handler = ext == ".rsw" ? InspectWorld : ext == ".gnd" ? InspectGround : ext == ".gat" ? InspectGrid : nullptr;
    if (!handler) {
        err << "Error: " << options.input
            << ": no reader for this kind of file (known: .spr, .pal, .act, .bmp, .tga, .jpg, .ebm, .str, .imf, .rsm, .rsx, .rsw, .gnd, .gat)\n";
        return 2;
    }
    // Both refusals with code 2 come before any file is read or folder made.
    if (!queryFile.empty() && ext != ".gat") {
        err << "Error: " << options.input << ": queries are answered for attribute grids (.gat) only\n";
        return 2;
    }
    std::vector<uint8_t> bytes, queries;
    if (!ReadWhole(options.input, bytes)) {
        err << "Error: cannot read " << options.input << "\n";
        return 1;
    }
    if (!queryFile.empty() && !ReadWhole(queryFile, queries)) {
        err << "Error: cannot read " << queryFile << "\n";
        return 1;
    }
    // Made only after the inputs were read, so an unreadable file leaves no new folder behind. A
    // folder that exists already is no error.
    if (!options.outDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.outDir, ec);
        if (ec) {
            err << "Error: cannot create " << options.outDir << ": " << ec.message() << "\n";
            return 1;
        }
    }
    // Only .gat gets this far with a query file, so the handler chosen above can be bypassed.
    if (!queryFile.empty())
        return InspectGridQueries(options.input, bytes.data(), bytes.size(),
                                  std::string(queries.begin(), queries.end()), options.outDir, out, err);
    return handler(options.input, bytes.data(), bytes.size(), options.outDir, out, err);
}

} // namespace inspect
