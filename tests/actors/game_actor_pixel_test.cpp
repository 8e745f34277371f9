// An actor on the sample map through the camera on a real OpenGL device:
// it stands (the stand block's colour over its cell), walks a found path
// (the walk block's colour where it is at fixed times), attacks, and dies
// (the dead block, laid on the ground, until its corpse replaces it), under
// a name tag that follows it. The same on messages: it appears, walks,
// emotes, is hit, dies and speaks in a balloon that goes after 5 s.
#include "../ui/fake_window_services.h"
#include "../world/sample_map_sprite_fixture.h"
#include "action_sprites.h"
#include "actors/actor_records.h"
#include "actors/msg_effect.h"
#include "ui/manager/ui_window_mgr.h"
#include "actors/player.h"
#include "game_actor_fixture.h"
#include "session/session.h"
#include "sprite_spots.h"
#include "sprite_files.h"
#include "sample-world/sample_common_sprites.h"

namespace {

constexpr float kScale = 4;  // the blocks drawn four times their size
constexpr int kMapWidth = 24, kMapHeight = 16;

// A name tag: a 140 x 10 balloon drawn as a 20-pixel grey block at its
// middle, the rest see-through.
class NameTag : public UIWindow {
public:
    static constexpr uint32_t kColor = 0xFF808080;
    void OnDraw() override
    {
        ClearDC(kColorKey);
        ClearDCRect(kColor, 60, 0, 80, 10);
    }
};

class GameActorPixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        // The blocks' own colours: no cell light on them.
        g_lightmapOn = 0;
        shell::Install<IWindowServices>(&m_services);
        g_windowMgr.SetScreenSize(kWidth, kHeight);
    }
    void TearDown() override
    {
        g_windowMgr.DestroyAllWindows();
        shell::Install<IWindowServices>(nullptr);
        SampleMapSpritePixelTest::TearDown();
    }

    // One frame through the camera; the colour of the block's middle.
    uint32_t BlockColour(CView& view, const CGameActor& actor, int action)
    {
        DrawFrame(view);
        const ScreenPoint foot = Project(view, actor.m_position, kScale);
        const float p = foot.pixelsPerPixel;
        EXPECT_GT(p * float(ActionBlocks()[ActionBlockIndex(action)].width), 6.0f);
        const int x = int(foot.x), y = int(foot.y - p * kActionBlockHeight / 2);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << " " << y;
        const std::vector<uint32_t> px = ReadBack();
        return px[size_t(std::clamp(y, 0, kHeight - 1)) * kWidth + size_t(std::clamp(x, 0, kWidth - 1))] & 0xFFFFFF;
    }
    // One frame of the world with the windows over it; the screen.
    std::vector<uint32_t> FrameWithWindows(CView& view, CGameActor& actor)
    {
        ++m_renderer->m_frameCount;
        m_renderer->Clear(true);
        view.Render();
        actor.UpdateBalloons();  // at the screen point just drawn
        g_windowMgr.DrawAllWindows();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y)
    {
        return px[size_t(std::clamp(y, 0, kHeight - 1)) * kWidth + size_t(std::clamp(x, 0, kWidth - 1))] & 0xFFFFFF;
    }
    // The tag's block sits over the actor's screen point, lifted by the
    // balloons' lift (on this small screen the four-fold blocks reach
    // higher than that).
    void ExpectTagAbove(CView& view, CGameActor& actor, NameTag& tag)
    {
        const std::vector<uint32_t> px = FrameWithWindows(view, actor);
        const int x = actor.m_screenX, y = tag.m_y + 5;
        EXPECT_EQ(tag.m_x, x - 70);
        EXPECT_LT(tag.m_y + tag.m_h, actor.m_screenY - int(actor.m_screenScale * float(kHeight * 81 / 480)));
        EXPECT_TRUE(Near(At(px, x, y), 128, 128, 128, 12)) << std::hex << At(px, x, y);
        EXPECT_FALSE(Near(At(px, x - 20, y), 128, 128, 128, 12)) << std::hex << At(px, x - 20, y);
    }
    static bool IsBlock(uint32_t pixel, int action)
    {
        const ActionBlock& b = ActionBlocks()[ActionBlockIndex(action)];
        return Near(pixel, b.red, b.green, b.blue, 12);
    }

    FakeWindowServices m_services;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode{kMapWidth, kMapHeight};
};

