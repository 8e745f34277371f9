// qv-inspect on pictures, emblems, effect clips and image layers made by the
// project's writers.
#include "bitmaps/bitmap_writer.h"
#include "bitmaps/emblem_writer.h"
#include "clips/imf_writer.h"
#include "clips/str_writer.h"
#include "files/file_error.h"
#include "files/temp_dir.h"
#include "inspect/inspect.h"
#include "inspect/png_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<int, 4>;

// Sends pictures, emblems, effect clips and image layers through the inspection and checks the PNG
// or JSON that comes out. Run writes the bytes to the temporary folder, inspects the file and
// keeps both text streams in the fixture, where a test can read them until the next run. Pixel
// then reads one point back from a picture in the output folder, so it needs a run that wrote
// there.
std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class InspectPicturesTest : public ::testing::Test {
protected:
    int Run(const std::string& name, const std::string& bytes, bool toFolder = true) {
        EXPECT_TRUE(m_dir.Write(name, bytes));
        // Both streams are emptied first, since a test runs several files and must see the text of
        // the last one only.
        m_out.str({});
        m_err.str({});
        return inspect::Inspect({m_dir / name, toFolder ? m_dir / "out" : ""}, m_out, m_err);
    }
    Rgba Pixel(const std::string& png, int x, int y) {
        inspect::RgbaImage image;
        EXPECT_TRUE(inspect::ReadPng(m_dir / ("out/" + png), image)) << png;
        // No channel can be -1, so a point outside the picture fails the comparison instead of
        // reading past the pixels.
        if (x >= image.width || y >= image.height) return {-1, -1, -1, -1};
        const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    TempDir m_dir;
    std::ostringstream m_out, m_err;
};

TEST_F(InspectPicturesTest, PicturesAndEmblemsBecomePngs) {
    // The colours are written as 0xRRGGBB, row by row from the top, so the third one is the pixel
    // at 0,1.
    const bitmaps::Picture picture{2, 2, {0x102030, 0xFF00FF, 0xA0B0C0, 0x000001}};
    ASSERT_EQ(Run("logo.bmp", AsText(bitmaps::WriteBmp24(picture))), 0) << m_err.str();
    EXPECT_EQ(Pixel("logo.png", 0, 0), (Rgba{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(Pixel("logo.png", 1, 0), (Rgba{255, 0, 255, 255}));  // BMP magenta is only a colour
    EXPECT_EQ(Pixel("logo.png", 0, 1), (Rgba{0xA0, 0xB0, 0xC0, 255}));

    // A 1 x 1 TGA of depth 32 keeps its alpha.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 8, 3, 2, 1, 0x40};
    // The ending is in capitals to show that case does not matter. The pixel bytes 3, 2, 1 are
    // stored blue first and come out as red 1, green 2, blue 3.
    ASSERT_EQ(Run("glow.TGA", AsText(tga)), 0) << m_err.str();
    EXPECT_EQ(Pixel("glow.png", 0, 0), (Rgba{1, 2, 3, 0x40}));

    std::vector<uint32_t> pixels(24 * 24, 0x336699);
    ASSERT_EQ(Run("guild.ebm", AsText(bitmaps::WriteEbm(bitmaps::WriteBmp24({24, 24, pixels})))), 0) << m_err.str();
    EXPECT_EQ(Pixel("guild.png", 23, 23), (Rgba{0x33, 0x66, 0x99, 255}));
    // An emblem that cannot be unpacked is not an error: it gives a white picture and exit code 0.
    ASSERT_EQ(Run("blank.ebm", "not compressed"), 0) << m_err.str();
    EXPECT_EQ(Pixel("blank.png", 5, 5), (Rgba{255, 255, 255, 255}));

    EXPECT_EQ(Run("cut.bmp", "BM"), 1);
    EXPECT_NE(m_err.str().find("cannot be decoded"), std::string::npos) << m_err.str();
    // One byte more than 8192. The unreadable text above was accepted, so here it is the size that
    // is refused.
    EXPECT_EQ(Run("huge.ebm", std::string(8193, 'x')), 1);
}

TEST_F(InspectPicturesTest, ClipsAndImageLayersBecomeJson) {
    // The first layer has two textures and one key frame, and the second has neither, so empty
    // lists are checked as well.
    clips::StrFile clip{148, 24, 60, {{{"spark", "ring.tga"}, {std::array<uint8_t, 124>{}}}, {{}, {}}}};
    ASSERT_EQ(Run("burst.str", AsText(clips::WriteStr(clip))), 0) << m_err.str();
    const auto json = nlohmann::json::parse(*platform::ReadTextFile(m_dir / "out/burst.json"));
    EXPECT_EQ(json["valueA"], 24);
    EXPECT_EQ(json["layers"][0]["textures"], nlohmann::json({"spark", "ring.tga"}));
    EXPECT_EQ(json["layers"][0]["keyFrameCount"], 1);
    EXPECT_EQ(json["layers"][1]["textures"].size(), 0u);

    clips::ImfFile imf;
    // The first layer holds one action with one entry. The second has an empty action before one
    // with two entries, which must keep its place as index 0.
    imf.layers = {{{{1, -2, 3}}}, {{}, {{0, 4, 5}, {2, 6, 7}}}};
    // No output folder this time, so the JSON is taken from the output stream.
    ASSERT_EQ(Run("hero.imf", AsText(clips::WriteImf(imf)), false), 0) << m_err.str();
    const auto layers = nlohmann::json::parse(m_out.str());
    EXPECT_EQ(layers["layers"][0]["actions"][0][0], nlohmann::json::parse(R"({"priority":1,"x":-2,"y":3})"));
    EXPECT_EQ(layers["layers"][1]["actions"][0].size(), 0u);
    EXPECT_EQ(layers["layers"][1]["actions"][1][1]["y"], 7);

    imf.version = 1.0f;
    EXPECT_EQ(Run("old.imf", AsText(clips::WriteImf(imf))), 1);
    // The clip reader reports through the shared handler. It is silenced for this run and then put
    // back, so that later tests get their own handler again.
    const FileErrorHandler previous = SetFileErrorHandler([](const std::string&) {});
    // One below the version written above, which is enough for the reader to refuse it.
    clip.version = 147;
    EXPECT_EQ(Run("old.str", AsText(clips::WriteStr(clip))), 1);
    SetFileErrorHandler(previous);
}

} // namespace
