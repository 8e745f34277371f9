// Pictures and emblems as PNG files; effect clips and image layers as JSON.
#include "inspect/inspect_pictures.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "files/formats/bitmap_res.h"
#include "files/formats/emblem_res.h"
#include "files/formats/ezeffect_res.h"
#include "files/formats/imf_res.h"
#include "inspect/inspect.h"
#include "inspect/json_out.h"
#include "inspect/out_path.h"

namespace inspect {

// Unpacks 32-bit words, with alpha in the top byte and then red, green and blue, into the byte
// order of RgbaImage. The pixel order is kept, so m_pixels must hold width times height words for
// the size to fit.
RgbaImage BitmapRgba(const CBitmapRes& bitmap) {
    RgbaImage image;
    image.width = bitmap.m_width;
    image.height = bitmap.m_height;
    for (uint32_t p : bitmap.m_pixels) {
        // The condition groups as (m_hasAlpha || top byte is 0) ? top byte : 255. Without alpha,
        // 0x80FF0000 becomes opaque, while 0x00FF0000 keeps its 0 and stays transparent.
        const uint8_t alpha = bitmap.m_hasAlpha || p >> 24 == 0 ? uint8_t(p >> 24) : 255;
        // 0xFF102030 is appended as 16, 32, 48, 255.
        image.pixels.insert(image.pixels.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), alpha});
    }
    return image;
}

// The stored counts, not the container sizes, bound both loops, so m_layers and names must reach
// at least that far. A count of zero or below yields an empty array.
nlohmann::json ClipJson(const CEZeffectRes& clip) {
    nlohmann::json layers = nlohmann::json::array();
    for (int32_t l = 0; l < clip.m_layerCount; ++l) {
        const CEZeffectRes::Layer& layer = clip.m_layers[size_t(l)];
        nlohmann::json textures = nlohmann::json::array();
        for (int32_t n = 0; n < layer.textureCount; ++n) textures.push_back(std::string(layer.names[size_t(n)]));
        // A negative key frame count is shown as 0.
        layers.push_back({{"textures", std::move(textures)}, {"keyFrameCount", std::max(layer.keyFrameCount, 0)}});
    }
    return {{"valueA", clip.m_valueA}, {"valueB", clip.m_valueB}, {"layers", std::move(layers)}};
}

// Nests layers, their actions and the motions of those as arrays. Nothing carries a number of its
// own: the position in the array is the index.
nlohmann::json ImageLayersJson(const CImfRes& imf) {
    nlohmann::json layers = nlohmann::json::array();
    for (const std::vector<CImfRes::Action>& actions : imf.m_layers) {
        nlohmann::json list = nlohmann::json::array();
        for (const CImfRes::Action& action : actions) {
            nlohmann::json motions = nlohmann::json::array();
            // The three lists of an action run in parallel. The length of priorities drives the
            // loop, so xOffsets and yOffsets must be at least as long.
            for (size_t m = 0; m < action.priorities.size(); ++m)
                motions.push_back({{"priority", action.priorities[m]},
                                   {"x", action.xOffsets[m]},
                                   {"y", action.yOffsets[m]}});
            // An action without motions still adds an empty array; skipping it would shift the
            // index of the actions after it.
            list.push_back(std::move(motions));
        }
        layers.push_back({{"actions", std::move(list)}});
    }
    return {{"layers", std::move(layers)}};
}

namespace {

// Shared last step of InspectPicture and InspectEmblem, so both name the PNG and report it alike.
// The size and path are printed after the write has succeeded; a failure prints the error and
// returns 1.
int WritePicture(const std::string& input, const CBitmapRes& bitmap, const std::string& outDir, std::ostream& out,
                 std::ostream& err) {
    const std::string path = OutputPath(outDir, OutputStem(input) + ".png");
    std::string error;
    if (!WritePng(path, BitmapRgba(bitmap), error)) {
        err << "Error: " << error << "\n";
        return 1;
    }
    out << input << ": " << bitmap.m_width << " x " << bitmap.m_height << " -> " << path << "\n";
    return 0;
}

int InspectPicture(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                   std::ostream& out, std::ostream& err) {
    CBitmapRes bitmap;
    if (!bitmap.LoadFromBuffer(input.c_str(), data, size, false)) {
        err << "Error: " << input << ": the picture cannot be decoded\n";
        return 1;
    }
    return WritePicture(input, bitmap, outDir, out, err);
}

int InspectEmblem(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                  std::ostream& out, std::ostream& err) {
    CEmblemRes emblem;
    if (!emblem.ReadFrom(data, size)) {
        err << "Error: " << input << ": an emblem file holds at most " << CEmblemRes::kMaxBytes << " bytes\n";
        return 1;
    }
    // The emblem reader leaves its decoded picture in m_bitmap, so from here an emblem takes the
    // same way as any other picture.
    return WritePicture(input, emblem.m_bitmap, outDir, out, err);
}

int InspectClip(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                std::ostream& out, std::ostream& err) {
    CEZeffectRes clip;
    if (!clip.ReadFrom(data, size, input.c_str())) return 1;  // the reader said why
    return WriteJson(input, ClipJson(clip), std::to_string(clip.m_layerCount) + " layers", outDir, out, err);
}

int InspectImageLayers(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                       std::ostream& out, std::ostream& err) {
    CImfRes imf;
    if (!imf.ReadFrom(data, size)) {
        err << "Error: " << input << ": not an image-layer file of version 1.01 or later, or damaged\n";
        return 1;
    }
    return WriteJson(input, ImageLayersJson(imf), std::to_string(imf.m_layers.size()) + " layers", outDir, out,
                     err);
}

} // namespace

// The handlers above are local to this file and leave it through this pointer, which is why they
// share the FileHandler signature even where a parameter goes unused. The comparison is exact:
// ".BMP" gives null.
FileHandler PictureHandler(const std::string& extension) {
    if (extension == ".bmp" || extension == ".tga" || extension == ".jpg") return InspectPicture;
    if (extension == ".ebm") return InspectEmblem;
    if (extension == ".str") return InspectClip;
    if (extension == ".imf") return InspectImageLayers;
    return nullptr;
}

} // namespace inspect
