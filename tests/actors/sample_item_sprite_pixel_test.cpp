// The local world's ground items as the written sample world draws them: an
// item laid by message 4, with the record the game fills from 0x009E, asks
// for a sprite and an action the client's resource manager finds in the
// sample world's archive, and draws in its item's own colour on a real
// OpenGL device seen through a fixed camera.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/ground_item.h"
#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "files/temp_dir.h"
#include "fixed_camera_sprite_test.h"
#include "sample_item_sprites.h"
#include "sample_tables.h"
#include "sprite_files.h"

namespace {

int Red(uint32_t colour) { return int(colour >> 16 & 0xFF); }
int Green(uint32_t colour) { return int(colour >> 8 & 0xFF); }
int Blue(uint32_t colour) { return int(colour & 0xFF); }

class SampleItemSpritePixelTest : public FixedCameraSpriteTest {
protected:
    void SetUp() override
    {
        FixedCameraSpriteTest::SetUp();

        // The sample world as the run command writes it, its archive open
        // and the sprite types registered as the client registers them.
        ASSERT_FALSE(m_dir.Path().empty());
        const char* tool = std::getenv("QV_SAMPLE_WORLD");
        ASSERT_TRUE(tool);
        const std::string command = std::string("'") + tool + "' '" + m_dir.Path() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        m_files.Clear();
        m_files.SetBaseFolder(m_dir.Path());
        ASSERT_TRUE(m_files.AddPak("data.lmf"));
        m_resources.RegisterType("act", "sprite\\", &m_actPrototype);
        m_resources.RegisterType("spr", "sprite\\", &m_sprPrototype);

        // The item table the client loads at start-up.
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
        ASSERT_TRUE(CItemInfoMgr::GetInstance()->Init((m_dir / "System/iteminfo.lub").c_str()));
        ASSERT_EQ(LoadItemTables(), 0);
        ASSERT_TRUE(m_shown.boxes.empty());
    }
    void TearDown() override
    {
        m_res.ClearWorld();  // the items before their resources
        m_resources.ReleaseAll();
        CItemInfoMgr::DestroyInstance();
        m_files.Clear();
        m_files.SetBaseFolder("");
        FixedCameraSpriteTest::TearDown();
    }

    // A just-dropped item at the origin, as the 0x009E handler lays it.
    CItem& Drop(const char* idText, uint8_t identified)
    {
        std::snprintf(m_info.idText, sizeof m_info.idText, "%s", idText);
        m_info.objectId = 130001;
        m_info.cellX = m_mode.grid.m_width / 2;  // sub-cell (0, 0) of this cell is the origin
        m_info.cellY = m_mode.grid.m_height / 2;
        m_info.dropped = 1;
        m_info.amount = 1;
        m_info.identified = identified;
        auto* item = new CItem;
        m_res.AddWorldObject(item);
        item->SendMsg(nullptr, CItem::kMsgAppear, reinterpret_cast<intptr_t>(&m_info));
        return *item;
    }

    // The last name of the extension the item asked its neighbours for.
    std::string Requested(const std::string& extension) const
    {
        for (auto it = m_res.requested.rbegin(); it != m_res.requested.rend(); ++it)
            if (it->size() > extension.size() && it->compare(it->size() - extension.size(), extension.size(), extension) == 0)
                return *it;
        return {};
    }

    // Finds `name` through the client's resource manager and hands the
    // file it resolved to the item's neighbours; false when it is missing.
    bool Provide(const std::string& name)
    {
        CRes* found = m_resources.Get(name.c_str());
        if (!found) return false;
        CFile file;  // the file the manager loaded it from
        if (!file.Open(found->GetName())) return false;
        const uint8_t* bytes = file.GetData();
        const size_t size = file.GetSize();
        if (dynamic_cast<CSprRes*>(found)) {
            AddSprite(m_res, name, std::vector<uint8_t>(bytes, bytes + size));
            return true;
        }
        auto act = std::make_unique<CActRes>(m_res.images);
        if (!act->ReadFrom(bytes, size, name)) return false;
        m_res.resources[name] = std::move(act);
        return true;
    }

    datatest::BoxRecorder m_shown;  // the table loads' problems
    TempDir m_dir;
    CFileMgr& m_files = GetFileMgr();
    CActRes m_actPrototype{m_res.images};
    CSprRes m_sprPrototype;
    CResMgr m_resources;
    ITEM_APPEAR_INFO m_info{};
};

// The monster's and the scripted drops (the tonic, the tart), the pedlar's
// and the trader's goods, a tart not yet identified, and an id the item
// table does not hold, which lies there as the fallback sprite.
TEST_F(SampleItemSpritePixelTest, EachDropOfTheLocalWorldLiesInItsOwnColour)
{
    struct Case {
        const char* idText;
        uint8_t identified;
        uint32_t colour;
    } const cases[] = {
        {"501", 1, sampleworld::SampleItemSpriteColour(501)},
        {"7001", 1, sampleworld::SampleItemSpriteColour(7001)},
        {"7011", 1, sampleworld::SampleItemSpriteColour(7011)},
        {"7311", 1, sampleworld::SampleItemSpriteColour(7311)},
        {"7001", 0, sampleworld::SampleItemSpriteColour(7001)},
        {"9876", 1, sampleworld::kFallbackItemSpriteColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.idText) + (c.identified ? " identified" : " unidentified"));
        m_res.ClearWorld();
        m_res.requested.clear();
        CItem& item = Drop(c.idText, c.identified);
        const std::string spr = Requested(".spr"), act = Requested(".act");
        ASSERT_TRUE(Provide(spr)) << "missing: " << spr;
        ASSERT_TRUE(Provide(act)) << "missing: " << act;
        item.SendMsg(nullptr, CItem::kMsgAppear, reinterpret_cast<intptr_t>(&m_info));  // now with its files
        ASSERT_TRUE(item.GetSprRes());
        ASSERT_TRUE(item.GetActRes());

        const uint32_t dropped = m_res.now;
        m_res.now = dropped + 24 * 30;  // landed, not blinking
        m_res.StepWorld();
        ASSERT_EQ(item.m_falling, 0);
        const uint32_t middle = Middle(item, sampleworld::kItemSpriteSize);
        EXPECT_TRUE(Near(middle, Red(c.colour), Green(c.colour), Blue(c.colour))) << std::hex << middle;
    }
}

// No two items of the sample item table share a colour, and none takes the
// fallback's: a look at one pixel tells which item lies there.
TEST(SampleItemSprites, ColoursTellTheItemsApart)
{
    std::vector<uint32_t> seen = {sampleworld::kFallbackItemSpriteColour};
    for (const tables::ItemInfoRow& row : tables::SampleItemRows()) {
        const uint32_t colour = sampleworld::SampleItemSpriteColour(row.id);
        for (uint32_t other : seen) EXPECT_NE(colour, other) << row.id;
        seen.push_back(colour);
    }
}

} // namespace
