// The quest window on a real screen (offscreen OpenGL): the in-progress
// tab with the information panel showing a held quest, looked at in its
// title, a hunt line and the portrait box; and the taming slot machine
// spinning through its pictures. The window is larger than the
// test screen: it is placed so that the part looked at shows.
#include <optional>

#include "data/items/item_info_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "quest_windows_fixture.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_view_ex.h"
#include "ui/manager/window_layout.h"
#include "ui/window_screen_test.h"
#include "windows/quest/quest_info_npc_wnd.h"
#include "windows/quest/item_collection_wnds.h"
#include "windows/quest/quest_info_wnd.h"
#include "windows/quest/slot_machine_wnds.h"

namespace {

using namespace quest_test;
using windows_test::WindowHarness;

constexpr uint32_t kCoat = 0x9B3A1C;

class NoImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

bool Dark(uint32_t p) { return (p >> 16 & 255) < 110 && (p >> 8 & 255) < 110 && (p & 255) < 110; }

class QuestWindowScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        WindowScreenTest::SetUp();
        world.emplace();
    }
    void TearDown() override {
        world.reset();
        WindowScreenTest::TearDown();
    }
    // Dark pixels of the screen box [x0, x1) x [y0, y1), kept on the screen.
    static int DarkIn(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) n += Dark(At(px, x, y)) ? 1 : 0;
        return n;
    }
    // The keeper's portrait files: one 20 x 40 picture in his coat's colour.
    void GiveTheKeeperPictures() {
        sprites::SprFile spr;
        spr.paletteImages.push_back({20, 40, std::vector<uint8_t>(800, 1)});
        sprites::SetPaletteColour(spr, 1, kCoat);
        const std::vector<uint8_t> sprBytes = sprites::WriteSpr(spr);
        ASSERT_TRUE(keeper.LoadFromMemory(sprBytes.data(), sprBytes.size(), "keeper.spr"));
        sprites::ActData act;
        sprites::ActMotionData motion;
        sprites::ActLayerData layer;
        layer.imageIndex = 0, layer.imageWidth = 20, layer.imageHeight = 40;
        motion.layers = {layer};
        act.actions = {{motion}};
        const std::vector<uint8_t> actBytes = sprites::WriteAct(act);
        ASSERT_TRUE(keeperAct.ReadFrom(actBytes.data(), actBytes.size(), "keeper.act"));
        world->harness.services.sprites["npc\\4_lanternkeeper.spr"] = &keeper;
        world->harness.services.actions["npc\\4_lanternkeeper.act"] = &keeperAct;
    }
    std::optional<QuestWorld> world;
    NoImages images;
    CSprRes keeper;
    CActRes keeperAct{images};
};

TEST_F(QuestWindowScreenTest, TitleHuntLineAndPortraitBoxShow) {
    QUEST_STATE_INFO frogs = Held(kHeldThird, 1, {{"Pond Frog", 3}});
    frogs.m_huntCount[0] = 2;
    world->Hold(frogs);
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    world->Open(window, layout);
    window.ShowQuestInfo(kHeldThird);

    // The title: the tab's label in black over the top bar.
    window.Move(0, 0);
    auto px = Show(window);
    const int titleWidth = window.GetTextWidth(MsgStr(2184), 0, 0, 12, false);
    EXPECT_GT(DarkIn(px, 40, 5, 40 + titleWidth, 18), 10);
    EXPECT_EQ(DarkIn(px, 40 + titleWidth + 4, 5, 128, 18), 0);

    // A hunt line: the words "Pond" and "Frog(2)" in the description.
    const UIQuestInfoWnd& info = *window.InfoPanel();
    const UIString* pond = nullptr;
    for (const UIString* piece : info.m_description->m_pieces)
        if (piece->GetText() == "Frog(2)") pond = piece;
    ASSERT_NE(pond, nullptr);
    int x = 0, y = 0;
    pond->ClientToScreen(&x, &y);
    window.Move(40 - x, 40 - y);  // the word at (40, 40)
    px = Show(window);
    EXPECT_GT(DarkIn(px, 40, 40, 40 + pond->m_w, 40 + pond->m_h), 10);

    // The portrait box: white without the character's pictures, on the
    // panel's background.
    UIQuestInfoNpcWnd& start = *info.m_startNpc;
    ASSERT_TRUE(start.IsShow());
    x = 0, y = 0;
    start.ClientToScreen(&x, &y);
    window.Move(window.m_x + 20 - x, window.m_y + 10 - y);  // the box at (20, 10)
    px = Show(window);
    EXPECT_TRUE(Near(At(px, 20 + 37, 10 + 100), 255, 255, 255)) << std::hex << At(px, 57, 110);
    const uint32_t background = WindowHarness::ColourOf("basic_interface\\questInfoBackGround.bmp");
    EXPECT_TRUE(Near(At(px, 20 + 75 + 3, 10 + 100), background >> 16 & 255, background >> 8 & 255, background & 255))
        << std::hex << At(px, 98, 110);
}

