// Skins in a temporary program folder: scanning, selection, zip unpacking
// (and what it refuses) and the colour chip.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "ui/skin/skin_archive.h"
#include "ui/skin/skin_mgr.h"
#include "zip/zip_writer.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the loaded bitmaps. The unload count shows when a skin change drops the cache, and
// the chip picture is 4 x 4: inside it a pixel is 0xFF102030, outside it red with a zero top byte.
struct FakeResources final : ISkinResources {
    int unloads = 0;
    void UnloadBitmaps() override { ++unloads; }
    uint32_t ColorChipPixel(int x, int y) override { return x < 4 && y < 4 ? 0xFF102030u : 0x00FF0000u; }
};

// A file that can't be opened reads as an empty string, so a missing file fails the caller's
// comparison instead of throwing.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test its own program folder holding one folder skin, one zip skin and a stray text
// file that must not count as a skin.
class SkinMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv-skins-XXXXXX").string();
        // mkdtemp writes the final name over the X's in the buffer itself, so pattern is the real
        // path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "skin" / "Blue");
        std::ofstream(dir / "skin" / "readme.txt") << "not a skin";
        // The upper-case extension and the backslash in an entry name are deliberate: the scan
        // must still find "Red", and the entry must land in a real subfolder. One entry is stored
        // and the other deflated, so both ways of reading are used.
        ASSERT_TRUE(zipwriter::WriteZip((dir / "skin" / "Red.ZIP").string(),
                                        {{"btn_ok.bmp", "stored", false}, {"sub\\deep.bmp", "deflated bytes", true}}));
        shell::Install<ISkinResources>(&resources);
    }
    void TearDown() override {
        // Clear deletes what was unpacked, so it runs while the folder still exists. The resources
        // are then uninstalled because they die with the fixture.
        skins.Clear();
        shell::Install<ISkinResources>(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
    FakeResources resources;
    CSkinMgr skins;
};

} // namespace

TEST_F(SkinMgrTest, FolderAndZipSkinsAndTheConfiguredOneUnpackedOnce) {
    // The name is set before the scan because the scan looks it up: Red is found at index 1 and
    // becomes the selection.
    skins.SetConfiguredName("Red");
    skins.ScanSkinFolder((dir / "skin").string());
    ASSERT_EQ(skins.GetSkins().size(), 2u);
    EXPECT_EQ(skins.GetSkinName(0), "Blue");
    EXPECT_EQ(skins.GetSkins()[0].folder, "..\\..\\skin\\Blue\\");
    EXPECT_FALSE(skins.GetSkins()[0].packed);
    EXPECT_EQ(skins.GetSkinName(1), "Red");
    EXPECT_EQ(skins.GetSkins()[1].folder, "..\\..\\_tmpskin_\\Red\\");
    EXPECT_TRUE(skins.GetSkins()[1].packed);
    EXPECT_EQ(skins.GetSelectedIndex(), 1);
    EXPECT_EQ(skins.GetCurrentSkinName(), "Red");
    EXPECT_EQ(skins.GetSkinName(-1), kBasicSkinName);

    skins.UnpackSkinArchive();
    const fs::path unpacked = dir / "_tmpskin_" / "Red";
    EXPECT_TRUE(skins.GetSkins()[1].unpacked);
    EXPECT_EQ(ReadFile(unpacked / "btn_ok.bmp"), "stored");
    EXPECT_EQ(ReadFile(unpacked / "sub" / "deep.bmp"), "deflated bytes");
    // Deleting one unpacked file makes a second unpacking visible: had the next call done the work
    // again, the file would be back.
    fs::remove(unpacked / "btn_ok.bmp");
    skins.UnpackSkinArchive();  // once only
    EXPECT_FALSE(fs::exists(unpacked / "btn_ok.bmp"));

    skins.Clear();  // as at exit: the unpacked skins go
    EXPECT_FALSE(fs::exists(dir / "_tmpskin_"));
    EXPECT_TRUE(fs::exists(dir / "skin" / "Red.ZIP"));
}

