/*
 * Runs made-up screens through the BMP and JPEG writers and checks the resulting files, and calls
 * the row builder directly for 16-bit pixels and logo stamping. Screen32 supplies pixels whose
 * values follow from their position, and the fixture gives each test a temporary folder that is
 * removed afterwards. The JPEG test decodes its file with the external convert command, which must
 * be installed. The failure tests look at both the returned result and the disk, since a refused
 * or broken write must also leave the right files behind.
 */
#include "render/screenshot.h"

#include "render/file_size_limit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A 32-bit screen whose pixel (x, y) is 0x00RRGGBB with red = x, green = y,
// blue = x + y (each mod 256).
struct Screen32 {
    Screen32(int w, int h) : pixels(static_cast<size_t>(w) * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] =
                    static_cast<uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x + y) & 0xFF));
        // The view borrows the vector's buffer: tests may change pixels in place, but resizing the
        // vector or copying the struct would leave the view on the old buffer.
        view.pixels = reinterpret_cast<const uint8_t*>(pixels.data());
        view.width = w;
        view.height = h;
        // The pitch counts bytes, not pixels; these rows have no padding.
        view.pitch = w * 4;
        view.bits = 32;
    }
    std::vector<uint32_t> pixels;
    ScreenPixels view;
};

// A file that cannot be opened reads as empty, so the callers' size checks catch it.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian. The top byte is widened to unsigned first, because shifting a promoted int by 24
// could reach the sign bit. The caller ensures four bytes are there.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

class ScreenShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("qv_shot_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ScreenShotTest, BmpSizesHeaderAndRowOrder) {
    struct Case {
        int w, h;
        // Three bytes a pixel, rounded up to a multiple of 4: 1366 * 3 = 4098 becomes 4100, 3 * 3
        // = 9 becomes 12, and 2400 needs no padding.
        uint32_t rowSize;
    } cases[] = {{800, 600, 2400}, {1366, 768, 4100}, {3, 2, 12}};
    for (const Case& c : cases) {
        Screen32 screen(c.w, c.h);
        const fs::path path = dir / "shot.bmp";
        ASSERT_TRUE(WriteBmpScreenShot(screen.view, nullptr, path.string()));
        const std::vector<uint8_t> b = ReadAll(path);
        // The 54 bytes are the 14-byte file header and the 40-byte info header. Asserted, since
        // the checks below index into the data.
        ASSERT_EQ(b.size(), 54 + size_t(c.rowSize) * c.h) << c.w;
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(U32At(b, 2), b.size());
        EXPECT_EQ(U32At(b, 10), 54u);
        EXPECT_EQ(U32At(b, 14), 40u);
        EXPECT_EQ(U32At(b, 18), uint32_t(c.w));
        // A positive height marks the rows as stored bottom-up.
        EXPECT_EQ(U32At(b, 22), uint32_t(c.h));
        EXPECT_EQ(b[26] | b[27] << 8, 1);
        EXPECT_EQ(b[28] | b[29] << 8, 24);
        for (size_t i = 30; i < 54; ++i) EXPECT_EQ(b[i], 0) << i;
        // The first row is the bottom screen row: pixel (1, h - 1).
        EXPECT_EQ(b[54 + 3], (1 + c.h - 1) & 0xFF);  // blue
        // At height 600 green is 599 & 0xFF = 87, and blue, which adds x = 1, is 88.
        EXPECT_EQ(b[54 + 4], (c.h - 1) & 0xFF);      // green
        EXPECT_EQ(b[54 + 5], 1);                     // red
        // Padding must be written as zeros; at width 3 these are bytes 9 to 11.
        for (uint32_t pad = uint32_t(c.w) * 3; pad < c.rowSize; ++pad) EXPECT_EQ(b[54 + pad], 0);
    }
}

TEST(ScreenShotRow, SixteenBit565WhiteAndTopDownRows) {
    const uint16_t pixels[2] = {0xFFFF, 0xF800};
    ScreenPixels s;
    s.pixels = reinterpret_cast<const uint8_t*>(pixels);
    s.width = 2;
    s.height = 1;
    s.pitch = 4;
    s.bits = 16;
    // Masks for red, green and blue, then the shifts down to bit 0, then the shifts up to eight
    // bits.
    s.layout = {0xF800, 0x07E0, 0x001F, 11, 5, 0, 3, 2, 3};
    uint8_t row[8];
    BuildScreenShotRow(s, nullptr, 0, row);
    // Full red is 31 << 3 = 248 and full green 63 << 2 = 252, the low bits staying zero. The last
    // two bytes pad 6 up to 8; the buffer starts uninitialised, so the builder must have set them.
    EXPECT_EQ((std::vector<uint8_t>(row, row + 8)), (std::vector<uint8_t>{248, 252, 248, 0, 0, 248, 0, 0}));
}