TEST_F(QuestWindowScreenTest, APortraitStandsOnTheBackgroundWithItsNameBelow) {
    GiveTheKeeperPictures();
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    world->Open(window, layout);
    window.ShowQuestInfo(kHeldThird);
    UIQuestInfoNpcWnd& start = *window.InfoPanel()->m_startNpc;
    int x = 0, y = 0;
    start.ClientToScreen(&x, &y);
    window.Move(window.m_x + 20 - x, window.m_y - y);  // the box at (20, 0)
    const auto px = Show(window);
    EXPECT_TRUE(start.m_portraitDrawn);
    // The picture in the middle of the box, the background round it.
    EXPECT_TRUE(Near(At(px, 20 + 37, 62), kCoat >> 16 & 255, kCoat >> 8 & 255, kCoat & 255)) << std::hex << At(px, 57, 62);
    const uint32_t background = WindowHarness::ColourOf("basic_interface\\questInfoBackGround.bmp");
    EXPECT_TRUE(Near(At(px, 20 + 5, 62), background >> 16 & 255, background >> 8 & 255, background & 255))
        << std::hex << At(px, 25, 62);
    EXPECT_EQ(start.m_name->m_y, start.m_h - UIQuestInfoNpcWnd::kLabelFromBottom);
}


// The item description with its card row: the white box above the row,
// then a slot with its card's picture, an empty slot and one past the
// item's two slots, each in its own picture.
TEST_F(QuestWindowScreenTest, ItemDescriptionShowsItsCardRow) {
    // The sword's two slots come from the item script.
    world->dir.Write("System/iteminfo.lub",
                     tables::WriteItemInfoScript({{7101, "Sword", "s", "Iron Sword", "s", 2, 0, {}, {"A plain sword."}},
                                                  {7401, "Card", "c", "Ember Card", "c", 0, 0, {}, {"Burns."}}}));
    world->dir.Write("data/CardItemNameTable.txt", tables::WriteFieldTable({{"7401"}}));
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    ASSERT_TRUE(CItemInfoMgr::GetInstance()->Init());
    LoadItemTables();
    constexpr uint32_t kCardRed = 0xE02020;
    CBitmapRes& cardPicture = world->harness.services.pictures["item 7401"];
    cardPicture.m_width = cardPicture.m_height = 24;
    cardPicture.m_pixels.assign(24 * 24, 0xFF000000u | kCardRed);
    ITEM_INFO sword;
    sword.SetItemId(7101);
    sword.m_type = 5;
    sword.m_isIdentified = 1;
    sword.m_slot[1] = 7401;
    UIItemCollectionWnd window;
    window.Create(280, 120);
    window.SendMsg(nullptr, UIItemCollectionWnd::kMsgShowItem, reinterpret_cast<intptr_t>(&sword));
    ASSERT_EQ(window.m_h, 149);
    window.Move(0, -40);  // the row on the 128-pixel screen
    const auto px = Show(window);
    EXPECT_TRUE(Near(At(px, 50, 60 - 40), 255, 255, 255)) << std::hex << At(px, 50, 20);
    const auto colourAt = [&](int cell, uint32_t rgb) {
        const int x = 4 + 25 * cell + 12, y = 149 - 26 + 12 - 40;
        EXPECT_TRUE(Near(At(px, x, y), rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255))
            << "cell " << cell << " " << std::hex << At(px, x, y);
    };
    colourAt(0, WindowHarness::ColourOf("empty_card_slot.bmp"));
    colourAt(1, kCardRed);
    colourAt(2, WindowHarness::ColourOf("disable_card_slot.bmp"));
    colourAt(3, WindowHarness::ColourOf("disable_card_slot.bmp"));
    CItemInfoMgr::DestroyInstance();
    world->dir.Write("data/CardItemNameTable.txt", "");
    LoadItemTables();
}