TEST_F(SkinMgrTest, UnknownConfiguredNameAndMissingFolder) {
    skins.SetConfiguredName("Green");
    skins.ScanSkinFolder((dir / "skin").string());
    // Without a match the index is -1, which stands for the basic skin. The later scan of a
    // missing folder must empty the list, not keep the two skins found before.
    EXPECT_EQ(skins.GetSelectedIndex(), -1);
    EXPECT_EQ(skins.GetCurrentSkinPath(), kBasicSkinName);
    skins.ScanSkinFolder((dir / "nothing").string());
    EXPECT_TRUE(skins.GetSkins().empty());
}

TEST_F(SkinMgrTest, SelectingAnotherSkinDropsCachedBitmaps) {
    skins.ScanSkinFolder((dir / "skin").string());
    // Only a change of index drops the bitmaps: 0 counts one unload, 0 again none, and -1, the way
    // back to the basic skin, a second.
    skins.SelectSkin(0);
    EXPECT_EQ(resources.unloads, 1);
    skins.SelectSkin(0);
    EXPECT_EQ(resources.unloads, 1);
    skins.SelectSkin(-1);
    EXPECT_EQ(resources.unloads, 2);
    EXPECT_EQ(skins.GetCurrentSkinName(), kBasicSkinName);
}

