// Model actors and corpses on the sample map through the camera on a real
// OpenGL device: the writer-made scarecrow stands in its straw colour on
// its cell, shows its dark back once it has turned away, and its corpse
// stops showing once its alpha has fallen.
#include <algorithm>
#include <cmath>

#include "../world/sample_map_sprite_fixture.h"
#include "actors/granny_corpse3d.h"
#include "actors/granny_game_actor.h"
#include "fake_game_actor_neighbours.h"
#include "files/file_mgr.h"
#include "files/formats/gr2_anim_cache.h"
#include "files/formats/gr2_res.h"
#include "files/temp_dir.h"
#include "models/glb_writer.h"
#include "recording_actor_game_mode.h"

namespace {

constexpr int kMapWidth = 24, kMapHeight = 16;
constexpr int kCellX = 5, kCellY = 4;  // dry ground west of the pond
constexpr const char* kModel = "scarecrow_6.gr2";

class GrannyActorPixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        g_lightmapOn = 0;
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        const std::vector<uint8_t> bytes = models::WriteGlb(models::ScarecrowModel());
        ASSERT_TRUE(m_dir.Write("data/model/3dmob/scarecrow_6.gr2", std::string(bytes.begin(), bytes.end())));
        auto res = std::make_unique<C3dGrannyModelRes>();
        ASSERT_TRUE(res->Load("model\\3dmob\\scarecrow_6.gr2"));
        m_actors.resources[kModel] = std::move(res);
        m_world.Load();
        ASSERT_NE(m_world.m_attr, nullptr);
        ShowTexturesAlone();
        m_mode.heights = m_world.m_attr;
        m_mode.CellToWorld(kCellX, kCellY, m_at[0], m_at[2]);
        m_at[1] = m_world.m_attr->GetHeight(m_at[0], m_at[2]);
    }
    void TearDown() override
    {
        GetGrannyAnimCache().Free();
        SampleMapSpritePixelTest::TearDown();
        m_actors.resources.clear();
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }
    // The frame's pixels in a box from `half` pixels left of a world point
    // to `half` right, and from `up` pixels above it down to it.
    std::vector<uint32_t> Above(CView& view, const float position[3], int half, int up)
    {
        DrawFrame(view);
        const ScreenPoint at = Project(view, position, 1);
        const std::vector<uint32_t> px = ReadBack();
        std::vector<uint32_t> out;
        for (int y = int(at.y) - up; y <= int(at.y); ++y)
            for (int x = int(at.x) - half; x <= int(at.x) + half; ++x)
                if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) out.push_back(px[size_t(y) * kWidth + size_t(x)] & 0xFFFFFF);
        return out;
    }
    // The straw front and the sack back, at either light level (the full
    // colour or half of it), told from the grass, the sandy path and the
    // cliffs around them.
    static bool Straw(uint32_t p)
    {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return r > 100 && g > 80 && b < 70 && r > g;
    }
    static bool Sack(uint32_t p)
    {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return r > b + 10 && r < 100 && g < 70 && r > g && b < 40;
    }
    static size_t Count(const std::vector<uint32_t>& px, bool (*test)(uint32_t))
    {
        return size_t(std::count_if(px.begin(), px.end(), test));
    }

    TempDir m_dir;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode{kMapWidth, kMapHeight};
    float m_at[3] = {};
};

TEST_F(GrannyActorPixelTest, TheScarecrowStandsInStrawOnItsCellAndTurnsItsBack)
{
    CView view(m_viewNeighbours);
    auto* actor = new C3dGrannyGameActor(kModel);
    actor->m_id = 7001;
    std::copy(m_at, m_at + 3, actor->m_position);
    actor->SetJobLook(1490, 0, 0);
    actor->m_rotation = 0;
    AddActorInPlayersPlace(actor);
    AimFixedCamera(view);
    actor->OnProcess();  // the first step takes the facing at once
    const std::vector<uint32_t> front = Above(view, m_at, 40, 120);
    EXPECT_GT(Count(front, Straw), 40u);
    EXPECT_LT(Count(front, Sack), Count(front, Straw) / 3);

    // Turned half round, six degrees a step: the back faces the camera.
    actor->m_rotation = 180;
    for (int step = 0; step < 30; ++step) actor->OnProcess();
    EXPECT_NEAR(std::fmod(actor->m_facing, 360.0f), 0, 12.5f);
    const std::vector<uint32_t> back = Above(view, m_at, 40, 120);
    EXPECT_GT(Count(back, Sack), 40u);
    EXPECT_LT(Count(back, Straw), Count(back, Sack) / 3);
}

TEST_F(GrannyActorPixelTest, ACorpseStopsShowingAsItsAlphaFalls)
{
    CView view(m_viewNeighbours);
    CPlayer& player = *m_world.m_player;
    std::copy(m_at, m_at + 3, player.m_position);
    player.m_visible = 0;
    AimFixedCamera(view);
    auto* corpse = new CGrannyCorpse3d(kModel);
    std::copy(m_at, m_at + 3, corpse->m_position);
    corpse->m_facing = 180;
    m_world.m_objects.push_back(corpse);
    const struct Step {
        int frame;
        bool shown;
    } steps[] = {{0, true}, {355, true}, {380, true}, {560, false}, {600, false}};
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        while (frame <= s.frame) {
            corpse->OnProcess();
            ++frame;
        }
        const std::vector<uint32_t> px = Above(view, m_at, 40, 120);
        if (s.shown) EXPECT_GT(Count(px, Straw), 40u);
        else EXPECT_EQ(Count(px, Straw), 0u);
    }
}

} // namespace
