/*
 * Builds in memory the body and head sprites of the sample characters and the flat pictures of
 * their windows, and returns them as archive paths paired with file bytes. Each figure is a pair
 * of files with one base name: Sprite makes the image, and Action places an image of the same size
 * and sets its attach point. Korean path parts go through Cp949 before they are joined with plain
 * ASCII ones, whose bytes are the same in both encodings.
 */
#include "sample_characters.h"

#include <cstdint>
#include <string>

#include "bitmaps/control_pictures.h"
#include "sample_interface_art.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "tables/table_writer.h"

namespace sampleworld {

namespace {

constexpr int kDirections = 8;
// Sprite and Action must be given the same sizes. Both heights are even, so the halves used for
// placing, 15 and 7, are exact.
constexpr int kBodyW = 16, kBodyH = 30, kHeadW = 14, kHeadH = 14;

// Text that can't be converted keeps its UTF-8 bytes, so a path is still produced.
std::string Cp949(const char* utf8) { return tables::ToCp949(utf8).value_or(utf8); }

// Copies by range, so zero bytes inside the binary data are kept.
std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A w x h image of colour 1 with a one-pixel outline of colour 2.
sprites::PaletteImage Outlined(int w, int h) {
    // Pixels are stored row by row, and all start as the fill, so the loop only has to overwrite
    // the border.
    sprites::PaletteImage image{uint16_t(w), uint16_t(h), std::vector<uint8_t>(size_t(w * h), 1)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) image.indices[size_t(y * w + x)] = 2;
    return image;
}

// Palette entries 1 and 2 must match the indices Outlined writes.
std::string Sprite(int w, int h, uint32_t fill, uint32_t outline) {
    sprites::SprFile spr;
    spr.paletteImages.push_back(Outlined(w, h));
    sprites::SetPaletteColour(spr, 1, fill);
    sprites::SetPaletteColour(spr, 2, outline);
    return AsString(sprites::WriteSpr(spr));
}

// Every action of a player character (13 of eight directions) showing one
// image centred at (0, centreY), with one attach point.
std::string Action(int w, int h, int centreY, int attachY) {
    sprites::ActData act;
    // Makes 8 * 13 = 104 identical actions, so the figure looks the same whatever it does or
    // faces.
    for (int direction = 0; direction < kDirections * 13; ++direction) {
        sprites::ActMotionData motion;
        sprites::ActLayerData layer;
        layer.y = centreY;
        layer.imageWidth = w;
        layer.imageHeight = h;
        motion.layers.push_back(layer);
        // A body's layer is centred at -15 with its attach point at -30, a head's at 0 with 7.
        // Lining the two points up moves the head by -37, so it covers -44 to -30, right on top of
        // the body.
        motion.attachPoints.push_back({0, attachY, 0});
        act.actions.push_back({motion});
    }
    return AsString(sprites::WriteAct(act));
}

}  // namespace

std::vector<SampleFile> SampleCharacterSprites() {
    struct Sex {
        const char* word;
        uint32_t tint;
    };
    // The tints are added to the job colours, which leave room in each byte: 0x8C6A3C + 0x200000
    // gives 0xAC6A3C. A brighter job colour could carry into the next byte.
    const Sex sexes[] = {{"여", 0x200000}, {"남", 0x000020}};
    struct Job {
        const char* word;
        uint32_t colour;
    };
    const Job jobs[] = {{"초보자", 0x8C6A3C}, {"검사", 0x3C5A9C}, {"마법사", 0x7A3C8C}};
    const std::string sprite = "data/sprite/";
    std::vector<SampleFile> files;
    for (const Sex& sex : sexes) {
        const std::string s = Cp949(sex.word);
        // The body stands on the origin; its attach point is its top edge.
        for (const Job& job : jobs) {
            const std::string base = sprite + Cp949("인간족/몸통/") + s + "/" + Cp949(job.word) + "_" + s;
            files.push_back({base + ".spr", Sprite(kBodyW, kBodyH, job.colour + sex.tint, 0x202020)});
            files.push_back({base + ".act", Action(kBodyW, kBodyH, -kBodyH / 2, -kBodyH)});
        }
        // A head's attach point is its bottom edge.
        for (int style = 1; style <= 29; ++style) {
            const std::string base = sprite + Cp949("인간족/머리통/") + s + "/" + std::to_string(style) + "_" + s;
            // Each style gets its own shade, from 0x462412 for style 1 to 0xEE944A for style 29.
            // From style 32 on the top byte would overflow.
            const uint32_t hair = 0x402010 + uint32_t(style) * 0x060402;
            files.push_back({base + ".spr", Sprite(kHeadW, kHeadH, hair, 0x101010)});
            files.push_back({base + ".act", Action(kHeadW, kHeadH, 0, kHeadH / 2)});
        }
    }
    return files;
}

std::vector<SampleFile> SampleCharWindowPictures() {
    const std::vector<bitmaps::ControlPicture> pictures = {
        {"login_interface\\win_select2.bmp", 576, 358, 0xE8DCC8},
        {"login_interface\\box_select.bmp", 150, 150, 0xF4ECDC},
        {"login_interface\\win_make2.bmp", 150, 269, 0xE8DCC8},
        {"login_interface\\name-edit.bmp", 70, 18, 0xFFFFFF},
        {"win_msgbox.bmp", 280, 120, 0xE0E4EC},
        {"Add_Ons.bmp", 12, 12, 0xE0A020},
        {"btn_make.bmp", 42, 20, 0x4682B4},    {"btn_make_a.bmp", 42, 20, 0x5A9BD5},
        {"btn_make_b.bmp", 42, 20, 0x2B5373},  {"btn_del.bmp", 42, 20, 0xB22222},
        {"btn_del_a.bmp", 42, 20, 0xD04040},   {"btn_del_b.bmp", 42, 20, 0x701010},
        {"btn_del_res.bmp", 42, 20, 0xA0522D}, {"btn_del_res_a.bmp", 42, 20, 0xC06A40},
        {"btn_del_res_b.bmp", 42, 20, 0x60301A}, {"btn_cancel_res.bmp", 42, 20, 0x8B7355},
        {"btn_cancel_res_a.bmp", 42, 20, 0xA88A68}, {"btn_cancel_res_b.bmp", 42, 20, 0x554533},
        {"btn_charge.bmp", 42, 20, 0x6B8E23},  {"btn_charge_a.bmp", 42, 20, 0x86B02C},
        {"btn_charge_b.bmp", 42, 20, 0x3F5414}, {"btn_big_used.bmp", 60, 20, 0x708090},
        {"btn_big_used_a.bmp", 60, 20, 0x8899AA}, {"btn_big_used_b.bmp", 60, 20, 0x404A55},
        // The rename window and the unified-server choice window (six or nine
        // columns); its check boxes are the shared controls' (bitmaps/).
        {"login_interface\\change_name.bmp", 184, 105, 0xE8DCC8},
        {"login_interface\\selCharForIntergration.bmp", 540, 400, 0xDCE4D0},
        {"login_interface\\selCharForIntergration2.bmp", 783, 400, 0xDCE4D0},
    };
    const std::string folder = "data/texture/" + Cp949("유저인터페이스") + "/";
    std::vector<SampleFile> files;
    for (const bitmaps::ControlPicture& picture : pictures) {
        std::string name = picture.name;
        // Only the copy used for the archive path gets forward slashes; the picture itself keeps
        // its backslash name.
        for (char& c : name)
            if (c == '\\') c = '/';
        files.push_back({folder + name, AsString(WriteInterfacePicture(picture))});
    }
    return files;
}

}  // namespace sampleworld
