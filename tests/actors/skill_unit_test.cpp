// Ground skill units: what message 45 sets up by unit type, who sees a
// unit, the trap model (present and missing), the periodic and kept-alive
// effects, the hits a trap deals, and the graffiti's text texture.
#include <cstring>
#include <string>

#include "actors/actor_skill_records.h"
#include "actors/delayed_actor_msg.h"
#include "actors/launched_effect.h"
#include "actors/skills/graffi_skill.h"
#include "actors/skills/skill.h"
#include "fake_skill_unit_neighbours.h"
#include "files/formats/rsm_res.h"
#include "game_actor_fixture.h"
#include "models/rsm_writer.h"
#include "sample_ground_units.h"
#include "world/c3d_object.h"

namespace {

// Drives CSkill and CGraffiSkill through their messages and checks what they leave in recording
// fakes: sounds, launched effects, world models, hit records and ground decals. Lay builds a
// SKILL_UNIT_INFO and sends it as the appear message; later messages bring the unit into sight,
// change its type or deal hits. Frames pass either through OnProcess on one unit or through
// StepWorld for the whole world. The units use the fixture's neighbours until they are destroyed,
// so the world is cleared before those fakes go.
constexpr int32_t kStranger = 4001, kPartner = 4002;

// An actor that keeps the hit records it is sent.
class HitTarget : public CAbleToMakeEffect {
public:
    // Holds a copy of the record, since the sender's own may not outlive the call, beside the
    // second parameter, the damage summed up to and including this hit.
    struct Hit {
        DELAYED_ACTOR_MSG record;
        intptr_t soFar;
    };
    int SendMsg(CGameObject*, int message, intptr_t par1, intptr_t par2, intptr_t, intptr_t) override
    {
        // Only message 27 with a record is kept; other messages are swallowed and answered with 0.
        if (message == 27 && par1) hits.push_back({*reinterpret_cast<const DELAYED_ACTOR_MSG*>(par1), par2});
        return 0;
    }
    std::vector<Hit> hits;
};

class SkillUnitTest : public GameActorTest {
protected:
    // Only kPartner is in the party, so a hidden unit of kStranger has nothing that would make it
    // visible.
    SkillUnitTest() { m_units.party = {kPartner}; }
    // The body of a destructor runs before the members are destroyed, so the units can still give
    // their models back to m_units here.
    ~SkillUnitTest() override { m_res.ClearWorld(); }  // while every neighbour is there

    // A unit of `job` laid by `creator` at cell (20, 30), added to the world.
    CSkill& Lay(int job, int32_t creator, int visible = 1, int32_t id = 9001)
    {
        // The world holds the unit from the next line on, and ClearWorld lets it go. A returned
        // reference is not to be used after that.
        auto* unit = new CSkill(id);
        m_res.AddWorldObject(unit);
        unit->m_creatorId = creator;
        SKILL_UNIT_INFO info{};
        info.m_id = id;
        info.m_creatorId = creator;
        info.m_unitJob = job;
        info.m_x = 20;
        info.m_y = 30;
        info.m_visible = visible;
        unit->SendMsg(nullptr, CSkill::kMsgAppear, reinterpret_cast<intptr_t>(&info));
        return *unit;
    }
    // The writer's trap under the name the unit type asks for.
    void AddTrapModel(int job)
    {
        // The name depends on the unit type, so a throwaway unit is asked for it instead of the
        // test spelling it out.
        CSkill probe;
        probe.m_job = job;
        const std::vector<uint8_t> bytes = models::WriteRsm(sampleworld::TrapModel());
        auto model = std::make_unique<C3dModelRes>();
        ASSERT_TRUE(model->ReadFrom(bytes.data(), bytes.size()));
        m_res.resources[probe.GetTrapModelName()] = std::move(model);
    }
    // Reads the lifetime from the installed effects, so the expectations follow the effect table
    // and hold no step counts of their own.
    int Lifetime(int effect) { return shell::Need<IActorEffects>().EffectLifetime(effect); }

