// Status 416 greys an actor, a dropped ground item blinks yellow and the
// pointer mark shows on the ground, each a writer-made white or red sprite
// on a real OpenGL device seen through a fixed camera.
#include <cstdio>
#include <vector>

#include "../data/data_test_env.h"
#include "../render/gl_fixture.h"
#include "actors/ground_item.h"
#include "actors/mouse_pointer.h"
#include "fake_sprite_draw_neighbours.h"
#include "recording_actor_game_mode.h"
#include "session/session.h"
#include "shell/math/math3d.h"
#include "sprite_files.h"
#include "text/msg_str.h"

namespace {

constexpr uint8_t kGrey = 0x80;

// `actions` actions of one clip each, the clip's image standing on the foot
// point.
sprites::ActData ClipActions(int actions, int width, int height)
{
    sprites::ActData data = OneClip(-width / 2, -height, 255);
    const std::vector<sprites::ActMotionData> action = data.actions.front();
    data.actions.assign(size_t(actions), action);
    return data;
}

class StatusItemPointerPixelTest : public GlDeviceTest {
protected:
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        BuildTrigTables();
        m_renderer->SetSize(kWidth, kHeight);
        m_view.MakeLookAt({0, -25, -50}, {0, 0, 0}, {0, -1, 0});
        m_draw.renderer = m_renderer;
        m_draw.factors = {0.0000001f, 0.0000001f, 0.0005f, 0.0005f, 56};
        m_mode.groundHeight = 0;
        LoadMsgStringTable();
    }
    void TearDown() override
    {
        ResetMsgStringTable();
        m_res.ClearWorld();
        GlDeviceTest::TearDown();
    }

    // The colour at the middle of a 16 x 16 sprite standing at the origin.
    uint32_t Middle(CRenderObject& object)
    {
        m_renderer->m_backgroundColor = 0xFF000000u | kGrey << 16 | kGrey << 8 | kGrey;
        m_renderer->ClearToBackground();
        object.Render(m_view);
        EXPECT_TRUE(m_renderer->DrawScene());
        const std::vector<uint32_t> px = ReadBack();
        D3DTLVERTEX foot;
        m_renderer->ProjectVertex({0, 0, 0}, m_view, &foot);
        const float p = m_renderer->GetScreenScale(foot.rhw);
        const int x = int(foot.x), y = int(foot.y - p * 8);
        return px[size_t(y) * kWidth + size_t(x)] & 0xFFFFFF;
    }

    FakeActorNeighbours m_res;
    FakeSpriteDrawNeighbours m_draw;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode;
    datatest::FakeText m_text;
    C3dMatrix m_view;
};

TEST_F(StatusItemPointerPixelTest, Status416GreysTheActorUntilItEnds)
{
    m_res.AddAct("body.act", ClipActions(8, 16, 16));
    AddSprite(m_res, "body.spr", SolidSprite(16, 16, 255, 255, 255));
    TestActor actor;
    actor.m_id = 41;
    actor.m_job = 1002;
    actor.SetActName("body.act");
    actor.SetSprName("body.spr");
    EXPECT_TRUE(Near(Middle(actor), 255, 255, 255)) << std::hex << Middle(actor);
    actor.SendMsg(nullptr, 110, 416, 1);
    EXPECT_TRUE(Near(Middle(actor), 0x40, 0x40, 0x40)) << std::hex << Middle(actor);
    actor.SendMsg(nullptr, 110, 416, 0);
    EXPECT_TRUE(Near(Middle(actor), 255, 255, 255)) << std::hex << Middle(actor);
}

TEST_F(StatusItemPointerPixelTest, ADroppedItemLandsAndBlinksYellow)
{
    const std::string sprite = g_session.GetItemSpriteName("512", true);
    m_res.AddAct(sprite + ".act", ClipActions(1, 16, 16));
    AddSprite(m_res, sprite + ".spr", SolidSprite(16, 16, 255, 255, 255));
    ITEM_APPEAR_INFO info{};
    std::snprintf(info.idText, sizeof info.idText, "512");
    info.objectId = 7001;
    info.cellX = m_mode.grid.m_width / 2;  // sub-cell (0, 0) of this cell is the origin
    info.cellY = m_mode.grid.m_height / 2;
    info.dropped = 1;
    info.amount = 1;
    info.identified = 1;
    auto* item = new CItem;
    m_res.AddWorldObject(item);
    item->SendMsg(nullptr, CItem::kMsgAppear, reinterpret_cast<intptr_t>(&info));
    const uint32_t dropped = m_res.now;

    m_res.now = dropped + 24 * 30;  // landed, not blinking
    m_res.StepWorld();
    ASSERT_EQ(item->m_falling, 0);
    EXPECT_TRUE(Near(Middle(*item), 255, 255, 255)) << std::hex << Middle(*item);
    m_res.now = dropped + 24 * 90 + 12;  // the blink
    m_res.StepWorld();
    EXPECT_TRUE(Near(Middle(*item), 255, 255, 0)) << std::hex << Middle(*item);
    m_res.now = dropped + 24 * 92 + 12;  // over
    m_res.StepWorld();
    EXPECT_TRUE(Near(Middle(*item), 255, 255, 255)) << std::hex << Middle(*item);
}

TEST_F(StatusItemPointerPixelTest, ThePointerMarkShowsWhiteOrRedAndHides)
{
    m_res.AddAct("cursors.act", ClipActions(CMousePointer::kAction + 1, 16, 16));
    AddSprite(m_res, "cursors.spr", SolidSprite(16, 16, 255, 255, 255));
    auto* pointer = new CMousePointer;
    m_res.AddWorldObject(pointer);
    EXPECT_TRUE(Near(Middle(*pointer), kGrey, kGrey, kGrey)) << std::hex << Middle(*pointer);  // not placed yet

    const float origin[2] = {0, 0};
    pointer->SendMsg(nullptr, CMousePointer::kMsgPlace, reinterpret_cast<intptr_t>(origin), 0);
    m_res.StepWorld();
    EXPECT_TRUE(Near(Middle(*pointer), 255, 255, 255)) << std::hex << Middle(*pointer);
    pointer->SendMsg(nullptr, CMousePointer::kMsgPlace, reinterpret_cast<intptr_t>(origin), 1);
    EXPECT_TRUE(Near(Middle(*pointer), 255, 0, 0)) << std::hex << Middle(*pointer);
    pointer->SendMsg(nullptr, CMousePointer::kMsgHide, 1);
    m_res.StepWorld();
    EXPECT_TRUE(Near(Middle(*pointer), kGrey, kGrey, kGrey)) << std::hex << Middle(*pointer);
}

} // namespace
