// The guild's member tab on the real device (offscreen GL): the head
// portrait (the second clip of the head's first motion, an 8 x 8 block in
// the hair colour) and the light green row of each member on line, neither
// for the member off line; the guild helper with its name window hanging
// at its right edge; the information tab's emblem and chart point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/gl_fixture.h"
#include "data/tables/guild_info.h"
#include "files/formats/bitmap_res.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "session/session.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "shell/neighbour_slot.h"
#include "ui/balloon/balloon_pictures.h"
#include "ui/fixed_width_fonts.h"
#include "ui/skin/skin_mgr.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/social/guild/guild_member_wnd.h"
#include "windows/social/guild/guild_windows.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Gl = GlDevice;
constexpr uint32_t kHair = 0x9B3A1C, kOtherClip = 0x1C3A9B, kGreen = 0xE2FFE4;

class NoImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// The guild's emblem file, one colour, the only picture there is.
class OneEmblem final : public IBalloonPictures {
public:
    explicit OneEmblem(std::string name) : m_name(std::move(name)) {
        m_picture.Create(24, 24);
        for (uint32_t& p : m_picture.m_pixels) p = 0xFF000000u | kEmblem;
    }
    bool Exists(const std::string& name) override { return name == m_name; }
    CBitmapRes* Picture(const std::string& name) override { return name == m_name ? &m_picture : nullptr; }
    static constexpr uint32_t kEmblem = 0x3A9B1C;

private:
    std::string m_name;
    CBitmapRes m_picture;
};

// A colour chip picture with a colour of its own in every cell.
struct CellChips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override {
        return 0xFF000000u | uint32_t(x * 11 % 256) << 16 | uint32_t(y * 37 % 256) << 8 | 0x60u;
    }
};

// A fill colour of the windows (0xFFBBGGRR) as the screen shows it.
uint32_t Rgb(uint32_t fill) { return ((fill & 0xFF) << 16) | (fill & 0xFF00) | ((fill >> 16) & 0xFF); }

GUILD_MEMBER_INFO Member(int32_t account, const char* name, int32_t position, int32_t online) {
    GUILD_MEMBER_INFO m;
    m.m_accountId = account;
    m.m_charId = account;
    m.m_charName = name;
    m.m_positionId = position;
    m.m_online = online;
    return m;
}

class GuildScreenTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        RegisterGuildWindows(g_windowMgr);
        g_guildInfo.Clear();
        sprites::SprFile spr;
        spr.paletteImages.push_back({8, 8, std::vector<uint8_t>(64, 1)});
        spr.paletteImages.push_back({8, 8, std::vector<uint8_t>(64, 2)});
        sprites::SetPaletteColour(spr, 1, kHair);
        sprites::SetPaletteColour(spr, 2, kOtherClip);
        const std::vector<uint8_t> sprBytes = sprites::WriteSpr(spr);
        ASSERT_TRUE(head.LoadFromMemory(sprBytes.data(), sprBytes.size(), "head.spr"));
        sprites::ActData act;
        sprites::ActMotionData motion;
        sprites::ActLayerData first, second;
        first.imageIndex = 1, first.imageWidth = first.imageHeight = 8;
        second.imageIndex = 0, second.x = 8, second.y = 4, second.imageWidth = second.imageHeight = 8;
        motion.layers = {first, second};
        act.actions = {{motion}};
        const std::vector<uint8_t> actBytes = sprites::WriteAct(act);
        ASSERT_TRUE(headAct.ReadFrom(actBytes.data(), actBytes.size(), "head.act"));
        for (const int sex : {0, 1}) {
            int style = 0;
            harness.services.actions[g_session.GetHeadActName(style, sex)] = &headAct;
            style = 0;
            harness.services.sprites[g_session.GetHeadSprName(style, sex)] = &head;
        }
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterGuildWindows();
        g_guildInfo.Clear();
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    std::vector<uint32_t> Frame() {
        Gl::Renderer()->Clear(true);
        g_windowMgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }
    // Pixels near the colour in the rectangle.
    static int Count(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, Gl::kHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, Gl::kWidth); ++x) n += NearRgb(Gl::At(px, x, y), rgb);
        return n;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    NoImages images;
    CSprRes head;
    CActRes headAct{images};
};