    FakeSkillUnitNeighbours m_units;
};

// --- message 45 ---

TEST_F(SkillUnitTest, TheRecordPlacesTheUnitOnItsCellAndGivesItItsId)
{
    const CSkill& unit = Lay(141, m_res.playerId);
    float x = 0, z = 0;
    m_mode.CellToWorld(20, 30, x, z);
    EXPECT_FLOAT_EQ(unit.m_position[0], x);
    EXPECT_FLOAT_EQ(unit.m_position[2], z);
    EXPECT_EQ(unit.m_position[1], m_mode.groundHeight);
    EXPECT_EQ(unit.m_id, 9001u);
    EXPECT_EQ(unit.m_unitKey, 9001);
    EXPECT_EQ(unit.m_job, 141);
}

TEST_F(SkillUnitTest, UnitTypesSetPickingTriggerEffectAndSound)
{
    struct Case {
        int job;
        int pickable;
        int trigger;
        const char* sound;
    } const cases[] = {
        {127, 0, -1, "effect\\EF_FireWall.wav"},
        {141, 1, -1, nullptr},
        {143, 1, 106, nullptr},
        {150, 1, 99, nullptr},
        {193, 0, 108, nullptr},
        {218, 1, 464, nullptr},
        {228, 0, 106, nullptr},
        {258, 0, -1, "effect\\xv_kitat_sunez.wav"},
        {300, 0, -1, nullptr},  // not in the table: as constructed
    };
    // Units of earlier cases stay in the world, but no frame is run, so after the clear a recorded
    // wave can only come from the unit just laid.
    for (const Case& c : cases) {
        m_res.waves.clear();
        const CSkill& unit = Lay(c.job, m_res.playerId);
        EXPECT_EQ(unit.m_pickable, c.pickable) << c.job;
        EXPECT_EQ(unit.m_triggerEffect, c.trigger) << c.job;
        if (c.sound) {
            ASSERT_EQ(m_res.waves.size(), 1u) << c.job;
            EXPECT_EQ(m_res.waves[0].name, c.sound);
            EXPECT_EQ(m_res.waves[0].maxDistance, 250.0f);
            EXPECT_EQ(m_res.waves[0].minDistance, 40.0f);
        } else {
            EXPECT_TRUE(m_res.waves.empty()) << c.job;
        }
    }
}

TEST_F(SkillUnitTest, UnitType133LaunchesItsEffectAtItsPlaceTenStepsLongerThanItLives)
{
    Lay(133, m_res.playerId);
    ASSERT_EQ(m_units.placed.size(), 1u);
    // This 141 is an effect id and has nothing to do with the unit type 141 used in other tests.
    // The effect is launched through the neighbours, not hung on the unit.
    EXPECT_EQ(m_units.placed[0].effectId, 141);
    EXPECT_EQ(m_units.placed[0].lifetime, Lifetime(141) + 10);
}

// --- who sees a unit, and its trap model ---

TEST_F(SkillUnitTest, AHiddenUnitIsSeenWhenItsMakerIsTheUserOrInTheParty)
{
    // With the model on hand, sight alone decides whether a unit gets one.
    AddTrapModel(143);
    struct Case {
        int32_t creator;
        int visible;
        bool seen;
    } const cases[] = {
        {kStranger, 1, true}, {kStranger, 0x100, false},  // only the low byte counts
        {kPartner, 0, true},  {kStranger, 0, false},
    };
    // 0x100 has a low byte of 0, so the stranger's unit counts as hidden although the whole value
    // is not zero. The partner's unit is seen with 0 because of the party.
    for (const Case& c : cases) {
        const CSkill& unit = Lay(143, c.creator, c.visible);
        EXPECT_EQ(unit.InSight(), c.seen) << c.creator << " " << c.visible;
        EXPECT_EQ(unit.HasTrapModel(), c.seen) << c.creator << " " << c.visible;
    }
    Lay(143, m_res.playerId, 0);
    EXPECT_TRUE(m_res.world.size() > 0);
}

TEST_F(SkillUnitTest, AStrangersTrapGetsItsModelOnlyWhenItComesIntoSight)
{
    AddTrapModel(143);
    CSkill& unit = Lay(143, kStranger, 0);
    EXPECT_FALSE(unit.HasTrapModel());
    EXPECT_TRUE(m_units.models.empty());
    // The model is made on this message, not when the unit was laid, and is then put in the
    // world's list at the unit's place.
    unit.SendMsg(nullptr, CSkill::kMsgInSight);
    ASSERT_TRUE(unit.HasTrapModel());
    ASSERT_EQ(m_units.models.size(), 1u);
    EXPECT_EQ(m_units.models[0], unit.TrapModel());
    const C3dVector at = unit.TrapModel()->GetPosition();
    EXPECT_FLOAT_EQ(at.x, unit.m_position[0]);
    EXPECT_FLOAT_EQ(at.z, unit.m_position[2]);
    EXPECT_EQ(unit.TrapModel()->m_animType, 0);  // still until set off

    unit.SendMsg(nullptr, CSkill::kMsgJobChange, 140);  // set off
    // Once the type has changed to 140 the unit may have dropped its model; if it still has one,
    // that model must be animating.
    ASSERT_TRUE(unit.HasTrapModel() == false || unit.TrapModel()->m_animType == 1);
    // Destroys the unit, so the reference above is dead from here on and only the neighbours' list
    // may be looked at.
    m_res.ClearWorld();
    EXPECT_TRUE(m_units.models.empty());  // the world's list lets it go with the unit
}

// A model that cannot be read leaves the trap without one: nothing is
// placed in the world, and the unit still works.
TEST_F(SkillUnitTest, AMissingTrapModelIsSkipped)
{
    // The unit belongs to the player and is in sight, so the absent file is the only reason it has
    // no model.
    CSkill& unit = Lay(143, m_res.playerId);
    EXPECT_TRUE(unit.InSight());
    EXPECT_FALSE(unit.HasTrapModel());
    EXPECT_TRUE(m_units.models.empty());
    // 106 is the trigger effect that the table test expects for type 143; it goes off on the
    // change to 140 with or without a model.
    unit.SendMsg(nullptr, CSkill::kMsgJobChange, 140);
    EXPECT_FALSE(unit.HasTrapModel());
    EXPECT_TRUE(unit.HasEffect(106));  // the trigger effect still goes off
}

// The answer depends on m_job alone and is null for other types, so a caller must check it before
// using it as a name.
TEST_F(SkillUnitTest, OnlyTrapTypesHaveModelNames)
{
    CSkill unit;
    for (int job : {143, 144, 145, 153, 203, 210, 217, 229, 230}) {
        unit.m_job = job;
        EXPECT_NE(unit.GetTrapModelName(), nullptr) << job;
    }
    for (int job : {126, 141, 142, 146, 176, 200}) {
        unit.m_job = job;
        EXPECT_EQ(unit.GetTrapModelName(), nullptr) << job;
    }
}

// --- effects per frame ---

TEST_F(SkillUnitTest, ARepeatingUnitFiresOnItsFirstFrameThenEveryLifetimeLessK)
{
    CSkill& unit = Lay(126, m_res.playerId);  // effect 315, k 7
    const int period = Lifetime(315) - 7;
    // With a period of 1 or less the loop below would make no call and the counts would prove
    // nothing.
    ASSERT_GT(period, 1);
    unit.OnProcess();
    EXPECT_EQ(unit.m_effects.size(), 1u);
    EXPECT_EQ(unit.m_frameCount, 1u);
    // Runs period - 1 frames after the first. With a period of 50, frame 1 fires, frames 2 to 50
    // are quiet, and frame 51 fires again and sets the frame count back to 1.
    for (int frame = 1; frame < period; ++frame) unit.OnProcess();
    EXPECT_EQ(unit.m_effects.size(), 1u);
    unit.OnProcess();
    EXPECT_EQ(unit.m_effects.size(), 2u);
    EXPECT_EQ(unit.m_frameCount, 1u);
}

TEST_F(SkillUnitTest, ThePortalChoosesItsEffectByTheOptionAtEveryFiring)
{
    CSkill& unit = Lay(128, m_res.playerId);
    unit.OnProcess();
    EXPECT_TRUE(unit.HasEffect(317));
    m_res.effectOption = false;
    // Puts the counter back to its fresh state so that the next frame fires at once, without
    // running a whole period.
    unit.m_frameCount = CSkill::kFreshFrameCount;
    unit.OnProcess();
    EXPECT_TRUE(unit.HasEffect(36));
}

TEST_F(SkillUnitTest, AKeptAliveEffectOutlivesItsOwnLifetime)
{
    CSkill& unit = Lay(131, m_res.playerId);  // effect 319
    const int lifetime = Lifetime(319);
    // Runs past twice the effect's own lifetime, so it can only still have steps left if the unit
    // keeps renewing it.
    for (int frame = 0; frame < lifetime * 2 + 5; ++frame) m_res.StepWorld();
    ASSERT_NE(unit.m_effect, nullptr);
    EXPECT_TRUE(unit.HasEffectObject(unit.m_effect));
    EXPECT_GT(unit.m_effect->StepsLeft(), 0);
}

// --- hits ---

TEST_F(SkillUnitTest, HitsShareTheDamageTwoHundredMillisecondsApart)
{
    HitTarget target;
    target.m_id = 77;
    // The mode keeps a bare pointer to a local object, which is why the actors are cleared at the
    // end of the test, before the target goes out of scope.
    m_mode.actors[77] = &target;
    CSkill& unit = Lay(143, m_res.playerId);
    SKILL_ACTION_INFO info{};
    info.skillId = 18;
    info.damage = 100;
    info.targetId = 77;
    info.count = 3;
    info.damageMotion = 576;
    unit.SendMsg(nullptr, CSkill::kMsgHit, reinterpret_cast<intptr_t>(&info));
    ASSERT_EQ(target.hits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // 100 / 3 is 33 in whole numbers and the remainder is dropped, so the running sums are 33,
        // 66 and 99, due 0, 200 and 400 milliseconds from now.
        EXPECT_EQ(target.hits[size_t(i)].soFar, 33 * (i + 1));
        EXPECT_EQ(target.hits[size_t(i)].record.m_damage, 33);
        EXPECT_EQ(target.hits[size_t(i)].record.m_dueTime, m_res.now + 200u * uint32_t(i));
        EXPECT_EQ(target.hits[size_t(i)].record.m_attackerId, 9001);
        EXPECT_EQ(target.hits[size_t(i)].record.m_effectId, 49);
        EXPECT_FLOAT_EQ(target.hits[size_t(i)].record.m_hitMotionFactor, 2.0f);
    }

    target.hits.clear();
    // Taking 0 as 1 gives one hit with the full 100, and the damage is never divided by zero.
    info.count = 0;  // counts as one
    unit.SendMsg(nullptr, CSkill::kMsgHit, reinterpret_cast<intptr_t>(&info));
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].soFar, 100);
    m_mode.actors.clear();
}

