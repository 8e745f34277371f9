// qv-inspect: files made by the writers go through the readers and come out
// as PNG and JSON; the command is run once per outcome end to end.
#include "files/file_error.h"
#include "files/temp_dir.h"
#include "inspect/inspect.h"
#include "inspect/png_file.h"
#include "sprites/act_writer.h"
#include "sprites/pal_writer.h"
#include "sprites/spr_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

using inspect::RgbaImage;
using Rgba = std::array<int, 4>;

// Makes sprites, action files and palettes with the writers, inspects them and compares the PNG
// and JSON results with values worked out by hand. The sample builders give all tests the same
// sprite and actions, and a test that needs a damaged file shortens or changes those. The fixture
// writes the input, runs the inspection into the folder "out" and reads pictures back from there.
// The last fixture builds on it but starts the real command through the shell and checks its exit
// code and its error stream.
std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Pixels are stored row by row, four bytes each. There is no range check, so the tests assert
// width and height before they call this.
Rgba PixelAt(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Entries are four bytes apart; the fourth byte is left as it was.
void SetEntry(std::array<uint8_t, 1024>& palette, int index, uint8_t r, uint8_t g, uint8_t b) {
    palette[size_t(index) * 4] = r;
    palette[size_t(index) * 4 + 1] = g;
    palette[size_t(index) * 4 + 2] = b;
}

// Three palette images (3 x 2, a keyed 1 x 1, an empty one) and a
// true-colour image.
std::vector<uint8_t> SampleSprite() {
    sprites::SprFile spr;
    SetEntry(spr.palette, 1, 255, 0, 0);
    SetEntry(spr.palette, 2, 100, 150, 200);
    SetEntry(spr.palette, 3, 255, 0, 255);
    // The numbers are palette indices, three to a row: 0 1 2 above 2 1 0.
    spr.paletteImages.push_back({3, 2, {0, 1, 2, 2, 1, 0}});
    spr.paletteImages.push_back({1, 1, {3}});
    spr.paletteImages.push_back({0, 0, {}});
    // The top byte is the alpha, followed by red, green and blue. One pixel has alpha 0x80 so that
    // a lost alpha would be seen.
    spr.trueColourImages.push_back({2, 2, {0xFF102030, 0xFFF0E0D0, 0x80A0B0C0, 0xFF00FF00}});
    return sprites::WriteSpr(spr);
}

sprites::ActData SampleActions() {
    sprites::ActData act;
    sprites::ActMotionData first;
    first.rect1[2] = 7;
    sprites::ActLayerData layer;
    layer.x = -5;
    layer.y = 12;
    layer.imageIndex = 3;
    layer.flags = 1;
    layer.red = 10;
    layer.alpha = 128;
    layer.scaleX = 1.5f;
    layer.scaleY = 0.5f;
    layer.angle = 90;
    // Kind 1 marks the layer's image as true-colour. The image size that follows is needed to turn
    // the stored centre into a corner.
    layer.imageKind = 1;
    layer.imageWidth = 4;
    layer.imageHeight = 2;
    first.layers = {layer};
    // An index into the event names below, so 1 means "step" and not "swing".
    first.eventId = 1;
    first.attachPoints = {{4, -6, 2}};
    // The first action has a filled motion and a default one, and the second action has no motion
    // at all.
    act.actions = {{first, sprites::ActMotionData{}}, {}};
    act.eventNames = {"swing", "step"};
    act.intervals = {6.0f, 2.5f};
    return act;
}

class InspectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.Path().empty()); }

    // Writes `bytes` as `name` and inspects it into the folder "out".
    int Run(const std::string& name, const std::string& bytes, bool toFolder = true) {
        EXPECT_TRUE(m_dir.Write(name, bytes));
        // Emptied for each run, because one test inspects several files and searches the text of
        // the current one.
        m_out.str({});
        m_err.str({});
        return inspect::Inspect({m_dir / name, toFolder ? m_dir / "out" : ""}, m_out, m_err);
    }
    // Looks in "out" only, so the run before it must have had a folder.
    RgbaImage ReadBack(const std::string& name) {
        RgbaImage image;
        EXPECT_TRUE(inspect::ReadPng(m_dir / ("out/" + name), image)) << name;
        return image;
    }

    TempDir m_dir;
    std::ostringstream m_out, m_err;
};