TEST_F(GameActorPixelTest, StandsWalksAFoundPathAttacksAndDies)
{
    AddActionBlockBody(m_actors);
    m_world.Load();
    ASSERT_TRUE(m_worldNeighbours.errors.empty());
    ASSERT_NE(m_world.m_attr, nullptr);
    ASSERT_NE(m_world.m_player, nullptr);
    ShowTexturesAlone();
    m_mode.heights = m_world.m_attr;
    m_mode.finder.SetAttr(m_world.m_attr);

    // A monster on cell (3, 2), on the dry ground west of the pond; the
    // user's character, hidden, holds the camera on the same cell.
    constexpr int kStartX = 3, kStartY = 2, kGoalX = 6;
    auto* actor = new TestActor;
    actor->m_id = 41;
    actor->m_job = 1002;
    actor->m_scale = kScale;
    actor->m_shadowVisible = 0;
    m_mode.CellToWorld(kStartX, kStartY, actor->m_position[0], actor->m_position[2]);
    AddActorInPlayersPlace(actor);

    CView view(m_viewNeighbours);
    AimFixedCamera(view);

    // Its name tag, set by the test as its name balloon.
    auto* tag = new NameTag;
    tag->Create(140, 10);
    g_windowMgr.AddWindow(tag);
    actor->m_nameBalloon = tag;

    // Stands.
    actor->SetState(0, 0);
    ASSERT_TRUE(actor->OnProcess());
    uint32_t pixel = BlockColour(view, *actor, 0);
    EXPECT_TRUE(IsBlock(pixel, 0)) << std::hex << pixel;
    ExpectTagAbove(view, *actor, *tag);
    const int standingX = actor->m_screenX;

    // Walks a found path east; at every arrival it is near that cell's
    // centre, drawn with the walk block.
    m_session.serverTime = 80000;
    m_actors.now = 80000;
    actor->m_pathStartTime = m_session.serverTime;
    actor->m_lastServerTime = m_session.serverTime;
    ASSERT_TRUE(actor->FindPath(kStartX, kStartY, 8, 8, kGoalX, kStartY, 150));
    const std::vector<PATH_STEP> steps = actor->m_path.m_steps;
    actor->SetState(1, 0);
    for (size_t i = 1; i + 1 < steps.size(); ++i) {
        SCOPED_TRACE(i);
        for (uint32_t t = m_session.serverTime + 24; t < steps[i].time; t += 24) {
            m_session.serverTime = m_actors.now = t;
            ASSERT_TRUE(actor->OnProcess());
        }
        m_session.serverTime = m_actors.now = steps[i].time;
        ASSERT_TRUE(actor->OnProcess());
        float x, z;
        m_mode.CellToWorld(steps[i].x, steps[i].y, x, z);
        EXPECT_NEAR(actor->m_position[0], x, 0.5f);
        EXPECT_NEAR(actor->m_position[2], z, 0.01f);
        EXPECT_EQ(actor->m_state, 1);
        pixel = BlockColour(view, *actor, 8);
        EXPECT_TRUE(IsBlock(pixel, 8)) << std::hex << pixel;
        ExpectTagAbove(view, *actor, *tag);
    }
    EXPECT_NE(actor->m_screenX, standingX);  // the tag has followed it
    m_session.serverTime = m_actors.now = steps.back().time;
    ASSERT_TRUE(actor->OnProcess());
    float goalX, goalZ;
    m_mode.CellToWorld(kGoalX, kStartY, goalX, goalZ);
    EXPECT_EQ(actor->m_state, 0);
    EXPECT_EQ(actor->m_position[0], goalX);
    EXPECT_EQ(actor->m_position[1], m_world.m_attr->GetHeight(goalX, goalZ));
    pixel = BlockColour(view, *actor, 0);
    EXPECT_TRUE(IsBlock(pixel, 0)) << std::hex << pixel;

    // Attacks.
    actor->SetState(2, 0);
    ASSERT_TRUE(actor->OnProcess());
    pixel = BlockColour(view, *actor, 80);
    EXPECT_TRUE(IsBlock(pixel, 80)) << std::hex << pixel;

    // Dies: the dead block on the ground; once its motion has played the
    // monster leaves a corpse and goes.
    actor->SetState(3, 0);
    ASSERT_TRUE(actor->OnProcess());
    EXPECT_TRUE(actor->m_fixedDepth);
    pixel = BlockColour(view, *actor, 64);
    EXPECT_TRUE(IsBlock(pixel, 64)) << std::hex << pixel;
    m_actors.now += 24 * 4 * 2;
    EXPECT_FALSE(actor->OnProcess());
    EXPECT_EQ(m_mode.corpses.size(), 1u);
    actor->m_nameBalloon = nullptr;  // the test's own
    m_world.RemoveActor(41);
}

