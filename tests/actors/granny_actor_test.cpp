// Model actors and corpses on the recording GPU: a writer-made scarecrow
// held by the fake resource manager, its animations in the process-wide
// animation cache, a fake clock, and the primitives each frame queues.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/corpse.h"
#include "actors/granny_corpse3d.h"
#include "actors/granny_game_actor.h"
#include "files/file_mgr.h"
#include "files/formats/gr2_anim_cache.h"
#include "files/formats/gr2_res.h"
#include "fake_game_actor_neighbours.h"
#include "recording_actor_game_mode.h"
#include "models/glb_writer.h"
#include "sprite_fixture.h"
#include "files/temp_dir.h"

namespace {

constexpr const char* kModel = "scarecrow_6.gr2";
constexpr int kMeshTriangles = 6;  // post, crossbar and head: two triangles each

class GrannyActorTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        Write("model/3dmob/scarecrow_6.gr2", models::ScarecrowModel());
        Write("model/3dmob_bone/6_move.gr2", models::ScarecrowFall("move", 2.0f));
        Write("model/3dmob_bone/6_attack.gr2", models::ScarecrowFall("attack", 1.0f));
        Write("model/3dmob_bone/6_dead.gr2", models::ScarecrowFall("dead", 1.0f));
        auto res = std::make_unique<C3dGrannyModelRes>();
        ASSERT_TRUE(res->Load("model\\3dmob\\scarecrow_6.gr2"));
        m_res.resources[kModel] = std::move(res);
        m_res.now = 10000;
    }
    void TearDown() override
    {
        GetGrannyAnimCache().Free();
        m_res.resources.clear();
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }
    void Write(const std::string& path, const models::GlbModel& model)
    {
        const std::vector<uint8_t> bytes = models::WriteGlb(model);
        ASSERT_TRUE(m_dir.Write("data/" + path, std::string(bytes.begin(), bytes.end())));
    }
    // A scarecrow of `job` standing at depth 60 in front of the camera.
    std::unique_ptr<C3dGrannyGameActor> Make(int job = 1500, const std::string& model = kModel)
    {
        auto actor = std::make_unique<C3dGrannyGameActor>(model);
        actor->m_id = 7001;
        actor->m_position[0] = 2;
        actor->m_position[2] = 62;
        actor->SetJobLook(job, 0, 0);
        return actor;
    }
    std::vector<CRenderPrim*> Opaque() const { return r->m_opaqueList; }

    TempDir m_dir;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode{40, 60};
};

TEST_F(GrannyActorTest, ActionGroupsPlayTheirAnimations)
{
    // Only the rows' move, attack and dead files exist: the other indices
    // start nothing, but every group stores its index.
    const struct Case {
        int action, playMode, index;
        bool played;
        int loops;
    } cases[] = {{0, 0, 0, false, 0},  {8, 0, 1, true, 0},   {16, 0, 0, false, 0}, {24, 0, 5, false, 0},
                 {32, 0, 11, false, 0}, {40, 0, 12, false, 0}, {48, 0, 4, false, 0}, {64, 1, 3, true, 1},
                 {80, 1, 2, true, 1},  {88, 0, 2, true, 0},   {96, 0, 0, false, 0}};
    auto actor = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        actor->SetAction(c.action, 7, c.playMode);
        EXPECT_EQ(actor->m_state, c.index);
        EXPECT_EQ(actor->m_animIndex, c.index);
        EXPECT_FLOAT_EQ(actor->Model().AnimClock(), 0);
        ASSERT_EQ(actor->Control(c.index) != nullptr, c.played);
        if (c.played) EXPECT_EQ(actor->Control(c.index)->loopCount, c.loops);
        // The previous action's control was freed with all the others.
        EXPECT_EQ(actor->Model().Instance()->controls.size(), c.played ? 1u : 0u);
    }
}

