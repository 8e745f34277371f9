// The frame's digit overlays where the map ranks its players: the user's
// rank over the number ranked at the bottom right, and while the user
// holds the first rank the time held at the top with, for its first three
// seconds, the time-attack banner, played once a run.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/player.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "game/time_font.h"
#include "game_services_fixture.h"
#include "platform/gl/recording_gpu.h"
#include "render/device.h"
#include "render/reader_textures.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "session/session.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

namespace gametest {
namespace {

// "이팩트\" in the data's code page.
const std::string kFolder = "\xC0\xCC\xC6\xD1\xC6\xAE\\";

// A font of `glyphs` pictures in action 0: picture k is 2 + 2k pixels wide
// and `height` high, so a drawn quad's width tells its glyph.
struct Font {
    Font(int glyphs, int height) : act(images)
    {
        sprites::SprFile file;
        sprites::ActData data;
        std::vector<sprites::ActMotionData> motions;
        for (int k = 0; k < glyphs; ++k) {
            const int width = 2 + 2 * k;
            file.paletteImages.push_back(
                {uint16_t(width), uint16_t(height), std::vector<uint8_t>(size_t(width * height), 1)});
            sprites::ActLayerData layer;
            layer.imageIndex = k;
            layer.imageWidth = width;
            layer.imageHeight = height;
            sprites::ActMotionData motion;
            motion.layers = {layer};
            motions.push_back(motion);
        }
        data.actions.push_back(motions);
        const auto sprBytes = sprites::WriteSpr(file);
        EXPECT_TRUE(spr.LoadFromMemory(sprBytes.data(), sprBytes.size(), "font.spr"));
        const auto actBytes = sprites::WriteAct(data);
        EXPECT_TRUE(act.ReadFrom(actBytes.data(), actBytes.size(), "font.act"));
    }
    NoSpriteImages images;
    CSprRes spr;
    CActRes act;
};

// A drawn picture: its glyph (from its width) and its box.
struct Drawn {
    int glyph;
    float left, top;
    int height;
    bool operator==(const Drawn&) const = default;
};

class TimeFontTest : public GameServicesTest {
protected:
    static void SetUpTestSuite()
    {
        s_render = std::make_unique<RenderSystem>();
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());
        ASSERT_EQ(g_3dDevice->CreateWithGpu(std::make_unique<platform::RecordingGpu>(256, 256), kDeviceBackBuffer),
                  kDevOk);
        s_renderer = s_render->CreateRenderer();
    }
    static void TearDownTestSuite()
    {
        shell::Install<IReaderTextures>(nullptr);
        s_render.reset();
        s_renderer = nullptr;
    }

    TimeFontTest()
    {
        if (!mode->World()->m_player) mode->World()->CreatePlayer();
        names.width = 640;
        names.height = 480;
        for (const auto& [base, font] : {std::pair{"RankFont", &rankFont}, {"TimeFont", &timeFont},
                                         {"TimeAttack", &banner}}) {
            names.sprites[kFolder + base + ".spr"] = &font->spr;
            names.actions[kFolder + base + ".act"] = &font->act;
        }
        game::ResetTimeAttackBanner();
        g_session.m_mapProperty17 = 0;
        g_session.m_rankOneSince = 0;
        s_renderer->ClearRenderList();
    }
    ~TimeFontTest() override
    {
        s_renderer->ClearRenderList();
    }
    CPlayer& Player() { return *mode->World()->m_player; }

    // The pictures queued since the last call, left to right.
    std::vector<Drawn> Pictures()
    {
        std::vector<Drawn> out;
        for (auto& [key, prim] : s_renderer->m_lateBlendList) {
            const D3DTLVERTEX* v = prim->m_vertices;
            const float left = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
            const float right = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
            const float top = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
            const float bottom = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
            out.push_back({int(std::lround(right - left + 1)) / 2 - 1, left, top, int(std::lround(bottom - top + 1))});
        }
        std::sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) { return a.left < b.left; });
        s_renderer->ClearRenderList();
        return out;
    }
    // Where a glyph drawn at (x, y) lies: the writer's pictures are centred
    // on their place.
    Drawn At(int glyph, int x, int y, int height) const
    {
        const int width = 2 + 2 * glyph;
        return {glyph, float(x - width / 2) + 0.5f, float(y - height / 2) + 0.5f, height};
    }

    static inline std::unique_ptr<RenderSystem> s_render;
    static inline CRenderer* s_renderer = nullptr;
    Font rankFont{11, 4}, timeFont{11, 6}, banner{3, 30};
};