TEST_F(GameActorPixelTest, OnMessagesItAppearsWalksEmotesIsHitDiesAndSpeaks)
{
    AddActionBlockBody(m_actors);
    m_world.Load();
    ASSERT_NE(m_world.m_attr, nullptr);
    ShowTexturesAlone();
    m_mode.heights = m_world.m_attr;
    m_mode.finder.SetAttr(m_world.m_attr);
    m_session.serverTime = m_actors.now = 80000;

    constexpr int kStartX = 3, kStartY = 2, kGoalX = 6;
    auto* actor = new TestActor;
    actor->m_job = 1002;
    actor->m_scale = kScale;
    actor->m_shadowVisible = 0;
    m_world.AddActor(actor);
    CPlayer& player = *m_world.m_player;
    m_mode.CellToWorld(kStartX, kStartY, player.m_position[0], player.m_position[2]);
    player.m_position[1] = m_world.m_attr->GetHeight(player.m_position[0], player.m_position[2]);
    player.m_visible = 0;
    CView view(m_viewNeighbours);
    AimFixedCamera(view);

    // 4: it appears standing on its cell.
    ACTOR_APPEAR_INFO appear{};
    appear.id = 41;
    appear.job = 1002;
    appear.cellX = kStartX;
    appear.cellY = kStartY;
    appear.moveSpeed = 150;
    actor->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&appear), 0);
    EXPECT_EQ(actor->m_id, 41u);
    EXPECT_EQ(actor->m_position[0], player.m_position[0]);
    ASSERT_TRUE(actor->OnProcess());
    uint32_t pixel = BlockColour(view, *actor, 0);
    EXPECT_TRUE(IsBlock(pixel, 0)) << std::hex << pixel;

    // 0: it walks a found path east, drawn walking on the way.
    ACTOR_PATH_INFO path{int32_t(m_session.serverTime), kStartX, kStartY, 8, 8, kGoalX, kStartY};
    actor->m_lastServerTime = m_session.serverTime;
    actor->SendMsg(nullptr, 0, reinterpret_cast<intptr_t>(&path));
    ASSERT_EQ(actor->m_state, 1);
    const uint32_t end = actor->m_path.GetEndTime();
    for (uint32_t t = m_session.serverTime + 24; int32_t(t - end) < 0; t += 24) {
        m_session.serverTime = m_actors.now = t;
        ASSERT_TRUE(actor->OnProcess());
        if (t - uint32_t(path.startTime) == 24 * 8) {
            pixel = BlockColour(view, *actor, 8);
            EXPECT_TRUE(IsBlock(pixel, 8)) << std::hex << pixel;
        }
    }
    m_session.serverTime = m_actors.now = end + 24;
    ASSERT_TRUE(actor->OnProcess());
    EXPECT_EQ(actor->m_state, 0);
    float goalX, goalZ;
    m_mode.CellToWorld(kGoalX, kStartY, goalX, goalZ);
    EXPECT_EQ(actor->m_position[0], goalX);

    // 21: an emotion over it (the recorded effect has no sprite: it draws nothing).
    actor->SendMsg(nullptr, 21, 5);
    ASSERT_EQ(m_mode.msgEffects.size(), 1u);
    EXPECT_EQ(m_mode.msgEffects[0]->m_emotion, 5);
    EXPECT_EQ(m_mode.msgEffects[0]->m_actor, actor);

    // 7: a chat balloon over it, above the sprite, gone after 5 s.
    const std::vector<uint32_t> before = FrameWithWindows(view, *actor);
    actor->SendMsg(nullptr, 7, reinterpret_cast<intptr_t>("Fair winds over Tarnwick"));
    ASSERT_NE(actor->m_chatBalloon, nullptr);
    const UIWindow& balloon = *actor->m_chatBalloon;
    std::vector<uint32_t> px = FrameWithWindows(view, *actor);
    const int bx = balloon.m_x + balloon.m_w / 2, by = balloon.m_y + balloon.m_h / 2;
    EXPECT_LE(balloon.m_y + balloon.m_h, actor->m_screenY - int(actor->m_screenScale * float(kHeight * 81 / 480)));
    EXPECT_NE(At(px, bx, by), At(before, bx, by)) << std::hex << At(px, bx, by);
    m_actors.now += 5001;
    ASSERT_TRUE(actor->OnProcess());
    EXPECT_EQ(actor->m_chatBalloon, nullptr);
    g_windowMgr.PurgeDeletedWindows();
    px = FrameWithWindows(view, *actor);
    EXPECT_EQ(At(px, bx, by), At(before, bx, by));

    // 27: a hit queued and delivered as 26 at its time: the hit pose, then
    // it stands again.
    DELAYED_ACTOR_MSG hit;
    hit.m_messageId = 26;
    hit.m_damage = 12;
    hit.m_dueTime = m_actors.now + 48;
    hit.m_attackerId = 2000001;
    hit.m_targetId = 41;
    hit.m_hitKind = -2;
    hit.m_hitMotionFactor = 1.0f;
    actor->SendMsg(nullptr, 27, reinterpret_cast<intptr_t>(&hit));
    ASSERT_TRUE(actor->OnProcess());
    EXPECT_EQ(actor->m_state, 0);
    m_actors.now += 48;
    ASSERT_TRUE(actor->OnProcess());
    EXPECT_EQ(actor->m_state, 4);
    for (int step = 0; step < 100 && actor->m_state == 4; ++step) {
        m_actors.now += 24;
        m_session.serverTime += 24;
        ASSERT_TRUE(actor->OnProcess());
    }
    EXPECT_EQ(actor->m_state, 0);
    pixel = BlockColour(view, *actor, 0);
    EXPECT_TRUE(IsBlock(pixel, 0)) << std::hex << pixel;

    // 28: it dies, laid on the ground.
    actor->SendMsg(nullptr, 28);
    EXPECT_EQ(actor->m_state, 3);
    ASSERT_TRUE(actor->OnProcess());
    pixel = BlockColour(view, *actor, 64);
    EXPECT_TRUE(IsBlock(pixel, 64)) << std::hex << pixel;
    for (RecordedMsgEffect* effect : m_mode.MsgEffects()) effect->SendMsg(nullptr, 49);
    m_world.RemoveActor(int32_t(actor->m_id));
}

