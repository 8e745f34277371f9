// The sample world's character sprites and character windows' pictures:
// found in its archive under the names the session builds for a character's
// look, and read by the sprite, action and picture readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/tables/table_neighbours.h"
#include "data/tables/ui_resource_mgr.h"
#include "files/file_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/bitmap_res.h"
#include "files/formats/spr_res.h"
#include "files/temp_dir.h"
#include "session/session.h"
#include "ui/window/ui_folder.h"

namespace {

// Checks that sprites, actions, pictures and palettes in a freshly written sample world can be
// found and read. Before each test the fixture runs the tool named by QV_SAMPLE_WORLD, opens the
// archive it wrote and prepares a session. The tests then take names from that session or spell
// them out, fetch the bytes through Data and hand them to a reader or compare their size. NoImages
// reports no picture for any lookup, so action files are read without their sprites.
class NoImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

class SampleCharactersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An unset variable gives null, which must stop the set-up here: building a std::string
        // from null below would be undefined.
        const char* tool = std::getenv("QV_SAMPLE_WORLD");
        ASSERT_TRUE(tool);
        // The quotes keep paths with spaces whole; only standard output is dropped, so the tool's
        // error messages still show.
        const std::string command = std::string("'") + tool + "' '" + m_world + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        m_files.SetBaseFolder(m_world);
        ASSERT_TRUE(m_files.AddPak("data.lmf"));
        m_session.InitJobSpriteNames(0);
        ASSERT_TRUE(CUIResourceMgr::CreateInstance());
        // Installed by address, not handed over: TearDown takes the pointer out again while
        // m_session, a member of the fixture, still exists.
        shell::Install<ISessionWords>(&m_session);
    }
    // GoogleTest calls this even after a failed assertion in SetUp, so it may run when the session
    // words were never installed.
    void TearDown() override {
        shell::Install<ISessionWords>(nullptr);
        CUIResourceMgr::DestroyInstance();
    }
    // A missing file and an empty one both give an empty string. The bytes are copied, so they
    // outlive the block.
    std::string Data(const std::string& name) {
        uint32_t size = 0;
        auto block = m_files.GetData(name.c_str(), &size, false);
        return block ? std::string(reinterpret_cast<const char*>(block.get()), size) : std::string();
    }

    // The order of these members matters: m_world is built from m_dir, and destruction runs
    // backwards, so m_files goes before the folder its archive lies in.
    TempDir m_dir;
    const std::string m_world = m_dir / "world";
    CFileMgr m_files;
    CSession m_session;
};

} // namespace

TEST_F(SampleCharactersTest, BodiesAndHeadsUnderTheSessionsNames) {
    struct Look {
        int job, sex, head;
    };
    const Look looks[] = {{0, 0, 1}, {0, 1, 23}, {1, 1, 2}, {2, 0, 29}};
    NoImages images;
    for (const Look& look : looks) {
        int head = look.head;
        const std::string names[] = {m_session.GetBodySprName(look.job, look.sex),
                                     m_session.GetBodyActName(look.job, look.sex),
                                     m_session.GetHeadSprName(head, look.sex), m_session.GetHeadActName(head, look.sex)};
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const std::string bytes = Data("data\\sprite\\" + name);
            ASSERT_FALSE(bytes.empty());
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
            // The extension picks the reader: two of the four names are expected to be sprites,
            // the others are read as actions.
            if (name.ends_with(".spr")) {
                CSprRes sprite;
                ASSERT_TRUE(sprite.LoadFromMemory(data, bytes.size(), name.c_str()));
                EXPECT_NE(sprite.GetImage(0, 0), nullptr);
            } else {
                CActRes act{images};
                ASSERT_TRUE(act.ReadFrom(data, bytes.size(), "sprite\\" + name));
                ASSERT_EQ(act.GetActionCount(), 104u);  // every action of a player character
                EXPECT_EQ(act.GetMotion(3, 0).attachPoints.size(), 1u);
            }
        }
    }
}

TEST_F(SampleCharactersTest, WindowPictures) {
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {{"login_interface\\win_select2.bmp", 576, 358}, {"login_interface\\win_make2.bmp", 150, 269},
                    {"login_interface\\box_select.bmp", 150, 150}, {"win_msgbox.bmp", 280, 120},
                    {"btn_make_b.bmp", 42, 20}};
    for (const auto& picture : pictures) {
        // QV_UI_FOLDER must be a string literal, as it is joined to the text before it at compile
        // time.
        const std::string name = std::string("data\\texture\\" QV_UI_FOLDER) + picture.name;
        const std::string bytes = Data(name);
        CBitmapRes bitmap;
        ASSERT_TRUE(bitmap.LoadFromBuffer(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                          false))
            << picture.name;
        EXPECT_EQ(bitmap.m_width, picture.width) << picture.name;
        EXPECT_EQ(bitmap.m_height, picture.height) << picture.name;
    }
}

// --- The sample player character's look ---
// The shield, both palettes and the imf file under the names the session
// builds for a male swordsman (hair style 2, hair colour 1, body colour 2,
// a shield of class 1); the headgear and the weapon under the words the
// data scripts are to give them.
TEST_F(SampleCharactersTest, PlayerLookUnderTheSessionsNames) {
    // The sizes are lower bounds: these files are checked for presence and length, not decoded.
    const struct {
        std::string file;
        size_t minimumSize;
    } files[] = {
        {"data\\sprite\\" + m_session.GetShieldSprName(1, 1, 1), 16},
        {"data\\sprite\\" + m_session.GetShieldActName(1, 1, 1), 16},
        {"data\\palette\\" + m_session.GetHeadPaletteName(2, 1, 1, 1), 1024},
        {"data\\palette\\" + m_session.GetBodyPaletteName(1, 1, 2), 1024},
        {"data\\imf\\" + m_session.GetImfName(1, 1), 12},
        {"data\\sprite\\\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae\\\xb3\xb2\\\xb3\xb2_\xc7\xa5\xba\xbb\xb8\xf0\xc0\xda.act", 16},
        {"data\\sprite\\\xc0\xce\xb0\xa3\xc1\xb7\\\xb0\xcb\xbb\xe7\\\xb0\xcb\xbb\xe7_\xb3\xb2_\xc7\xa5\xba\xbb\xb0\xcb.spr", 16},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        // A missing file counts as size 0, below every minimum, and the loop goes on to report the
        // remaining files too.
        EXPECT_GE(Data(f.file).size(), f.minimumSize);
    }
}
// --- end of the sample player character's look ---