TEST_F(SkinMgrTest, ColourChip) {
    uint8_t r = 0, g = 0, b = 0;
    // The pixel is read as 0xAARRGGBB, so 0xFF102030 gives red 0x10, green 0x20 and blue 0x30.
    skins.GetColorChip(2, 2, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0x10, 0x20, 0x30}));
    skins.GetColorChip(40, 2, r, g, b);  // outside the picture
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 0, 0}));
    CSkinMgr bare;  // no chip picture to read
    shell::ScopedInstall<ISkinResources> none(nullptr);
    bare.GetColorChip(2, 2, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(SkinMgrTest, UnsafeArchivesWriteNothingOutsideAndAreRemoved) {
    const fs::path outside = dir / "outside";
    struct Case {
        const char* label;
        std::vector<zipwriter::Entry> entries;
    };
    // Each entry tries another way out of the folder, or past the size limit. "sub/../../outside"
    // enters sub, leaves it and climbs once more, ending in _tmpskin_/outside. The first case and
    // its good "ok.bmp" show that entries preceding a refused one don't survive either.
    const Case cases[] = {
        {"parent", {{"ok.bmp", "a"}, {"../outside", "x"}}},
        {"deep parent", {{"sub/../../outside", "x"}}},
        {"backslash parent", {{"..\\outside", "x"}}},
        {"absolute", {{outside.string(), "x"}}},
        {"drive", {{"C:outside", "x"}}},
        {"link", {{"ok.bmp", outside.string(), true, true}}},
        {"too big", {{"big.bmp", std::string(2048, 'z')}}},
    };
    for (const Case& c : cases) {
        const fs::path zip = dir / "bad.zip";
        ASSERT_TRUE(zipwriter::WriteZip(zip.string(), c.entries)) << c.label;
        const fs::path folder = dir / "_tmpskin_" / "bad";
        // The limit of 1024 bytes is what refuses the 2048-byte entry; the other cases stay below
        // it and must fail for their names or the link.
        EXPECT_FALSE(UnpackSkinZip(zip, folder, 1024)) << c.label;
        EXPECT_FALSE(fs::exists(folder)) << c.label;
        EXPECT_FALSE(fs::exists(outside)) << c.label;
        EXPECT_FALSE(fs::exists(dir / "_tmpskin_" / "outside")) << c.label;
    }
    // A failed unpack is not marked, and is tried again.
    zipwriter::WriteZip((dir / "skin" / "Red.ZIP").string(), {{"../outside", "x"}});
    skins.SetConfiguredName("Red");
    skins.ScanSkinFolder((dir / "skin").string());
    skins.UnpackSkinArchive();
    EXPECT_FALSE(skins.GetSkins()[1].unpacked);
    EXPECT_FALSE(fs::exists(dir / "_tmpskin_" / "Red"));
    // The archive is replaced without a new scan, so the retry has to read the file again, not
    // remember the earlier refusal.
    zipwriter::WriteZip((dir / "skin" / "Red.ZIP").string(), {{"fine.bmp", "y"}});
    skins.UnpackSkinArchive();
    EXPECT_TRUE(skins.GetSkins()[1].unpacked);
    EXPECT_EQ(ReadFile(dir / "_tmpskin_" / "Red" / "fine.bmp"), "y");
}

// A link planted for the unpack folder, or for the skin's own folder in it,
// takes nothing: the archive stays packed and nothing is written elsewhere.
TEST_F(SkinMgrTest, UnpackingNeverGoesThroughALink) {
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    skins.SetConfiguredName("Red");
    skins.ScanSkinFolder((dir / "skin").string());
    // First the whole unpack folder is a link to an existing directory, where a write through it
    // would succeed and show up in outside.
    fs::create_directory_symlink(outside, dir / "_tmpskin_");
    skins.UnpackSkinArchive();
    EXPECT_FALSE(skins.GetSkins()[1].unpacked);
    EXPECT_TRUE(fs::is_empty(outside));

    fs::remove(dir / "_tmpskin_");
    fs::create_directories(dir / "_tmpskin_");
    // The target doesn't exist, so a check that follows links would report nothing there; the link
    // itself has to be noticed.
    fs::create_symlink(outside / "Red", dir / "_tmpskin_" / "Red");  // dangling
    skins.UnpackSkinArchive();
    EXPECT_FALSE(skins.GetSkins()[1].unpacked);
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(SkinMgrTest, ArchivesUnpackFromTheirBytesAndBrokenOnesLeaveNoFolder) {
    const fs::path zip = dir / "bytes.zip";
    ASSERT_TRUE(zipwriter::WriteZip(zip.string(), {{"a.bmp", "first"}, {"sub/b.bmp", std::string(300, 'b'), false}}));
    std::ifstream in(zip, std::ios::binary);
    const std::vector<uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A zip's end record is 22 bytes when it has no comment. The cases below cut at that distance
    // from the end, so the archive must be longer.
    ASSERT_GT(whole.size(), 22u);
    std::vector<uint8_t> commented = whole;
    // The last two bytes hold the comment length, low byte first, so this sets it to 5. The end
    // record then no longer sits exactly 22 bytes from the end and has to be searched for.
    commented[commented.size() - 2] = 5;  // the end record announces a comment of 5 bytes
    commented.insert(commented.end(), {'h', 'e', 'l', 'l', 'o'});
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        bool unpacked;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"with a comment", commented, true},
        {"without its end record", std::vector<uint8_t>(whole.begin(), whole.end() - 22), false},
        {"only its end record", std::vector<uint8_t>(whole.end() - 22, whole.end()), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        const fs::path base = dir / "_tmpskin_";
        // This overload takes the bytes, the parent folder and the new folder's name. The folder
        // must exist exactly when unpacking succeeded.
        EXPECT_EQ(UnpackSkinZip(std::span<const uint8_t>(c.bytes), base, "mem", 1 << 20), c.unpacked) << c.label;
        EXPECT_EQ(fs::exists(base / "mem"), c.unpacked) << c.label;
        if (c.unpacked) {
            std::ifstream a(base / "mem" / "a.bmp"), b(base / "mem" / "sub" / "b.bmp");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "first") << c.label;
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), std::string(300, 'b')) << c.label;
        }
        // Without this, a folder left by a successful case would make the failing ones after it
        // look as if they had created one.
        fs::remove_all(base / "mem");
    }
    // An archive that cannot be read makes no folder.
    EXPECT_FALSE(UnpackSkinZip(dir / "missing.zip", dir / "_tmpskin_" / "missing"));
    EXPECT_FALSE(fs::exists(dir / "_tmpskin_" / "missing"));
}