TEST_F(InspectTest, SpriteImagesBecomePngsThroughTheSpritePalette) {
    ASSERT_EQ(Run("hero.spr", AsText(SampleSprite())), 0) << m_err.str();

    const RgbaImage first = ReadBack("hero_pal_000.png");
    ASSERT_EQ(first.width, 3);
    ASSERT_EQ(first.height, 2);
    // Colours come from the sprite's 5-bit palette words, widened to 8 bits.
    const struct {
        int x, y;
        Rgba colour;
    } cases[] = {
        {0, 0, {0, 0, 0, 0}},         // index 0: transparent
        {1, 0, {255, 0, 0, 255}},     //
        {2, 0, {99, 148, 206, 255}},  // 100, 150, 200 as held
        {0, 1, {99, 148, 206, 255}},  // second row
        {2, 1, {0, 0, 0, 0}},
    };
    // Five bits are kept of each channel and the top ones are repeated below: 100 becomes 12, then
    // 12 * 8 + 3 = 99. In the same way 150 gives 18 and 148, and 200 gives 25 and 206. 0 and 255
    // come through unchanged.
    for (const auto& c : cases) EXPECT_EQ(PixelAt(first, c.x, c.y), c.colour) << c.x << "," << c.y;

    // The keyed magenta is transparent like index 0.
    const RgbaImage keyed = ReadBack("hero_pal_001.png");
    ASSERT_EQ(keyed.width, 1);
    // Index 3 is not index 0, yet its pixel is clear in all four channels, because the colour
    // behind it is 255, 0, 255.
    EXPECT_EQ(PixelAt(keyed, 0, 0), (Rgba{0, 0, 0, 0}));

    // The empty image is listed, not written.
    RgbaImage none;
    // An image without pixels gets no PNG, but the printed count of three still includes it.
    EXPECT_FALSE(inspect::ReadPng(m_dir / "out/hero_pal_002.png", none));
    EXPECT_NE(m_out.str().find("3 palette images, 1 true-colour images"), std::string::npos) << m_out.str();

    // The true-colour image in its place, each channel kept to four bits.
    const RgbaImage rgba = ReadBack("hero_rgba_000.png");
    ASSERT_EQ(rgba.width, 2);
    ASSERT_EQ(rgba.height, 2);
    // The upper four bits are kept and repeated: 0x10 becomes 0x11, 0xE0 becomes 0xEE, and the
    // alpha 0x80 becomes 0x88.
    EXPECT_EQ(PixelAt(rgba, 0, 0), (Rgba{0x11, 0x22, 0x33, 0xFF}));
    EXPECT_EQ(PixelAt(rgba, 1, 0), (Rgba{0xFF, 0xEE, 0xDD, 0xFF}));
    EXPECT_EQ(PixelAt(rgba, 0, 1), (Rgba{0xAA, 0xBB, 0xCC, 0x88}));
    EXPECT_EQ(PixelAt(rgba, 1, 1), (Rgba{0x00, 0xFF, 0x00, 0xFF}));
}

