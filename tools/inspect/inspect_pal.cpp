// Palettes: a 16 x 16 swatch of the colours the file holds.
#include <ostream>

#include "files/formats/pal_res.h"
#include "inspect/inspect.h"
#include "inspect/out_path.h"

namespace inspect {

// Pixels are stored row by row, so colour i lands at column i % 16, row i / 16: colour 35 is
// column 3 of row 2. The fixed 16 x 16 size matches the pixel buffer only while kColours is 256.
RgbaImage PaletteSwatch(const CPaletteRes& palette) {
    RgbaImage out;
    out.width = 16;
    out.height = 16;
    out.pixels.resize(size_t(CPaletteRes::kColours) * 4);
    for (size_t i = 0; i < size_t(CPaletteRes::kColours); ++i) {
        out.pixels[i * 4] = palette.m_rawPalette[i * 4];
        out.pixels[i * 4 + 1] = palette.m_rawPalette[i * 4 + 1];
        out.pixels[i * 4 + 2] = palette.m_rawPalette[i * 4 + 2];
        // The fourth byte of a palette entry is not carried over; a fixed 255 makes the swatch
        // opaque whatever the file holds there.
        out.pixels[i * 4 + 3] = 255;
    }
    return out;
}

int InspectPalette(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                   std::ostream& out, std::ostream& err) {
    CPaletteRes palette;
    // The reader refuses a short file without a message of its own.
    if (!palette.ReadFrom(data, size)) {
        err << "Error: " << input << ": a palette file holds " << CPaletteRes::kFileSize << " bytes, this one "
            << size << "\n";
        return 1;
    }
    const std::string path = OutputPath(outDir, OutputStem(input) + "_swatch.png");
    std::string error;
    // WritePng fills `error` on failure, and the success line below is reached only once the
    // picture is written.
    if (!WritePng(path, PaletteSwatch(palette), error)) {
        err << "Error: " << error << "\n";
        return 1;
    }
    out << input << ": " << CPaletteRes::kColours << " colours -> " << path << "\n";
    return 0;
}

} // namespace inspect
