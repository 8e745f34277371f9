// Palette files: the colours as read and as converted for drawing, short
// and long files, and a missing file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/file_mgr.h"
#include "files/formats/pal_res.h"
#include "files/res_mgr.h"
#include "sprites/pal_writer.h"
#include "temp_dir.h"

namespace {

// Checks what CPaletteRes holds after a load: the file's bytes in m_rawPalette and one 16-bit
// drawing word per colour in m_palette. The tests write palettes into a temporary data folder,
// load them by path or through the resource manager, and compare both tables with what was
// written. Error texts arrive through a shared handler, so Collect gathers them in this global,
// which SetUp empties before each test.
std::vector<std::string> g_shown;
void Collect(const std::string& text) { g_shown.push_back(text); }

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        g_shown.clear();
        // The handler outlives the test, so the old one is kept for TearDown to put back;
        // otherwise later tests would still report into g_shown.
        m_previous = SetFileErrorHandler(Collect);
    }
    void TearDown() override {
        SetFileErrorHandler(m_previous);
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        // ASSERT_TRUE returns from this helper alone: a failed write marks the test as failed, but
        // the calling test goes on to its load.
        ASSERT_TRUE(m_dir.Write("data/palette/" + name, std::string(bytes.begin(), bytes.end())));
    }

    TempDir m_dir;
    FileErrorHandler m_previous = nullptr;
};

// A palette whose entry i is (i, 255 - i, i / 2), with the magenta cases at
// the start.
std::vector<sprites::PalColour> Colours() {
    std::vector<sprites::PalColour> colours(256);
    // The fourth byte varies as well, so that it would show if it leaked into a drawing word:
    // entry 100 carries 0x3E there.
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), uint8_t(i ^ 0x5A)};
    colours[0] = {255, 0, 255, 0};
    colours[1] = {254, 3, 254, 0};
    colours[2] = {253, 0, 255, 0};
    colours[3] = {255, 4, 255, 0};
    colours[4] = {0, 0, 0, 0};
    colours[5] = {255, 255, 255, 0};
    return colours;
}

TEST_F(PaletteTest, LoadsTheColoursAndTheirDrawingWords) {
    const std::vector<uint8_t> file = sprites::WritePal(Colours());
    ASSERT_EQ(file.size(), 1024u);
    WriteFile("skin.pal", file);
    CPaletteRes pal;
    ASSERT_TRUE(pal.Load("palette\\skin.pal"));
    EXPECT_EQ(std::vector<uint8_t>(pal.m_rawPalette, pal.m_rawPalette + 1024), file);

    // Bit 15 marks an opaque colour, followed by five bits each of red, green and blue. Entry 100
    // is (100, 155, 50), which shifts down to 12, 19 and 6 and gives 0xB266. Entry 2 narrows to
    // full magenta, 31, 0, 31, yet stays opaque, so the transparency test has to look at the 8-bit
    // values.
    const struct {
        int entry;
        uint32_t word;
    } cases[] = {
        {0, 0x0421},                                    // magenta: transparent
        {1, 0x0421},                                    // near magenta
        {2, 0x8000 | 31 << 10 | 0 << 5 | 31},           // red too low: opaque
        {3, 0x8000 | 31 << 10 | 0 << 5 | 31},           // green too high: opaque
        {4, 0x8000},                                    // black keeps its alpha bit
        {5, 0xFFFF},
        {100, 0x8000 | (100 >> 3) << 10 | (155 >> 3) << 5 | (50 >> 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(pal.m_palette[c.entry], c.word) << "entry " << c.entry;
    EXPECT_TRUE(g_shown.empty());
}

TEST_F(PaletteTest, BytesPastTheTableAreIgnored) {
    std::vector<uint8_t> file = sprites::WritePal(Colours());
    const std::vector<uint8_t> table = file;
    file.insert(file.end(), 300, 0xEE);
    WriteFile("long.pal", file);
    CPaletteRes pal;
    ASSERT_TRUE(pal.Load("palette\\long.pal"));
    EXPECT_EQ(std::vector<uint8_t>(pal.m_rawPalette, pal.m_rawPalette + 1024), table);
}

// A short file used to load as a black palette; it now fails and leaves
// both tables as they were.
TEST_F(PaletteTest, ShortFileFailsAndKeepsTheTables) {
    WriteFile("good.pal", sprites::WritePal(Colours()));
    CPaletteRes fresh, loaded;
    ASSERT_TRUE(loaded.Load("palette\\good.pal"));
    uint32_t before[256];
    std::copy(loaded.m_palette, loaded.m_palette + 256, before);

    // An empty file, one whole colour, and one byte less than the full table.
    for (size_t size : {size_t(0), size_t(4), size_t(1023)}) {
        // The first colour differs from the one in good.pal, so a partial copy would leave 10
        // instead of 255 in the first raw byte.
        std::vector<uint8_t> file = sprites::WritePal({{10, 20, 30, 0}});
        file.resize(size);
        WriteFile("short.pal", file);
        EXPECT_FALSE(fresh.Load("palette\\short.pal")) << size;
        EXPECT_FALSE(loaded.Load("palette\\short.pal")) << size;
    }
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(fresh.m_palette[i], 0u);
        EXPECT_EQ(loaded.m_palette[i], before[i]);
    }
    EXPECT_EQ(loaded.m_rawPalette[0], 255);
}

TEST_F(PaletteTest, MissingFileNamesThePath) {
    CPaletteRes pal;
    EXPECT_FALSE(pal.Load("palette\\none.pal"));
    EXPECT_EQ(g_shown, std::vector<std::string>{"CPaletteRes :: Cannot find File : palette\\none.pal"});
}

TEST_F(PaletteTest, LoadsThroughTheResourceManagerFromItsFolder) {
    WriteFile("skin.pal", sprites::WritePal(Colours()));
    // The manager is given this object's address, so it is declared first and outlives the
    // manager.
    CPaletteRes prototype;
    CResMgr mgr;
    ASSERT_EQ(mgr.RegisterType("pal", "palette\\", &prototype), 0);
    auto* pal = dynamic_cast<CPaletteRes*>(mgr.Get("skin.pal"));
    ASSERT_NE(pal, nullptr);
    EXPECT_NE(pal, &prototype);
    EXPECT_EQ(pal->m_palette[0], 0x0421u);
    EXPECT_EQ(prototype.m_palette[0], 0u);
}

} // namespace