// --- the graffiti ---

TEST_F(SkillUnitTest, TheGraffitiTextStartsLowerTheShorterItIs)
{
    const auto glyphs = CGraffiSkill::LayOutText("Hello there");  // 11 bytes
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs[0].y, 180);
    EXPECT_EQ(glyphs[0].x, 0);
    // Capitals take glyphs 0 to 25 and small letters follow from 26, so H is 7 and e is 30.
    EXPECT_EQ(glyphs[0].glyph, 'H' - 'A');
    EXPECT_EQ(glyphs[1].glyph, 26 + ('e' - 'a'));
    EXPECT_EQ(glyphs[1].x, 32);
}

TEST_F(SkillUnitTest, GraffitiGlyphsByCharacter)
{
    struct Case {
        const char* text;
        int glyph, width;
    } const cases[] = {{"A", 0, 32}, {"z", 51, 32}, {"0", 54, 32}, {"9", 63, 32}, {"?", 53, 16}, {"!", 54, 16}};
    for (const Case& c : cases) {
        const auto glyphs = CGraffiSkill::LayOutText(c.text);
        ASSERT_EQ(glyphs.size(), 1u) << c.text;
        EXPECT_EQ(glyphs[0].glyph, c.glyph) << c.text;
        EXPECT_EQ(glyphs[0].width, c.width) << c.text;
    }
    // Another byte draws nothing and moves on by 16.
    const auto glyphs = CGraffiSkill::LayOutText("A-B");
    // The dash leaves no entry in the list, only a gap: 32 for the A and 16 for the dash put the B
    // at 48.
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1].x, 48);
}