TEST(ScreenShotRow, LogoStampsTheLowerRightCornerExceptItsKey) {
    Screen32 screen(4, 3);
    TexBitmap logo;
    logo.width = 2;
    logo.height = 2;
    // The key is 0xFF00FF with the alpha ignored, so it appears here once with alpha 0xFF and once
    // with 0.
    logo.pixels = {0xFFFF00FF, 0xFF112233, 0x00FF00FF, 0xFF445566};
    uint8_t row[12];
    BuildScreenShotRow(screen.view, &logo, 0, row);  // above the logo
    EXPECT_EQ(row[9], 3);                             // blue of (3, 0)
    // The logo's top left lies at (4 - 2, 3 - 2) = (2, 1), so screen row 1 shows logo row 0.
    BuildScreenShotRow(screen.view, &logo, 1, row);
    EXPECT_EQ(row[6], 2 + 1);  // (2, 1): the key leaves the screen
    EXPECT_EQ(row[9], 0x33);   // (3, 1): replaced, blue first
    EXPECT_EQ(row[10], 0x22);
    EXPECT_EQ(row[11], 0x11);
    BuildScreenShotRow(screen.view, &logo, 2, row);
    EXPECT_EQ(row[6], 2 + 2);  // the key whatever its alpha
    EXPECT_EQ(row[9], 0x66);

    // A logo larger than the screen is clipped: screen (0, 0) shows logo (1, 1).
    TexBitmap big;
    big.width = 5;
    big.height = 4;
    big.pixels.assign(20, 0xFF000000);
    // The overhang is 5 - 4 = 1 column and 4 - 3 = 1 row, cut from the logo's left and top.
    big.pixels[1 * 5 + 1] = 0xFFABCDEF;
    BuildScreenShotRow(screen.view, &big, 0, row);
    EXPECT_EQ(row[0], 0xEF);
    EXPECT_EQ(row[2], 0xAB);
}

TEST_F(ScreenShotTest, JpegDecodesToTheScreen) {
    Screen32 screen(64, 48);
    for (uint32_t& p : screen.pixels) p = 0x00C08040;
    // Sixteen rows end on a JPEG block boundary, so no block mixes the two colours.
    for (int i = 0; i < 64 * 16; ++i) screen.pixels[i] = 0x00204080;  // the top 16 rows differ
    const fs::path path = dir / "shot.jpg";
    ASSERT_TRUE(WriteJpegScreenShot(screen.view, nullptr, path.string()));
    const fs::path raw = dir / "shot.rgb";
    const std::string cmd = "convert '" + path.string() + "' -depth 8 'rgb:" + raw.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::vector<uint8_t> rgb = ReadAll(raw);
    ASSERT_EQ(rgb.size(), 64u * 48 * 3);
    // JPEG is lossy; 12 is still far below the 128 that swapping red and blue would cause.
    auto near = [](int a, int b) { return std::abs(a - b) <= 12; };
    const size_t middle = (24 * 64 + 32) * 3;
    EXPECT_TRUE(near(rgb[middle], 0xC0) && near(rgb[middle + 1], 0x80) && near(rgb[middle + 2], 0x40));
    const size_t top = (4 * 64 + 32) * 3;  // top-down: row 4 is near the top
    EXPECT_TRUE(near(rgb[top], 0x20) && near(rgb[top + 1], 0x40) && near(rgb[top + 2], 0x80));
}

// A write that stops half-way (the file size limit) leaves no file behind.
TEST_F(ScreenShotTest, FailedWritesRemoveThePartialFile) {
    // As a BMP this takes 54 + 2400 * 600 = 1440054 bytes, far over the limit set below.
    Screen32 screen(800, 600);
    uint32_t seed = 12345;
    for (uint32_t& p : screen.pixels) p = (seed = seed * 1103515245 + 12345) >> 8;  // noise: a large JPEG
    // Both start true, so only a writer that reports failure passes.
    bool bmp = true, jpg = true;
    {
        // The scope confines the limit to the two writes; the checks run after it ends.
        ScopedFileSizeLimit limit(50000);
        // Without the limit in force both writes would succeed and the test would mean nothing.
        ASSERT_TRUE(limit.Applied());
        bmp = WriteBmpScreenShot(screen.view, nullptr, (dir / "cut.bmp").string());
        jpg = WriteJpegScreenShot(screen.view, nullptr, (dir / "cut.jpg").string());
    }
    EXPECT_FALSE(bmp);
    EXPECT_FALSE(fs::exists(dir / "cut.bmp"));
    EXPECT_FALSE(jpg);
    EXPECT_FALSE(fs::exists(dir / "cut.jpg"));
    // A folder where the file should be cannot be opened.
    fs::create_directories(dir / "taken.bmp");
    EXPECT_FALSE(WriteBmpScreenShot(screen.view, nullptr, (dir / "taken.bmp").string()));
}

// Neither writer goes through a link planted at the name or standing for the
// folder; a new name already taken is left as it is.
TEST_F(ScreenShotTest, WritersNeverGoThroughALink) {
    Screen32 screen(4, 4);
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // writer runs.
    std::ofstream(outside / "victim") << "keep";
    fs::create_directories(dir / "shots");
    // The target does not exist: following this link would create it outside the folder.
    fs::create_symlink(outside / "made", dir / "shots" / "dangling");
    fs::create_symlink(outside / "victim", dir / "shots" / "victim");
    fs::create_directory_symlink(outside, dir / "linked");
    std::ofstream(dir / "shots" / "taken") << "kept";
    struct Case {
        fs::path path;
        platform::WriteMode mode;
    } cases[] = {
        {dir / "shots" / "dangling", platform::WriteMode::kTruncate},
        {dir / "shots" / "dangling", platform::WriteMode::kNew},
        {dir / "shots" / "victim", platform::WriteMode::kTruncate},
        {dir / "linked" / "victim", platform::WriteMode::kTruncate},
        {dir / "linked" / "made", platform::WriteMode::kNew},
        {dir / "shots" / "taken", platform::WriteMode::kNew},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(WriteBmpScreenShot(screen.view, nullptr, c.path.string(), c.mode)) << c.path;
        EXPECT_FALSE(WriteJpegScreenShot(screen.view, nullptr, c.path.string(), c.mode)) << c.path;
    }
    // Still the four bytes of "keep"; a 4 x 4 BMP written through would make it 102.
    EXPECT_EQ(ReadAll(outside / "victim").size(), 4u);
    EXPECT_FALSE(fs::exists(outside / "made"));
    EXPECT_EQ(ReadAll(dir / "shots" / "taken").size(), 4u);
}

} // namespace
