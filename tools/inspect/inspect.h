#pragma once
// What the readers make of a data file: sprite images and palettes as PNG
// files, actions as JSON. The format is chosen by the file's extension.
#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "inspect/png_file.h"

class CActRes;
class C3dAnimModelRes;
class C3dModelRes;
class CPaletteRes;
class CSprRes;
struct CSprImage;

namespace inspect {

struct Options {
    std::string input;
    std::string outDir;  // empty: the current folder (actions: print the JSON)
};

// Inspects one file: summaries and JSON go to `out`, the tool's own errors
// to `err` (a reader reports through the file error handler). Returns the
// exit code: 0 done, 1 the file cannot be read or the reader refuses it or
// an output cannot be written or the query file cannot be read or holds a
// line that is not a query, 2 an extension no reader takes or a query file
// for a file that is not an attribute grid.
// A non-empty `queryFile` names grid queries to answer (attribute grids only).
int Inspect(const Options& options, std::ostream& out, std::ostream& err, const std::string& queryFile = {});

// The input's base name without folders and extension, every character but
// letters, digits, '-', '_' and '.' turned into '_'. Output files are named
// from it alone.
std::string OutputStem(const std::string& inputPath);

// A palette image in the sprite's palette; index 0 and the palette's
// transparent entries have alpha 0.
RgbaImage PaletteImageRgba(const CSprRes& sprite, const CSprImage& image);
// 16 x 16 pixels, entry i at column i % 16 and row i / 16, opaque, in the
// colours the file holds.
RgbaImage PaletteSwatch(const CPaletteRes& palette);
// Actions, motions, layers, attach points, event names and intervals.
nlohmann::json ActionsJson(const CActRes& act);
// Models: the node tree from its roots with counts, keys and bounding
// boxes, and the model's fields (map models also their volume boxes).
nlohmann::json RsmJson(const C3dModelRes& model);
nlohmann::json RsxJson(const C3dAnimModelRes& model);

// The parts of Inspect, one per format, on the bytes of a file.
int InspectSprite(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                  std::ostream& out, std::ostream& err);
int InspectPalette(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                   std::ostream& out, std::ostream& err);
int InspectActions(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                   std::ostream& out, std::ostream& err);
int InspectRsm(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
               std::ostream& out, std::ostream& err);
int InspectRsx(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
               std::ostream& out, std::ostream& err);

} // namespace inspect