TEST(TimeFontGlyphs, GroupsFromTheHighestThatIsNotZero)
{
    struct Case {
        uint32_t seconds;
        bool secondsOnly;
        std::vector<int> glyphs;
    };
    const Case cases[] = {
        {7, false, {0, 7}},
        {65, false, {0, 1, 10, 0, 5}},
        {3600, false, {0, 1, 10, 0, 0, 10, 0, 0}},
        {90061, false, {0, 1, 10, 0, 1, 10, 0, 1, 10, 0, 1}},  // a day, an hour, a minute, a second
        {150, true, {5, 0}},                                   // seconds only: the last two digits
        {0, false, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(game::TimeFontGlyphs(c.seconds, c.secondsOnly), c.glyphs) << c.seconds;
    EXPECT_EQ(game::RankDigits(12), (std::vector<int>{1, 2}));
    EXPECT_EQ(game::RankDigits(0), (std::vector<int>{0}));
    EXPECT_EQ(game::RankDigits(123456), (std::vector<int>{9, 9, 9, 9}));
}

TEST_F(TimeFontTest, TheRankOverTheNumberRankedShowsOnRankingMapsOnly)
{
    Player().m_pkRank = 3;
    Player().m_pkRankTotal = 12;
    mode->OnUpdate();
    EXPECT_TRUE(Pictures().empty()) << "a map that ranks no one";

    mode->World()->m_mapModeA = 1;  // a player-kill map
    mode->OnUpdate();
    // The total's digits from x 585 on at y 450, the separator at (560,
    // 440), the rank's ones digit at (535, 430).
    EXPECT_EQ(Pictures(), (std::vector<Drawn>{At(3, 535, 430, 4), At(10, 560, 440, 4), At(1, 585, 450, 4),
                                              At(2, 610, 450, 4)}));
    mode->World()->m_mapModeA = 0;
    g_session.m_mapProperty17 = 1;  // or a map of property 17
    mode->OnUpdate();
    EXPECT_EQ(Pictures().size(), 4u);
    Player().m_pkRank = 0;  // no rank: nothing
    mode->OnUpdate();
    EXPECT_TRUE(Pictures().empty());
}

TEST_F(TimeFontTest, TheFirstRankShowsItsTimeAndTheBannerPlaysOnce)
{
    g_session.m_mapProperty17 = 1;
    Player().m_pkRank = 1;
    Player().m_pkRankTotal = 1;  // alone: no time attack
    mode->DrawTimeAttack();
    EXPECT_TRUE(Pictures().empty());

    Player().m_pkRankTotal = 2;
    g_session.m_rankOneSince = clock.NowMs() - 65000;  // held 65 s: "01:05", no banner
    mode->DrawTimeAttack();
    EXPECT_EQ(Pictures(), (std::vector<Drawn>{At(0, 220, 40, 6), At(1, 260, 40, 6), At(10, 300, 40, 6),
                                              At(0, 340, 40, 6), At(5, 380, 40, 6)}));

    // Just won: "00" and the banner, centred (its first picture is 2 wide)
    // at y 120, three frames a picture until its three pictures are shown.
    g_session.m_rankOneSince = clock.NowMs() - 100;
    std::vector<int> bannerPictures;
    for (int pass = 0; pass < 12; ++pass) {
        mode->DrawTimeAttack();
        for (const Drawn& d : Pictures())
            if (d.height == 30) {
                EXPECT_EQ(d.top, 120 - 15 + 0.5f);
                EXPECT_EQ(d.left, float(320 - 1 - (2 + 2 * d.glyph) / 2) + 0.5f);
                bannerPictures.push_back(d.glyph);
            }
    }
    EXPECT_EQ(bannerPictures, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
    // A later first rank in the same run shows no banner.
    g_session.m_rankOneSince = clock.NowMs();
    mode->DrawTimeAttack();
    const std::vector<Drawn> later = Pictures();
    EXPECT_TRUE(std::none_of(later.begin(), later.end(), [](const Drawn& d) { return d.height == 30; }));
}

} // namespace
} // namespace gametest