TEST_F(InspectTest, PaletteSwatchHoldsTheFileColoursInRows) {
    std::vector<sprites::PalColour> colours(256);
    colours[0] = {1, 2, 3, 0};
    // Entry 17 is the second colour of the second row, as a row has 16. Its fourth byte is 9, but
    // the swatch is opaque all the same, so that byte is not taken as alpha.
    colours[17] = {200, 100, 50, 9};
    colours[255] = {255, 0, 255, 0};  // the key colour is shown, not hidden
    ASSERT_EQ(Run("town.pal", AsText(sprites::WritePal(colours))), 0) << m_err.str();

    const RgbaImage swatch = ReadBack("town_swatch.png");
    ASSERT_EQ(swatch.width, 16);
    ASSERT_EQ(swatch.height, 16);
    EXPECT_EQ(PixelAt(swatch, 0, 0), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(PixelAt(swatch, 1, 1), (Rgba{200, 100, 50, 255}));
    EXPECT_EQ(PixelAt(swatch, 15, 15), (Rgba{255, 0, 255, 255}));
    // An entry that was never set is shown as opaque black.
    EXPECT_EQ(PixelAt(swatch, 2, 0), (Rgba{0, 0, 0, 255}));
}

TEST_F(InspectTest, ActionJsonHoldsWhatTheReaderRead) {
    ASSERT_EQ(Run("hero.act", AsText(sprites::WriteAct(SampleActions()))), 0) << m_err.str();

    // Checked first because the next line dereferences the optional.
    ASSERT_TRUE(platform::ReadTextFile(m_dir / "out/hero.json").has_value());
    const auto json = nlohmann::json::parse(*platform::ReadTextFile(m_dir / "out/hero.json"));
    ASSERT_EQ(json["actions"].size(), 2u);
    ASSERT_EQ(json["actions"][0]["motions"].size(), 2u);
    // An action without motions keeps its place in the list, so the indices of later ones would
    // not shift.
    EXPECT_EQ(json["actions"][1]["motions"].size(), 0u);

    const auto& motion = json["actions"][0]["motions"][0];
    EXPECT_EQ(motion["rect1"], nlohmann::json({0, 0, 7, 0}));
    EXPECT_EQ(motion["eventId"], 1);
    // The name is looked up by the event id and added beside the number.
    EXPECT_EQ(motion["event"], "step");
    EXPECT_EQ(motion["attachPoints"], nlohmann::json::parse(R"([{"x":4,"y":-6,"attribute":2}])"));
    ASSERT_EQ(motion["layers"].size(), 1u);
    const auto& layer = motion["layers"][0];
    // The corner the reader makes from the stored centre, the image size the
    // file holds and the scale: (-5 - 2 * 1.5) / 1.5 and (12 - 1 * 0.5) / 0.5.
    EXPECT_EQ(layer["x"], -5);
    // The sums are -8 / 1.5 = -5.33 and 11.5 / 0.5 = 23. The first shows that the fraction is
    // dropped towards zero.
    EXPECT_EQ(layer["y"], 23);
    EXPECT_EQ(layer["imageIndex"], 3);
    EXPECT_EQ(layer["imageKind"], 1);
    // Comes from flags = 1 in the sample.
    EXPECT_EQ(layer["mirrored"], true);
    EXPECT_EQ(layer["red"], 10);
    // Green was not set in the sample, so this is the default, next to the red of 10 that was set.
    EXPECT_EQ(layer["green"], 255);
    EXPECT_EQ(layer["alpha"], 128);
    EXPECT_EQ(layer["scaleX"], 1.5);
    EXPECT_EQ(layer["scaleY"], 0.5);
    EXPECT_EQ(layer["angle"], 90);

    // The second motion has the default event id, which names no event, so the key is left out
    // instead of being empty.
    EXPECT_FALSE(json["actions"][0]["motions"][1].contains("event"));
    EXPECT_EQ(json["eventNames"], nlohmann::json({"swing", "step"}));
    EXPECT_EQ(json["intervals"], nlohmann::json({6.0, 2.5}));
}

TEST_F(InspectTest, ActionJsonIsPrintedWithoutAFolderAndSurvivesNonUtf8Names) {
    sprites::ActData act = SampleActions();
    // The byte 0xFF cannot occur in UTF-8, and writing it into JSON unchanged would make the text
    // invalid.
    act.eventNames[0] = "bad\xff";
    ASSERT_EQ(Run("odd.act", AsText(sprites::WriteAct(act)), false), 0) << m_err.str();
    // The whole output is parsed, so without a folder nothing but the JSON may be printed to this
    // stream.
    const auto json = nlohmann::json::parse(m_out.str());
    // The bad byte is replaced by U+FFFD, which is EF BF BD in UTF-8; the letters before it stay.
    EXPECT_EQ(json["eventNames"][0], "bad\xef\xbf\xbd");
}

// Global because the error handler is a plain function and has no place for a pointer to the test.
std::vector<std::string> g_errors;
void Capture(const std::string& text) { g_errors.push_back(text); }

TEST_F(InspectTest, RefusedFilesFailWithTheReadersText) {
    std::vector<uint8_t> act = sprites::WriteAct(SampleActions());
    // Ten bytes are missing at the end, so the file begins correctly and fails only while it is
    // being read.
    act.resize(act.size() - 10);
    std::vector<uint8_t> spr = SampleSprite();
    spr.resize(20);  // the palette is missing
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut.act", AsText(act), "Illegal file format"},
        {"cut.spr", AsText(spr), "Illegal File Format"},
        {"cut.pal", std::string(1000, '\x01'), "holds 1024 bytes, this one 1000"},
    };
    for (const auto& c : cases) {
        // Messages of the case before would otherwise count for this one.
        g_errors.clear();
        const FileErrorHandler previous = SetFileErrorHandler(&Capture);
        const int code = Run(c.name, c.bytes);
        // The old handler is put back before the checks, so it is restored whatever their result.
        SetFileErrorHandler(previous);
        EXPECT_EQ(code, 1) << c.name;
        // A refusal may be reported through the handler or on the error stream, so both texts are
        // joined before the search.
        std::string all = m_err.str();
        for (const std::string& e : g_errors) all += e + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << c.name << ": " << all;
    }
}

