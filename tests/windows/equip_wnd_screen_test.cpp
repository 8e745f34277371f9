// The equipment window on the real device (offscreen GL): a worn item's
// icon in its slot on screen, the garment drawn onto the window's surface
// at the figure's origin through the sprite atlas, and the minimised form
// that shows the title bar alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/gl_fixture.h"
#include "data/items/item_info.h"
#include "../data/data_test_env.h"
#include "files/file_error.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "render/dc_bitmap.h"
#include "session/session.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/equip_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Gl = GlDevice;

// Both colours are plain 0xRRGGBB. The icon gets its opaque alpha when its pixels are filled, and
// Surface masks alpha off, so the comparisons see 24 bits.
constexpr uint32_t kIcon = 0x8A5A2B, kRobe = 0x20C0E0;

class NoImages final : public IActSpriteImages {
public:
    // No picture size ever comes from here, which is why the robe's layer below states its own 8 x
    // 8.
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// Stands for a client with nothing being dragged. These tests only draw, so a started drag may be
// dropped.
struct NoDrag final : IEquipWndNeighbours {
    const DRAG_INFO* CurrentDrag() override { return nullptr; }
    void StartItemDrag(int, const ITEM_INFO&, int, int32_t) override {}
};


// Wearable and current location get the same value, so the item counts as worn there. The look is
// the key under which SetUp files the garment: look 3 finds robe.act and robe.spr, look 0 has no
// entry.
ITEM_INFO Worn(int index, int id, int location, int look) {
    ITEM_INFO item;
    item.m_itemIndex = index, item.m_type = 4, item.m_wearableLocation = item.m_location = location;
    item.m_num = 1, item.m_isIdentified = 1, item.m_equipValue = look;
    item.SetItemId(id);
    return item;
}

void Quiet(const std::string&) {}

// Member order matters here: images comes before robeAct, which is built on it, and noDrag before
// installDrag, so the install is undone while noDrag still exists.
class EquipWndScreenTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        previousFileErrors = SetFileErrorHandler(&Quiet);
        // With the manager as large as the device, and Open moving the window to (0, 0), a window
        // coordinate is also the pixel to read back.
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        g_windowMgr.m_layout.equip = {};
        RegisterEquipWindows();
        g_session.ClearEquipment();
        // The icon of item 7201 and a garment of look 3: one 8 x 8 block in
        // its colour centred 4 pixels above the figure's origin.
        CBitmapRes& icon = harness.services.pictures["item 7201"];
        icon.m_width = icon.m_height = 24;
        // One flat opaque colour over the whole 24 x 24 icon, so a probe anywhere inside it gives
        // the same answer.
        icon.m_pixels.assign(24 * 24, 0xFF000000u | kIcon);
        sprites::SprFile spr;
        // 64 bytes are the 8 x 8 pixels, each holding palette index 1, and the next line gives
        // that index the robe's colour.
        spr.paletteImages.push_back({8, 8, std::vector<uint8_t>(64, 1)});
        sprites::SetPaletteColour(spr, 1, kRobe);
        const Bytes sprBytes = sprites::WriteSpr(spr);
        ASSERT_TRUE(robeSpr.LoadFromMemory(sprBytes.data(), sprBytes.size(), "robe.spr"));
        sprites::ActData act;
        sprites::ActMotionData motion;
        sprites::ActLayerData layer;
        // The layer's y is its centre. With 8 x 8 pixels it reaches from 8 above the origin down
        // to the origin, and 4 to either side.
        layer.y = -4, layer.imageWidth = 8, layer.imageHeight = 8;
        motion.layers.push_back(layer);
        act.actions = {{motion}};
        const Bytes actBytes = sprites::WriteAct(act);
        ASSERT_TRUE(robeAct.ReadFrom(actBytes.data(), actBytes.size(), "sprite\\robe.act"));
        // The lookup has two steps: look 3 gives the file names, and the names give the resources.
        // The last two maps hold plain pointers to fixture members, so robeAct and robeSpr must
        // outlive the windows, which TearDown destroys first.
        harness.services.robeActions[3] = "robe.act";
        harness.services.robeSprites[3] = "robe.spr";
        harness.services.actions["robe.act"] = &robeAct;
        harness.services.sprites["robe.spr"] = &robeSpr;
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterEquipWindows();
        g_session.ClearEquipment();
        SetFileErrorHandler(previousFileErrors);
        // The render list belongs to the device the whole suite shares, so it is emptied before
        // the next test draws.
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    UIEquipWnd& Open() {
        auto* window = dynamic_cast<UIEquipWnd*>(g_windowMgr.OpenWindowById(UIEquipWnd::kOwnWindowId));
        EXPECT_NE(window, nullptr);
        window->Move(0, 0);
        return *window;
    }
    // Clears the target first, so a pixel that no window covers reads back as 0; the minimised
    // test relies on that. The windows are then drawn, the scene is rendered and the pixels are
    // fetched.
    std::vector<uint32_t> Frame() {
        Gl::Renderer()->Clear(true);
        g_windowMgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }
    // Rows lie one window width apart: in the 280 wide window, point (141, 145) is pixel 145 * 280
    // + 141 = 40741.
    static uint32_t Surface(UIWindow& window, int x, int y) {
        return window.GetSurface()->Pixels()[size_t(y) * size_t(window.m_w) + size_t(x)] & 0xFFFFFF;
    }
    static uint32_t Picture(const char* name) { return windows_test::WindowHarness::ColourOf(name); }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    NoDrag noDrag;
    shell::ScopedInstall<IEquipWndNeighbours> installDrag{&noDrag};
    datatest::FakeText text;  // item names read the service type
    NoImages images;
    CSprRes robeSpr;
    CActRes robeAct{images};
    FileErrorHandler previousFileErrors = nullptr;
};

