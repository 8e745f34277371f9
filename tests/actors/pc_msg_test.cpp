// A player character's messages and frame: the appear records with their
// postures and the spawn effect, walking records placed inside their cell,
// the gauge, the head turn, the look drawn again, the states' entry work and
// their return to standing, the disguise mark, the attack's motion speed and
// the footprints.
#include "actor_msg_fixture.h"
#include "pc_fixture.h"
#include "ui/gauges/ui_gauges.h"

namespace {

constexpr int32_t kPcId = 2000123;
constexpr int kSwordsman = 1;
constexpr int kAppearEffect = 344;

class PcMsgTest : public ActorMsgTest {
protected:
    PcMsgTest() { m_pc.itemClasses = {{2105, 3}}; }

    static ACTOR_APPEAR_INFO Standing(int32_t posture = 0)
    {
        ACTOR_APPEAR_INFO info = MsgRecords::Appear(kPcId, kSwordsman, kCellX, kCellY);
        info.stance = posture;
        info.weapon = 2;
        info.shield = 2105;
        info.playerData = 3;  // the head turn
        return info;
    }
    ACTOR_APPEAR_MOVE_INFO Walking(int subX = 8, int subY = 8)
    {
        ACTOR_APPEAR_MOVE_INFO info =
            MsgRecords::Move(kPcId, kSwordsman, m_session.serverTime, kCellX, kCellY, kCellX + 4, kCellY);
        info.srcSubX = subX;
        info.srcSubY = subY;
        return info;
    }
    void CellCentre(int cellX, int cellY, float& x, float& z) { m_mode.CellToWorld(cellX, cellY, x, z); }

