// The minimap overlay drawn through the client's canvas on the real device
// (offscreen GL): the overview's colour fills the square, the player's arrow
// sits at the player's cell and a boss outside the shown part is held at
// the square's edge with its own icon.
#include <gtest/gtest.h>

#include "../../../game/game_services_fixture.h"
#include "../../../render/gl_fixture.h"
#include "actors/player.h"
#include "app/adapters/game/client_minimap_canvas.h"
#include "render/tex_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr uint32_t kGrass = 0x4E8F5A, kArrow = 0xFFF4C0, kBoss = 0xD02818;

// The device of the GL fixture, opened once for this file's tests.
using Gl = GlDevice;

// The client's canvas for the pictures; the window's settings and the
// screen's width are this test's (a 144-pixel screen puts the square at the
// left edge of the 128-pixel back buffer).
class TestCanvas final : public game::IMinimapCanvas {
public:
    std::optional<game::MinimapSettings> Settings() override { return settings; }
    int ScreenWidth() override { return 144; }
    void DrawPicture(const std::string& name, const float (&corners)[4][2], const float (&window)[4], uint32_t argb,
                     float depth, bool fullQuality) override {
        client.DrawPicture(name, corners, window, argb, depth, fullQuality);
    }
    game::MinimapFacility TownFacility(const std::string&, int) override { return {}; }
    void TellFacility(int, int, int, int) override {}

    game::MinimapSettings settings;
    ClientMinimapCanvas client{g_windowMgr};
};

// A flat picture of a colour for each name the minimap asks for.
bool FlatPicture(const char* name, TexBitmap& out) {
    const std::string n = name;
    const uint32_t colour = n.find("tarnwick01") != std::string::npos    ? kGrass
                            : n.find("map_arrow") != std::string::npos   ? kArrow
                            : n.find("bossmonster") != std::string::npos ? kBoss
                                                                         : 0;
    if (!colour) return false;
    out.width = out.height = 16;
    out.hasAlpha = false;
    out.pixels.assign(256, 0xFF000000 | colour);
    return true;
}

class MinimapPixelTest : public gametest::GameServicesTest {
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    MinimapPixelTest() {
        SetGrid(100, 100);
        if (!mode->World()->m_player) mode->World()->CreatePlayer();
        windows.open = {14};
        mode->m_minimapName = "tarnwick01.bmp";
    }
    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        g_texMgr->SetBitmapLoader(FlatPicture);
    }
    void TearDown() override {
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    void PlaceAt(int32_t x, int32_t y) {
        float wx = 0, wz = 0;
        mode->CellToWorld(x, y, wx, wz);
        mode->World()->m_player->m_position[0] = wx;
        mode->World()->m_player->m_position[2] = wz;
    }
    std::vector<uint32_t> Drawn() {
        Gl::Renderer()->Clear(true);
        mode->DrawMinimap();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        std::vector<uint32_t> px(size_t(Gl::kWidth) * Gl::kHeight);
        EXPECT_TRUE(g_3dDevice->Gpu()->ReadPixels(0, 0, Gl::kWidth, Gl::kHeight, px.data(), Gl::kWidth));
        return px;
    }
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) {
        return px[size_t(y) * Gl::kWidth + size_t(x)] & 0xFFFFFF;
    }
    static bool Is(uint32_t pixel, uint32_t colour) {
        return Near(pixel, int(colour >> 16 & 255), int(colour >> 8 & 255), int(colour & 255), 12);
    }

    TestCanvas canvas;
    shell::ScopedInstall<game::IMinimapCanvas> installed{&canvas};
};

TEST_F(MinimapPixelTest, OverviewFillsTheSquareAndTheArrowMarksThePlayer) {
    PlaceAt(50, 50);
    const std::vector<uint32_t> px = Drawn();
    EXPECT_TRUE(Is(At(px, 10, 30), kGrass)) << std::hex << At(px, 10, 30);
    EXPECT_TRUE(Is(At(px, 120, 120), kGrass)) << std::hex << At(px, 120, 120);
    EXPECT_FALSE(Is(At(px, 10, 8), kGrass)) << "above the square";
    // The player's cell is the square's middle (64, 80).
    EXPECT_TRUE(Is(At(px, 64, 80), kArrow)) << std::hex << At(px, 64, 80);
    EXPECT_FALSE(Is(At(px, 40, 80), kArrow));
}

TEST_F(MinimapPixelTest, BossOutsideTheShownPartIsHeldAtTheEdge) {
    canvas.settings.zoom = 4;
    PlaceAt(50, 50);
    mode->m_minimapMarkX = 2;
    mode->m_minimapMarkY = 50;
    const std::vector<uint32_t> px = Drawn();
    EXPECT_TRUE(Is(At(px, 5, 80), kBoss)) << std::hex << At(px, 5, 80);
    EXPECT_FALSE(Is(At(px, 30, 80), kBoss));
}

} // namespace