TEST_F(SkillUnitTest, AWordThatWouldReachTheLineEndStartsTheNextLine)
{
    const auto glyphs = CGraffiSkill::LayOutText("AAAAAAAAAA BBB");
    // Ten As and three Bs; the space has no glyph, so index 10 is the first B.
    ASSERT_EQ(glyphs.size(), 13u);
    const int top = glyphs[0].y;
    EXPECT_EQ(glyphs[9].x, 288);
    EXPECT_EQ(glyphs[10].y, top + 36);  // 320 + 3 x 32 reaches 352
    EXPECT_LT(glyphs[10].x, 64);
    // A long word breaks where a letter would reach 352.
    const auto longWord = CGraffiSkill::LayOutText("ABCDEFGHIJKLM");
    EXPECT_EQ(longWord[9].y, longWord[0].y);
    EXPECT_EQ(longWord[9].x, 288);
    EXPECT_EQ(longWord[10].y, longWord[0].y + 36);  // 320 + 32 reaches 352
    EXPECT_EQ(longWord[10].x, 0);
}

TEST_F(SkillUnitTest, TheTextKeepsAtMost255BytesAndIsPaintedInsideTheTexture)
{
    CGraffiSkill graffiti;
    const std::string text(300, 'W');
    // The key message comes first and carries only the unit's id; the text message brings the
    // words and the cell and makes the texture.
    graffiti.SendGraffitiMsg(nullptr, CGraffiSkill::kMsgKey, 55, 0, 0);
    graffiti.SendGraffitiMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(text.c_str()), 12, 14);
    // 300 bytes are cut to 255, and the text still ends in a zero.
    EXPECT_EQ(std::strlen(graffiti.m_text), 255u);
    EXPECT_EQ(graffiti.m_unitKey, 55);
    EXPECT_EQ(graffiti.m_cellX, 12);
    EXPECT_EQ(graffiti.m_cellY, 14);
    EXPECT_EQ(m_units.made, 1);
    EXPECT_EQ(m_units.pixels.size(), 384u * 384u);

    // Glyphs below the texture's last row are clipped, not written past it.
    const bitmaps::Picture sheet = sampleworld::GlyphSheet();
    std::vector<uint32_t> sheetPixels = sheet.pixels;
    // The glyph starts at 370 both ways and is 32 wide, so it would run to 401, while the
    // texture's last row and column are 383.
    const auto pixels = CGraffiSkill::PaintText({{0, 370, 370, 32}}, sheetPixels.data(), sheet.width, sheet.height);
    EXPECT_EQ(pixels.size(), 384u * 384u);
}

TEST_F(SkillUnitTest, TheGraffitiCoversEighteenByEighteenCellsAroundItsCell)
{
    CGraffiSkill graffiti;
    graffiti.SendGraffitiMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>("Hi"), 40, 50);
    graffiti.Render(C3dMatrix{});
    // The span is even, so the cell is not quite in the middle: nine cells before it and eight
    // after, 40 - 9 = 31 to 40 + 8 = 48. The decals go from the lowest corner to the highest.
    ASSERT_EQ(m_units.decals.size(), 18u * 18u);
    EXPECT_EQ(m_units.decals.front().cx, 31);
    EXPECT_EQ(m_units.decals.front().cz, 41);
    EXPECT_EQ(m_units.decals.back().cx, 48);
    EXPECT_EQ(m_units.decals.back().cz, 58);
    // Unturned, the first cell's low corner takes the texture's right edge.
    EXPECT_FLOAT_EQ(m_units.decals.front().uv[0][0], 1.0f);
    EXPECT_FLOAT_EQ(m_units.decals.front().uv[0][1], 0.0f);
}

} // namespace