TEST(InspectNames, OutputNamesComeFromTheBaseNameOnly) {
    const struct {
        const char* input;
        const char* stem;
    } cases[] = {
        {"data/sprite/hero.spr", "hero"},
        {"../../elsewhere/../x.act", "x"},
        {"a b;c$(rm).pal", "a_b_c__rm_"},
        {"caf\xc3\xa9.spr", "caf__"},
        {"two.dots.act", "two.dots"},
    };
    // The folders are dropped, so ".." in the path cannot lead the output elsewhere, and only the
    // last ending is cut off. Other characters become one underscore per byte: the accented letter
    // is two bytes and gives two underscores.
    for (const auto& c : cases) EXPECT_EQ(inspect::OutputStem(c.input), c.stem) << c.input;
}

// The command: exit codes, and the reader's message on the error stream.
class InspectCommandTest : public InspectTest {
protected:
    int Command(const std::string& arguments) {
        const char* tool = std::getenv("QV_INSPECT");
        EXPECT_TRUE(tool);
        // A missing variable has already failed the test; returning here keeps the null pointer
        // out of the string below.
        if (!tool) return -1;
        // The paths are in single quotes so that the shell leaves spaces in them alone. Both
        // output streams go to files in the temporary folder, where Stderr finds the messages.
        const std::string command = std::string("'") + tool + "' " + arguments + " >'" + (m_dir / "stdout") +
                                    "' 2>'" + (m_dir / "stderr") + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked. A
        // command ended by a signal gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Stderr() { return platform::ReadTextFile(m_dir / "stderr").value_or(""); }
};

TEST_F(InspectCommandTest, RunsEndToEnd) {
    // The inputs go into "in", apart from the results in "out".
    ASSERT_TRUE(m_dir.Write("in/hero.spr", AsText(SampleSprite())));
    EXPECT_EQ(Command("'" + (m_dir / "in/hero.spr") + "' --out '" + (m_dir / "out") + "'"), 0) << Stderr();
    EXPECT_EQ(ReadBack("hero_pal_000.png").width, 3);

    std::vector<uint8_t> act = sprites::WriteAct(SampleActions());
    act.resize(act.size() - 10);
    ASSERT_TRUE(m_dir.Write("in/cut.act", AsText(act)));
    // No output folder is given here; the damaged file must still end with code 1 and the reader's
    // own message.
    EXPECT_EQ(Command("'" + (m_dir / "in/cut.act") + "'"), 1);
    EXPECT_NE(Stderr().find("Illegal file format"), std::string::npos) << Stderr();

    ASSERT_TRUE(m_dir.Write("in/notes.txt", "hello"));
    // For an unknown kind of file, and for a call without arguments below, only failure is
    // required, not a particular code.
    EXPECT_NE(Command("'" + (m_dir / "in/notes.txt") + "'"), 0);
    EXPECT_NE(Stderr().find("no reader"), std::string::npos) << Stderr();
    EXPECT_NE(Command(""), 0);
}

} // namespace