TEST_F(QuestWindowScreenTest, TheSpinningSlotMachineShowsItsPicturesInTurnAtTheMiddle) {
    // A machine of two spinning pictures, 20 x 20, red then blue, each
    // centred on the window's middle; it stands on the first.
    constexpr uint32_t kRed = 0xC02020, kBlue = 0x2040C0;
    sprites::SprFile spr;
    spr.paletteImages.push_back({20, 20, std::vector<uint8_t>(400, 1)});
    spr.paletteImages.push_back({20, 20, std::vector<uint8_t>(400, 2)});
    sprites::SetPaletteColour(spr, 1, kRed);
    sprites::SetPaletteColour(spr, 2, kBlue);
    const std::vector<uint8_t> sprBytes = sprites::WriteSpr(spr);
    CSprRes machine;
    ASSERT_TRUE(machine.LoadFromMemory(sprBytes.data(), sprBytes.size(), "SlotMachine.spr"));
    sprites::ActData act;
    const auto motion = [](int image) {
        sprites::ActLayerData layer;
        layer.imageIndex = image, layer.x = -10, layer.y = -10;
        sprites::ActMotionData m;
        m.layers = {layer};
        return m;
    };
    act.actions = {{motion(0)}, {motion(0), motion(1)}};
    const std::vector<uint8_t> actBytes = sprites::WriteAct(act);
    CActRes machineAct{images};
    ASSERT_TRUE(machineAct.ReadFrom(actBytes.data(), actBytes.size(), "SlotMachine.act"));
    world->harness.services.sprites[UIPetTamingDeceiveWnd::kSprite] = &machine;
    world->harness.services.actions[UIPetTamingDeceiveWnd::kAction] = &machineAct;

    UIPetTamingDeceiveWnd window;
    window.Create(196, 256);
    window.Move(58 - 98, 58 - 128);  // the middle at (58, 58) of the screen
    window.OnLBtnDown(98, 128);  // spinning
    const auto colourAt = [&](int x, int y) {
        const auto px = Show(window);
        return At(px, x, y);
    };
    const uint32_t first = colourAt(58, 58), second = colourAt(58, 58), third = colourAt(58, 58);
    EXPECT_TRUE(Near(first, kRed >> 16, kRed >> 8 & 255, kRed & 255)) << std::hex << first;
    EXPECT_TRUE(Near(second, kBlue >> 16, kBlue >> 8 & 255, kBlue & 255)) << std::hex << second;
    EXPECT_TRUE(Near(third, kRed >> 16, kRed >> 8 & 255, kRed & 255)) << std::hex << third;
    // Only the picture: the window round it stays clear.
    const auto px = Show(window);
    EXPECT_FALSE(Near(At(px, 58 - 14, 58), kRed >> 16, kRed >> 8 & 255, kRed & 255));
    EXPECT_FALSE(Near(At(px, 58 - 14, 58), kBlue >> 16, kBlue >> 8 & 255, kBlue & 255));
}

} // namespace