TEST_F(GuildScreenTest, OnlineMembersShowAPortraitOnAGreenRow) {
    g_guildInfo.m_guildId = 7001;
    g_guildInfo.m_masterName = "Corwen Ashby";
    g_guildInfo.m_memberList = {Member(1, "Corwen Ashby", 0, 1), Member(2, "Elsie Marrow", 1, 0)};
    // The small screen holds no valid record, so window 59 would open the
    // default tab: the member tab is opened by its own id.
    UIWindow* tab = g_windowMgr.OpenWindowById(window_ids::kGuildMemberPageWnd);
    ASSERT_NE(tab, nullptr);
    // Rows 0 (81 to 115) and 1 (116 to 150) within the 128 x 128 screen.
    tab->m_x = 0;
    tab->m_y = -30;
    const std::vector<uint32_t> px = Frame();
    const int row0 = 81 - 30, row1 = 116 - 30;
    EXPECT_EQ(Count(px, 5, row0, 40, row0 + 34, kHair), 64);
    EXPECT_EQ(Count(px, 5, row1, 40, row1 + 34, kHair), 0);
    EXPECT_EQ(Count(px, 0, 0, Gl::kWidth, Gl::kHeight, kOtherClip), 0);
    EXPECT_TRUE(NearRgb(Gl::At(px, 100, row0 + 30), kGreen)) << std::hex << Gl::At(px, 100, row0 + 30);
    EXPECT_FALSE(NearRgb(Gl::At(px, 100, row1 + 30), kGreen)) << std::hex << Gl::At(px, 100, row1 + 30);
}

// The information tab: the emblem stands in its box at (300, 65) with the
// box's edge around it; without the file the box shows empty. The chart's
// point for standing (-50, 0) is at (47, 232) on the chart's field.
TEST_F(GuildScreenTest, TheInformationTabShowsTheEmblemAndTheChartPoint) {
    g_guildInfo.m_guildId = 7001;
    g_guildInfo.m_masterName = "Isel Brookhollow";
    g_guildInfo.m_emblemVersion = 2;
    g_guildInfo.m_tendencyX = -50;
    const std::string emblemName = g_session.MakeEmblemFileName(7001, 2);
    g_windowMgr.m_layout.guild.SetDefault(Gl::kWidth, Gl::kHeight);
    CellChips chips;
    shell::ScopedInstall<ISkinResources> chipsInstalled{&chips};
    const uint32_t box = Rgb(OpaqueColorChip(6, 2)), point = Rgb(OpaqueColorChip(2, 2));
    ASSERT_FALSE(NearRgb(box, point));
    for (const bool present : {true, false}) {
        OneEmblem emblem(present ? emblemName : std::string("other.ebm"));
        shell::ScopedInstall<IBalloonPictures> pictures{&emblem};
        UIWindow* tab = g_windowMgr.OpenWindowById(window_ids::kGuildWnd);
        ASSERT_NE(tab, nullptr);
        // The emblem box (299, 64, 26, 26) at (9, 14) of the screen.
        tab->m_x = -290;
        tab->m_y = -50;
        std::vector<uint32_t> px = Frame();
        EXPECT_EQ(Count(px, 10, 15, 34, 39, OneEmblem::kEmblem), present ? 24 * 24 : 0) << present;
        EXPECT_TRUE(NearRgb(Gl::At(px, 9, 14), box)) << std::hex << Gl::At(px, 9, 14);
        if (!present) EXPECT_TRUE(NearRgb(Gl::At(px, 20, 25), box)) << std::hex << Gl::At(px, 20, 25);
        // The chart's point (47, 232) at (27, 82); the field beside it.
        tab->m_x = -20;
        tab->m_y = -150;
        px = Frame();
        EXPECT_TRUE(NearRgb(Gl::At(px, 27, 82), point)) << std::hex << Gl::At(px, 27, 82);
        EXPECT_TRUE(NearRgb(Gl::At(px, 28, 83), point)) << std::hex << Gl::At(px, 28, 83);
        EXPECT_TRUE(NearRgb(Gl::At(px, 33, 70), box)) << std::hex << Gl::At(px, 33, 70);
        g_windowMgr.CloseWindowById(window_ids::kGuildWnd);
        g_windowMgr.PurgeDeletedWindows();
    }
}

TEST_F(GuildScreenTest, TheNameWindowHangsAtTheHelpersRightEdge) {
    UIWindow* helper = g_windowMgr.OpenWindowById(window_ids::kGuildHelperWnd);
    ASSERT_NE(helper, nullptr);
    // The helper's right part on the small screen: x -150 to 50.
    helper->m_x = -150;
    helper->m_y = 10;
    helper->SendMsg(nullptr, UIWindow::kMsgCommand, 411);  // found a guild
    UIWindow* name = g_windowMgr.FindWindowById(window_ids::kCreateGuildWnd);
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->m_x, 52);
    ASSERT_EQ(name->m_y, 10);
    const std::vector<uint32_t> px = Frame();
    // The helper's OK (x 148 of it, from y 76) and the name window's OK (x 58
    // of it, from y 76) and Cancel (x 104).
    const struct {
        int x, y;
        const char* picture;
    } buttons[] = {{10, 95, "guild_helper\\btn_ok.bmp"}, {120, 95, "btn_ok.bmp"}};
    for (const auto& b : buttons)
        EXPECT_TRUE(NearRgb(Gl::At(px, b.x, b.y), windows_test::WindowHarness::ColourOf(b.picture)))
            << b.picture << ": " << std::hex << Gl::At(px, b.x, b.y);
}

} // namespace