// 88: damage digits float over a hit actor, in the number's colour (the
// sample digit sheet is white): red pixels above it that the frame before
// did not have.
TEST_F(GameActorPixelTest, DamageDigitsFloatOverTheActor)
{
    AddActionBlockBody(m_actors);
    // The sample world's digit sheet under the name the digits ask for.
    constexpr const char* kDigits = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda";
    for (const sampleworld::SampleFile& file : sampleworld::SampleCommonSprites()) {
        if (file.path.find("shadow") != std::string::npos) continue;
        const std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
        if (file.path.ends_with(".spr")) AddSprite(m_actors, std::string(kDigits) + ".spr", bytes);
        if (!file.path.ends_with(".act")) continue;
        auto act = std::make_unique<CActRes>(m_actors.images);
        ASSERT_TRUE(act->ReadFrom(bytes.data(), bytes.size(), std::string(kDigits) + ".act"));
        m_actors.resources[std::string(kDigits) + ".act"] = std::move(act);
    }
    m_world.Load();
    ASSERT_NE(m_world.m_attr, nullptr);
    ShowTexturesAlone();
    m_mode.heights = m_world.m_attr;
    auto* actor = new TestActor;
    actor->m_id = 41;
    actor->m_job = 1002;
    actor->m_scale = kScale;
    actor->m_shadowVisible = 0;
    m_mode.CellToWorld(4, 3, actor->m_position[0], actor->m_position[2]);
    AddActorInPlayersPlace(actor);
    CView view(m_viewNeighbours);
    AimFixedCamera(view);

    // The world's frame with the message effects the actor added over it.
    auto frame = [&] {
        ++m_renderer->m_frameCount;
        m_renderer->Clear(true);
        view.Render();
        for (CGameObject* object : m_actors.world) object->Render(view.m_view);
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    };
    const ScreenPoint foot = Project(view, actor->m_position, kScale);
    auto redAbove = [&](const std::vector<uint32_t>& px) {
        int count = 0;
        for (int y = std::max(0, int(foot.y) - kHeight / 2); y < int(foot.y); ++y)
            for (int x = std::max(0, int(foot.x) - 60); x < std::min(kWidth, int(foot.x) + 60); ++x) {
                const uint32_t p = At(px, x, y);
                count += (p >> 16 & 255) > 150 && (p >> 8 & 255) < 80 && (p & 255) < 80;
            }
        return count;
    };
    // The monster's own sprite shows a little red of its own: the digits add to it.
    const std::vector<uint32_t> before = frame();
    const int redBefore = redAbove(before);
    actor->SendMsg(nullptr, 88, 38, intptr_t(0xFFFF0000), 14);
    ASSERT_EQ(actor->m_attached.size(), 2u);
    const std::vector<uint32_t> after = frame();
    EXPECT_GT(redAbove(after), redBefore + 20);
    m_actors.ClearWorld();
    m_world.RemoveActor(41);
}

} // namespace
