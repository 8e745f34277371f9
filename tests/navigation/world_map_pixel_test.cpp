// The world map's overlay on the real device (offscreen GL): over the world
// picture, the player's face stands on the current map and the route's line
// joins the centres of its two maps; off the line the picture shows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../render/gl_fixture.h"
#include "../ui/fake_window_services.h"
#include "files/formats/bitmap_source.h"
#include "navigation/world_map_wnd.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "session/session.h"
#include "ui/window/ui_folder.h"

namespace {

using WorldMapPixelTest = GlDeviceTest;

// The blue byte is 0x2E, well under the 0x80 that lightened samples must exceed, so one channel is
// enough to tell bare ground from a white overlay.
constexpr uint32_t kGround = 0x2E6A2E;

// The caller owns the new map and hands it on to AddMapRect; l, t, r, b are screen pixels here
// because the test marks the data as scaled.
std::unique_ptr<WORLDVIEW_MAPRECT> MapAt(const char* name, int l, int t, int r, int b) {
    auto map = std::make_unique<WORLDVIEW_MAPRECT>();
    map->rect = {l, t, r, b, 0};
    map->m_mapName = name;
    return map;
}

TEST_F(WorldMapPixelTest, TheFaceAndTheRouteLineOverTheWorldPicture) {
    FakeWindowServices services;
    services.screenWidth = kWidth;
    services.screenHeight = kHeight;
    shell::ScopedInstall<IWindowServices> installed{&services};
    // With no party the only face is the player's own, on the map that the window's callback
    // names.
    g_session.m_partyList.clear();
    g_worldViewData = CWorldViewData();
    auto world = std::make_unique<WORLDVIEW_WORLD>();
    world->m_name = "Verdance";
    world->AddMapRect(101, "Fields", MapAt("pelk.rsw", 10, 30, 50, 60));
    world->AddMapRect(101, "", MapAt("ostiva.rsw", 80, 70, 120, 110));
    g_worldViewData.m_worlds.push_back(std::move(world));
    g_worldViewData.m_scaled = true;  // the rectangles are the screen's already

    // Every picture the overlay asks for is white: the colours drawn are the quads'.
    g_texMgr->SetBitmapLoader([](const char*, TexBitmap& out) {
        out.width = out.height = 8;
        out.pixels.assign(64, 0xFFFFFFFF);
        return true;
    });
    // The world data keeps a plain pointer to this texture, so it is declared outside the window's
    // block and must outlive every draw.
    CTexture picture(32, 32, kPixelArgb8888);
    std::vector<uint32_t> ground(32 * 32, 0xFF000000 | kGround);
    picture.Update(0, 0, 32, 32, ground.data(), false, 0);
    {
        UIQoMapWnd map([] { return std::string("pelk.rsw"); });
        map.Create(kWidth, kHeight);
        // Set after Create, because opening the window fills m_picture itself, as the next test
        // shows.
        g_worldViewData.m_worlds[0]->m_picture = {&picture, 32, 32};
        for (const char* name : {"pelk.rsw", "ostiva.rsw"}) {
            WORLDVIEW_MARK mark;
            mark.m_mapName = name;
            // The route line runs between rectangle centres: (30, 45) for pelk and (100, 90) for
            // ostiva.
            mark.mapRect = g_worldViewData.m_worlds[0]->FindMapRect(name)->rect;
            g_worldViewData.m_mapMarks.push_back(mark);
        }
        m_renderer->Clear(true);
        // This only queues the quads; DrawScene below renders them, and the pixels can be read
        // back after that.
        map.DrawOverlay(*MakeRendererCanvas(map));
        ASSERT_TRUE(m_renderer->DrawScene());
    }
    const auto px = ReadBack();
    struct Sample {
        const char* what;
        int x, y;
        bool light;  // lightened by the line or the face, else the ground
    };
    // The line falls 45 pixels over 70, so at x = 65 it is at y = 67.5 and at x = 90 near 83.6. At
    // x = 35 it is near y = 48, about 9 pixels from the face sample and beyond its half width of
    // 5. The last two samples are some 50 pixels off it.
    for (const Sample s : {Sample{"the line's middle", 65, 67, true}, Sample{"on the line near its end", 90, 84, true},
                           Sample{"the face, beside the line", 35, 38, true},
                           Sample{"the picture above the line", 100, 40, false},
                           Sample{"the picture below the line", 40, 100, false}}) {
        const uint32_t pixel = At(px, s.x, s.y);
        // The line is white at alpha 0x99, about 60 %, which blended over blue 0x2E gives about
        // 0xAB.
        if (s.light) EXPECT_GT(pixel & 0xFF, 0x80u) << s.what << ": " << std::hex << pixel;
        else EXPECT_TRUE(NearRgb(pixel, kGround)) << s.what << ": " << std::hex << pixel;
    }
    // Drops the global's pointer to the local picture before that texture is destroyed.
    g_worldViewData = CWorldViewData();
    g_texMgr->SetBitmapLoader(nullptr);
}

// The world's picture is read from the interface folder as the map opens:
// its size lays the maps out over it.
TEST_F(WorldMapPixelTest, TheWorldPictureIsReadFromTheInterfaceFolder) {
    FakeWindowServices services;
    services.screenWidth = kWidth;
    services.screenHeight = kHeight;
    shell::ScopedInstall<IWindowServices> installed{&services};
    g_worldViewData = CWorldViewData();
    auto world = std::make_unique<WORLDVIEW_WORLD>();
    world->m_name = "Verdance";
    world->m_pictureName = "worldview\\verdance.bmp";
    world->AddMapRect(101, "Fields", MapAt("pelk.rsw", 10, 30, 50, 60));
    g_worldViewData.m_worlds.push_back(std::move(world));
    std::vector<std::string> asked;
    g_texMgr->SetBitmapLoader([&asked](const char* name, TexBitmap& out) {
        asked.emplace_back(name);
        // Width and height differ, so swapping them would fail the size checks.
        out.width = 64, out.height = 48;
        out.pixels.assign(64 * 48, 0xFF000000 | kGround);
        return true;
    });
    {
        UIQoMapWnd map([] { return std::string("pelk.rsw"); });
        map.Create(kWidth, kHeight);
        const WORLDVIEW_WORLD& shown = *g_worldViewData.m_worlds[0];
        EXPECT_NE(shown.m_picture.texture, nullptr);
        EXPECT_EQ(shown.m_picture.width, 64);
        EXPECT_EQ(shown.m_picture.height, 48);
    }
    const std::string folder = QV_UI_FOLDER;
    const auto picture = std::find_if(asked.begin(), asked.end(), [](const std::string& name) {
        return name.find("verdance.bmp") != std::string::npos;
    });
    // Stops here when nothing matched, since the lines below dereference the iterator.
    ASSERT_NE(picture, asked.end());
    EXPECT_NE(picture->find(folder + "worldview\\verdance.bmp"), std::string::npos) << *picture;
    // The folder must be put in front once only; a name that already carries it would show it
    // twice in a row.
    EXPECT_EQ(picture->find(folder + folder), std::string::npos) << *picture;
    g_worldViewData = CWorldViewData();
    // The loader holds a reference to the local list of names, so it must be removed before the
    // test returns.
    g_texMgr->SetBitmapLoader(nullptr);
}

} // namespace