    FakePcNeighbours m_pc{m_res};
};

TEST_F(PcMsgTest, StandingRecordsEnterTheirPosture)
{
    // Standing with the record's flag set, the character takes the ready pose.
    const struct {
        int message;
        int posture, flag;
        int state, baseAction;
    } rows[] = {
        {4, 0, 6, 0, 32}, {4, 0, 0, 0, 0},    {4, 1, 6, 3, 64},   {4, 2, 6, 6, 16},
        {3, 2, 6, 6, 16}, {121, 1, 0, 3, 64}, {124, 2, 0, 6, 16}, {4, 7, 0, 0, 0},
    };
    for (const auto& row : rows) {
        CPc pc;
        ACTOR_APPEAR_INFO info = Standing(row.posture);
        info.pickTag = row.flag;
        pc.SendMsg(nullptr, row.message, intptr_t(&info), 0);
        EXPECT_EQ(pc.m_state, row.state) << row.message << " posture " << row.posture;
        EXPECT_EQ(pc.m_baseAction, row.baseAction) << row.message << " posture " << row.posture;
    }
}

TEST_F(PcMsgTest, StandingRecordPlacesAndDressesTheCharacter)
{
    CPc pc;
    ACTOR_APPEAR_INFO info = Standing();
    info.direction = 3;
    info.pickTag = 0;            // no ready pose: the head stays turned
    info.effectState = 1 << 14;  // footprints: no change of body
    pc.SendMsg(nullptr, 4, intptr_t(&info), 0);

    float x = 0, z = 0;
    CellCentre(kCellX, kCellY, x, z);
    EXPECT_EQ(pc.m_id, uint32_t(kPcId));
    EXPECT_EQ(pc.m_moveSpeed, 200);
    EXPECT_FLOAT_EQ(pc.m_position[0], x);
    EXPECT_FLOAT_EQ(pc.m_position[2], z);
    EXPECT_FLOAT_EQ(pc.m_position[1], m_mode.groundHeight);
    EXPECT_FLOAT_EQ(pc.m_rotation, 3 * 45 + 180);
    EXPECT_EQ(pc.m_headDir, 3);
    EXPECT_EQ(pc.m_motion, 3);  // standing, the head turned
    EXPECT_EQ(pc.m_shield, 3);
    EXPECT_EQ(pc.GetSprLayerName(kPcBody), "body\\1_1.spr");
    EXPECT_EQ(pc.GetSprLayerName(kPcWeapon), "weapon\\1_1_c2.spr");
    EXPECT_EQ(pc.GetSprLayerName(kPcShield), "shield\\1_1_3.spr");
    EXPECT_EQ(pc.m_markValue, 7);
    EXPECT_EQ(pc.m_markValue2, 8);

    // A refresh of a known character keeps its id and speed.
    ACTOR_APPEAR_INFO refresh = Standing();
    refresh.id = 5;
    refresh.moveSpeed = 90;
    pc.SendMsg(nullptr, 3, intptr_t(&refresh), 0);
    EXPECT_EQ(pc.m_id, uint32_t(kPcId));
    EXPECT_EQ(pc.m_moveSpeed, 200);
}

TEST_F(PcMsgTest, PackedRecordsCarryBothHandsTheRobeAndTheIdCode)
{
    m_pc.itemClasses = {{1201, 1}, {2105, 3}};
    m_pc.AddLayerFiles("weapon\\1_1_c1", kPcWeapon);
    CPc pc;
    ACTOR_APPEAR_INFO info = Standing();
    info.weapon = 1201 | (2105 << 16);  // a dagger and a shield
    info.shield = 0;
    info.unused[0] = 4;                 // robe
    info.unused[1] = 777;               // id code
    pc.SendMsg(nullptr, 121, intptr_t(&info), 0);
    EXPECT_EQ(pc.GetSprLayerName(kPcWeapon), "weapon\\1_1_c1.spr");
    EXPECT_EQ(pc.GetSprLayerName(kPcShield), "shield\\1_1_3.spr");
    EXPECT_EQ(pc.m_robe, 4);
    EXPECT_EQ(pc.m_idCodeNumber, 777);

    // The plain forms leave the id code alone.
    CPc plain;
    ACTOR_APPEAR_INFO same = Standing();
    same.unused[1] = 777;
    plain.SendMsg(nullptr, 4, intptr_t(&same), 0);
    EXPECT_EQ(plain.m_idCodeNumber, 0);
}

TEST_F(PcMsgTest, DeadCharacterChangesNoMoreStates)
{
    CPc pc;
    ACTOR_APPEAR_INFO info = Standing(1);
    pc.SendMsg(nullptr, 4, intptr_t(&info), 0);
    ASSERT_EQ(pc.m_state, 3);
    for (int state : {0, 1, 2, 6, 7, 8}) {
        pc.SetState(state, 1);
        EXPECT_EQ(pc.m_state, 3) << state;
    }
    ACTOR_APPEAR_INFO standing = Standing(0);
    pc.SendMsg(nullptr, 3, intptr_t(&standing), 0);
    EXPECT_EQ(pc.m_state, 3);
    // The base class's revive writes the state itself.
    pc.SendMsg(nullptr, 98);
    EXPECT_EQ(pc.m_state, 0);
}

TEST_F(PcMsgTest, SpawnedCharacterShowsTheAppearEffectUnlessCloaked)
{
    const struct {
        int message;
        intptr_t kind;
        int32_t effectState;
        std::vector<int> effects;
    } rows[] = {
        {4, 2, 0, {kAppearEffect}}, {121, 2, 0, {kAppearEffect}}, {4, 2, 1 << 6, {}}, {4, 0, 0, {}},
        {4, 1, 0, {}},              {3, 2, 0, {}},                {124, 2, 0, {}},
    };
    for (const auto& row : rows) {
        CPc pc;
        ACTOR_APPEAR_INFO info = Standing();
        info.effectState = row.effectState;
        pc.SendMsg(nullptr, row.message, intptr_t(&info), row.kind);
        EXPECT_EQ(EffectTypes(pc), row.effects) << row.message << " kind " << row.kind;
    }
}

TEST_F(PcMsgTest, NewWalkerIsPlacedInsideItsStartCell)
{
    float x = 0, z = 0;
    CellCentre(kCellX, kCellY, x, z);
    const float sixteenth = 5.0f / 16.0f;
    const struct {
        int subX, subY;
        float dx, dz;
    } rows[] = {{8, 8, 0, 0}, {12, 4, 4 * sixteenth, -4 * sixteenth}, {0, 15, -8 * sixteenth, 7 * sixteenth}};
    for (const auto& row : rows) {
        CPc pc;
        ACTOR_APPEAR_MOVE_INFO info = Walking(row.subX, row.subY);
        pc.SendMsg(nullptr, 6, intptr_t(&info));
        EXPECT_FLOAT_EQ(pc.m_position[0], x + row.dx) << row.subX;
        EXPECT_FLOAT_EQ(pc.m_position[2], z + row.dz) << row.subY;
        EXPECT_EQ(pc.m_state, 1);
        EXPECT_EQ(pc.m_baseAction, 8);
        EXPECT_EQ(pc.m_destCellX, kCellX + 4);
        EXPECT_EQ(pc.m_pathStep, 0);
        EXPECT_EQ(pc.m_headDir, 0);
    }
}

TEST_F(PcMsgTest, WalkingRecordWithoutAPath)
{
    // A wall cell as the destination: no path.
    m_mode.grid.m_cells[size_t((kCellY)*m_mode.grid.m_width + kCellX + 4)].type = 1;
    CPc fresh;
    ACTOR_APPEAR_MOVE_INFO info = Walking();
    fresh.SendMsg(nullptr, 6, intptr_t(&info));
    EXPECT_EQ(fresh.m_state, 0);  // stands where it was first seen

    CPc sitting;
    ACTOR_APPEAR_INFO sit = Standing(2);
    sitting.SendMsg(nullptr, 4, intptr_t(&sit), 0);
    ACTOR_APPEAR_MOVE_INFO known = Walking();
    known.robe = 6;
    known.characterId = 900;  // id code
    sitting.SendMsg(nullptr, 123, intptr_t(&known));
    EXPECT_EQ(sitting.m_state, 6);  // a known character stays as it was
    EXPECT_EQ(sitting.m_robe, 6);
    EXPECT_EQ(sitting.m_idCodeNumber, 900);
}

TEST_F(PcMsgTest, HeadTurnOnlyWhileStandingOrSitting)
{
    CPc pc;
    ACTOR_APPEAR_INFO info = Standing();
    pc.SendMsg(nullptr, 4, intptr_t(&info), 0);
    for (const auto& [state, motion] : {std::pair{0, 2}, std::pair{6, 2}, std::pair{1, 0}}) {
        pc.m_state = state;
        pc.m_motion = 0;
        pc.SendMsg(nullptr, 100, 2);
        EXPECT_EQ(pc.m_motion, motion) << state;
    }
}

TEST_F(PcMsgTest, GaugeKillRankAndIgnoredMessages)
{
    CPc pc;
    pc.m_screenX = 400;
    pc.m_screenY = 300;
    const int before = WindowCount();
    pc.SendMsg(nullptr, 34, 70, 100);
    ASSERT_NE(pc.m_gauge, nullptr);
    EXPECT_EQ(WindowCount(), before + 1);
    EXPECT_EQ(pc.m_gauge->m_hp, 70);
    EXPECT_EQ(pc.m_gauge->m_maxHp, 100);
    EXPECT_EQ(pc.m_gauge->m_x, 370);
    EXPECT_EQ(pc.m_gauge->m_y, 315);  // 12 on a 480-line screen is 15 on 600
    UIPcGage* gauge = pc.m_gauge;
    pc.SendMsg(nullptr, 34, 10, 100);
    EXPECT_EQ(pc.m_gauge, gauge);  // the same gauge again
    EXPECT_EQ(gauge->m_hp, 10);
    pc.SendMsg(nullptr, 35);
    EXPECT_EQ(pc.m_gauge, nullptr);
    EXPECT_EQ(m_session.deleted, std::vector<UIWindow*>{gauge});

    pc.SendMsg(nullptr, 114, 250, 17);
    EXPECT_EQ(pc.m_pkRank, 17);
    EXPECT_EQ(pc.m_pkRankTotal, 250);
    pc.SendMsg(nullptr, 77, 1, 2);  // nothing happens
    EXPECT_EQ(pc.m_state, 0);
}

// The look drawn again keeps every layer, the shield (held as its class by
// now) among them.
TEST_F(PcMsgTest, RedrawnLookKeepsItsLayers)
{
    for (int message : {105, 106, 136}) {
        CPc pc;
        ACTOR_APPEAR_INFO info = Standing();
        pc.SendMsg(nullptr, 4, intptr_t(&info), 0);
        const std::vector<std::string> before = pc.GetSprLayerNames();
        ASSERT_EQ(before[kPcShield], "shield\\1_1_3.spr");
        pc.SendMsg(nullptr, message);
        EXPECT_EQ(pc.GetSprLayerNames(), before) << message;
        EXPECT_EQ(pc.m_shield, 3);
    }
}

TEST_F(PcMsgTest, OtherMessagesReachTheActorBase)
{
    CPc pc;
    ACTOR_APPEAR_INFO info = Standing();
    pc.SendMsg(nullptr, 4, intptr_t(&info), 0);
    pc.SendMsg(nullptr, 81, 99);  // the target
    EXPECT_EQ(pc.m_targetId, 99);
    pc.SendMsg(nullptr, 12);  // dies
    EXPECT_EQ(pc.m_state, 3);
}

} // namespace