TEST_F(EquipWndScreenTest, WornIconInItsSlotAndTheGarmentAtTheFigure) {
    g_session.SetEquipItem(Worn(5, 7201, 0x100, 0));  // the cap, slot 8
    g_session.SetEquipItem(Worn(6, 7301, 0x4, 3));    // a garment of look 3, slot 2
    UIEquipWnd& window = Open();
    const std::vector<uint32_t> px = Frame();
    // Slot 8's icon at (6, 20 + 18).
    EXPECT_TRUE(NearRgb(Gl::At(px, 10, 42), kIcon)) << std::hex << Gl::At(px, 10, 42);
    // The own window's background below the tabs, beside the slots.
    EXPECT_TRUE(NearRgb(Gl::At(px, 80, 100), Picture("basic_interface\\equipwin_bg2.bmp")))
        << std::hex << Gl::At(px, 80, 100);
    // The garment around (280 / 2 + 1, 187 - 20 - 18 - 4), on the surface.
    const int originX = 141, originY = 149;
    // The block is centred on (141, 145) and reaches 4 pixels each way. The first probe is its
    // centre; the next two, (141, 151) and (147, 145), lie 6 pixels below and 6 to the right,
    // outside it.
    EXPECT_TRUE(NearRgb(Surface(window, originX, originY - 4), kRobe)) << std::hex << Surface(window, originX, originY - 4);
    EXPECT_FALSE(NearRgb(Surface(window, originX, originY + 2), kRobe));
    EXPECT_FALSE(NearRgb(Surface(window, originX + 6, originY - 4), kRobe));
}

TEST_F(EquipWndScreenTest, TheMinimisedFormShowsTheTitleBarAlone) {
    g_session.SetEquipItem(Worn(5, 7201, 0x100, 0));
    UIEquipWnd& window = Open();
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIEquipWnd::kCmdMinimize);
    ASSERT_EQ(window.m_h, 17);
    const std::vector<uint32_t> px = Frame();
    EXPECT_TRUE(NearRgb(Gl::At(px, 90, 12), Picture("basic_interface\\titlebar_fix.bmp"))) << std::hex << Gl::At(px, 90, 12);
    // All three rows lie below the 17 pixel bar and must keep the cleared 0. At (10, 42) the full
    // window shows the cap's icon, so a slot drawn while minimised would be caught.
    for (int y : {20, 42, 100}) EXPECT_EQ(Gl::At(px, 10, y), 0u) << y;
}

} // namespace