TEST_F(GrannyActorTest, AFasterAttackStepsTheClockFurtherAndEndsBackStanding)
{
    const struct Case {
        int action;
        float factor, clockAfter100ms;
    } cases[] = {{80, 0.5f, 0.4f}, {80, 1.0f, 0.0f}, {8, 0.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " at " << c.factor);
        auto actor = Make();
        actor->SetAction(c.action, 0, 1);
        actor->m_attackSpeedFactor = c.factor;
        m_res.now += 100;
        actor->ProcessMotion();
        EXPECT_NEAR(actor->Model().AnimClock(), c.clockAfter100ms, 1e-4);
        EXPECT_EQ(actor->m_holdMotion, c.action != 80);
    }
    // The one-second attack at half time ends after 250 ms of clock; the
    // actor stands again at normal speed.
    auto actor = Make();
    actor->SetAction(80, 0, 1);
    actor->m_attackSpeedFactor = 0.5f;
    m_res.now += 260;
    actor->ProcessMotion();
    EXPECT_EQ(actor->m_animIndex, 0);
    EXPECT_EQ(actor->m_attackSpeedFactor, 1.0f);
}

TEST_F(GrannyActorTest, TheModelTurnsSixDegreesAStepTheShortWay)
{
    // The first step takes the facing at once (180 - rotation); a target
    // 30 degrees away is then approached 6 degrees a step. Turning down to
    // it, the turn stops once 12 degrees away; turning up, 12 degrees short
    // still counts as out of line (348 the other way round), and the model
    // turns on to the target.
    const struct Case {
        float turn;
        std::vector<float> facings;
    } cases[] = {{-30, {156, 162, 168, 174, 180, 180}}, {30, {144, 138, 132, 132}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        auto actor = Make();
        actor->m_rotation = 30;
        actor->OnProcess();
        EXPECT_FLOAT_EQ(actor->m_facing, 150);
        actor->m_rotation = 30 + c.turn;
        for (float expected : c.facings) {
            actor->OnProcess();
            EXPECT_FLOAT_EQ(actor->m_facing, expected);
        }
    }
    // A rotation past a full turn is brought back under it.
    auto actor = Make();
    actor->m_rotation = 725.5f;
    actor->OnProcess();
    EXPECT_FLOAT_EQ(actor->m_rotation, 5);
    EXPECT_FLOAT_EQ(actor->m_facing, 175);
}

TEST_F(GrannyActorTest, ANinetyModelTiltsAQuarterTurn)
{
    const struct Case {
        const char* name;
        float tilt;
        C3dVector top;  // where the model's point (0, 10, 0) lands, facing 180, at the origin
    } cases[] = {{"scarecrow_6.gr2", 3.141592f, {0, -10, 0}}, {"guildflag90_1.gr2", 1.570796f, {0, 0, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(GrannyModelTiltX(c.name), c.tilt);
        C3dVector top;
        top.Transform({0, 10, 0}, GrannyModelMatrix(c.name, 180, {0, 0, 0}));
        EXPECT_NEAR(top.x, c.top.x, 1e-3);
        EXPECT_NEAR(top.y, c.top.y, 1e-3);
        EXPECT_NEAR(std::fabs(top.z), std::fabs(c.top.z), 1e-3);
    }
}

TEST_F(GrannyActorTest, EachTexturedMeshIsQueuedLitAndPicked)
{
    auto actor = Make();
    actor->m_pickable = 1;
    actor->OnProcess();
    actor->Render(m_view);
    const std::vector<CRenderPrim*> prims = Opaque();
    ASSERT_EQ(prims.size(), 2u);  // the front and the back
    for (CRenderPrim* prim : prims) {
        EXPECT_EQ(prim->m_vertexCount, kMeshTriangles * 3);
        EXPECT_NE(prim->m_texture, nullptr);
        // Light from straight above meets upright faces at 0: grey 127.
        EXPECT_EQ(prim->m_vertices[0].diffuse, 0xFF7F7F7Fu);
        // The model stands on its position and rises above it (screen up).
        for (int v = 0; v < prim->m_vertexCount; ++v) EXPECT_LE(prim->m_vertices[v].y, 128.5f);
    }
    ASSERT_EQ(m_mode.picks.size(), 1u);
    EXPECT_EQ(m_mode.picks[0].id, 7001);

    // Without an id, and for a model that cannot be had, nothing is queued.
    for (auto& [name, id] : {std::pair<std::string, uint32_t>{kModel, uint32_t(-1)}, {"missing_6.gr2", 7002u}}) {
        SCOPED_TRACE(name);
        r->ClearRenderList();
        auto other = Make(1500, name);
        other->m_id = id;
        other->OnProcess();
        other->Render(m_view);
        EXPECT_TRUE(Opaque().empty());
    }
}

TEST_F(GrannyActorTest, AModelOfMoreThanThirtyMeshesDrawsItsFirstThirty)
{
    // The scarecrow's front, repeated: 32 textured meshes of 6 triangles.
    models::GlbModel many = models::ScarecrowModel();
    many.meshes.resize(1);
    many.meshes.resize(32, many.meshes[0]);
    Write("model/3dmob/crowd_6.gr2", many);
    auto res = std::make_unique<C3dGrannyModelRes>();
    ASSERT_TRUE(res->Load("model\\3dmob\\crowd_6.gr2"));
    ASSERT_EQ(res->MeshCount(), 32);
    m_res.resources["crowd_6.gr2"] = std::move(res);
    auto actor = Make(1500, "crowd_6.gr2");
    EXPECT_EQ(actor->Model().MeshCount(), GrannyModelInstance::kMaxMeshes);
    actor->OnProcess();
    actor->Render(m_view);
    EXPECT_EQ(Opaque().size(), size_t(GrannyModelInstance::kMaxMeshes));
}

TEST_F(GrannyActorTest, DeathLeavesAModelCorpseThatFadesFromFrame356)
{
    auto actor = Make();
    actor->m_rotation = 90;
    actor->OnProcess();
    actor->MakeCorpse();
    ASSERT_EQ(m_mode.modelCorpses.size(), 1u);
    EXPECT_EQ(m_mode.modelCorpses[0].model, kModel);
    EXPECT_FLOAT_EQ(m_mode.modelCorpses[0].facing, 90);
    EXPECT_FLOAT_EQ(m_mode.modelCorpses[0].z, 62);

    CGrannyCorpse3d corpse(kModel);
    ASSERT_TRUE(corpse.Model().Loaded());
    ASSERT_EQ(corpse.Model().Instance()->controls.size(), 1u);  // the death animation, once
    EXPECT_EQ(corpse.Model().Instance()->controls[0]->loopCount, 1);
    const struct Step {
        int frame;
        int alpha;
        bool kept;
    } steps[] = {{0, 255, true}, {355, 255, true}, {356, 244, true}, {357, 243, true}, {600, 0, true}, {601, 0, false}};
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        bool kept = true;
        while (frame <= s.frame) {
            kept = corpse.OnProcess();
            ++frame;
        }
        EXPECT_EQ(corpse.m_alpha, s.alpha);
        EXPECT_EQ(kept, s.kept);
    }
    // Drawn with its alpha, lit from above through the view (grey 155).
    corpse.m_position[2] = 60;
    corpse.m_alpha = 200;
    corpse.Render(m_view);
    ASSERT_EQ(Opaque().size(), 2u);
    EXPECT_EQ(Opaque()[0]->m_vertices[0].diffuse, 0xC89B9B9Bu);
}

TEST_F(GrannyActorTest, ASpriteCorpseHoldsItsLastMotionAndFadesPerFrame)
{
    // Sixteen actions of three motions each.
    sprites::ActData act;
    for (int a = 0; a < 16; ++a) act.actions.push_back(std::vector<sprites::ActMotionData>(3));
    m_res.AddAct("monster\\bristleback.act", act);
    CCorpse corpse;
    corpse.SetActName("monster\\bristleback.act");
    corpse.m_baseAction = corpse.m_action = 8;
    corpse.m_motion = 0;
    EXPECT_EQ(corpse.SendMsg(nullptr, 1, 2, 3), 0);
    const struct Step {
        uint32_t ms;
        int alpha;
        bool kept;
    } steps[] = {{0, 255, true}, {240, 245, true}, {6000, 5, true}, {6096, 1, true}, {6119, 0, true}, {6120, 0, false}};
    const uint32_t start = m_res.now;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ms);
        m_res.now = start + s.ms;
        EXPECT_EQ(corpse.OnProcess(), s.kept);
        EXPECT_EQ(corpse.GetAlpha(), s.alpha);
        EXPECT_EQ(corpse.m_action, 8 + corpse.GetDirection(corpse.m_rotation));
        EXPECT_EQ(corpse.m_motion, 2);
    }
}

} // namespace
