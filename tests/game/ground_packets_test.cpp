// Objects on the ground coming into sight: the item packets (0x009D,
// 0x009E, 0x084B) and the skill-unit packets (0x011F, 0x01C9, 0x08C7,
// 0x099F, 0x09CA) find their object by id or make it; the disappear packet
// of a unit (0x0120) removes it, graffiti too.
#include <cstring>
#include <string>

#include "../data/data_test_env.h"
#include "actors/ground_item.h"
#include "actors/skills/graffi_skill.h"
#include "actors/skills/skill.h"
#include "fake_skill_unit_neighbours.h"
#include "game/packets/ground_packets.h"
#include "game/packets/pump_work_packets.h"
#include "packet_group_fixture.h"
#include "packets/ground_packets.h"
#include "recording_actor_game_mode.h"
#include "packets/packet_writer.h"
#include "world/world.h"

using namespace gametest;

namespace {

// The ground group alone over the packet fakes, with the pump's own group
// for the disappear packet; the units' game mode and neighbours record.
class GroundPacketsTest : public PacketGroupTest<game::GroundPackets> {
protected:
    GroundPacketsTest() { game::PumpWorkPackets(context).Register(pump); }
    // The world's objects go while the units' neighbours stand.
    ~GroundPacketsTest() override { mode.world.reset(); }
    void Send(const std::vector<uint8_t>& packet) { Receive(packet); }
    CWorld& World() { return *mode.World(); }
    CSkill* Unit(int32_t id) { return World().GetSkillById(id); }
    packets::SkillUnitArgs UnitArgs(uint32_t id, uint32_t type) {
        packets::SkillUnitArgs unit;
        unit.unitId = id;
        unit.creatorId = 3001;
        unit.x = 20;
        unit.y = 24;
        unit.unitType = type;
        return unit;
    }

    datatest::FakeText m_text;  // the item table's texts
    RecordingActorGameMode m_actorMode{1024, 1024};
    FakeSkillUnitNeighbours m_units;
};

// --- ground items ---

TEST_F(GroundPacketsTest, EachItemLayoutLaysItsItem) {
    struct Case {
        uint16_t id;
        int32_t falling;
        int16_t type;
    } const cases[] = {{0x009D, 0, 0}, {0x009E, 1, 0}, {0x084B, 1, 4}};
    uint32_t objectId = 500;
    for (const Case& c : cases) {
        packets::GroundItemArgs args;
        args.objectId = ++objectId;
        args.itemId = 501;
        args.itemType = 4;
        args.identified = 1;
        args.x = 30;
        args.y = 31;
        args.count = 7;
        Send(packets::GroundItem(c.id, args));
        const CItem* item = World().GetItemById(int32_t(objectId));
        ASSERT_NE(item, nullptr) << std::hex << c.id;
        EXPECT_EQ(item->m_objectId, int32_t(objectId));
        EXPECT_EQ(item->m_itemId, 501) << std::hex << c.id;  // handed on as "501"
        EXPECT_EQ(item->m_identified, 1);
        EXPECT_EQ(item->m_falling, c.falling) << std::hex << c.id;
        EXPECT_EQ(item->m_extraValue, c.type) << std::hex << c.id;
    }
    EXPECT_EQ(World().m_items.size(), 3u);
}

TEST_F(GroundPacketsTest, TheSameObjectIdTwiceKeepsOneItem) {
    packets::GroundItemArgs args;
    args.objectId = 77;
    args.itemId = 512;
    Send(packets::GroundItem(0x009E, args));
    const CItem* first = World().GetItemById(77);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_falling, 1);
    Send(packets::GroundItem(0x009D, args));
    EXPECT_EQ(World().m_items.size(), 1u);
    EXPECT_EQ(World().GetItemById(77), first);
    EXPECT_EQ(first->m_falling, 0);  // the second record says it lies there
}

// --- skill units ---

TEST_F(GroundPacketsTest, UnitsAreMadeFromType45OnAndUpTo4000InTheWideLayouts) {
    struct Case {
        uint16_t id;
        uint32_t type;
        bool made;
    } const cases[] = {
        {0x011F, 44, false}, {0x011F, 45, true},  {0x01C9, 44, false}, {0x01C9, 141, true},
        {0x08C7, 44, false}, {0x08C7, 255, true}, {0x099F, 4000, true}, {0x099F, 4001, false},
        {0x09CA, 4001, false}, {0x09CA, 45, true},
    };
    uint32_t id = 7000;
    for (const Case& c : cases) {
        Send(packets::SkillUnit(c.id, UnitArgs(++id, c.type)));
        CSkill* unit = Unit(int32_t(id));
        EXPECT_EQ(unit != nullptr, c.made) << std::hex << c.id << std::dec << " type " << c.type;
        if (!unit) continue;
        EXPECT_EQ(unit->m_job, int(c.type));
        EXPECT_EQ(unit->m_creatorId, 3001);
        EXPECT_EQ(unit->m_unitKey, int32_t(id));
    }
}

TEST_F(GroundPacketsTest, AnExistingUnitIsUpdatedWhateverItsNewType) {
    Send(packets::SkillUnit(0x099F, UnitArgs(8001, 143)));
    CSkill* unit = Unit(8001);
    ASSERT_NE(unit, nullptr);
    Send(packets::SkillUnit(0x099F, UnitArgs(8001, 4001)));
    EXPECT_EQ(Unit(8001), unit);
    EXPECT_EQ(unit->m_job, 4001);
    EXPECT_EQ(World().m_skills.size(), 1u);
}

TEST_F(GroundPacketsTest, RangeAndVisibilityAreReadWhereTheLayoutHasThem) {
    packets::SkillUnitArgs args = UnitArgs(8101, 141);
    args.range = -2;
    args.visible = 0;
    Send(packets::SkillUnit(0x08C7, args));
    ASSERT_NE(Unit(8101), nullptr);
    EXPECT_EQ(Unit(8101)->m_range, -2);  // signed in this layout
    EXPECT_FALSE(Unit(8101)->InSight());  // a stranger's hidden unit
    args.unitId = 8102;
    Send(packets::SkillUnit(0x011F, args));
    ASSERT_NE(Unit(8102), nullptr);
    EXPECT_EQ(Unit(8102)->m_range, 0);
    EXPECT_TRUE(Unit(8102)->InSight());  // no visible field: in sight
}

TEST_F(GroundPacketsTest, GraffitiUnitsCarryTheirText) {
    packets::SkillUnitArgs args = UnitArgs(8201, 176);
    args.graffitiFlag = 1;
    args.text = "Mind the frogs";
    Send(packets::SkillUnit(0x01C9, args));
    auto* graffiti = dynamic_cast<CGraffiSkill*>(Unit(8201));
    ASSERT_NE(graffiti, nullptr);
    EXPECT_STREQ(graffiti->m_text, "Mind the frogs");
    EXPECT_EQ(graffiti->m_cellX, 20);
    EXPECT_EQ(graffiti->m_cellY, 24);
    EXPECT_EQ(graffiti->m_unitKey, 8201);

    // 80 bytes without a zero give 80 characters.
    args.unitId = 8202;
    args.text = std::string(80, 'Q');
    Send(packets::SkillUnit(0x01C9, args));
    ASSERT_NE(dynamic_cast<CGraffiSkill*>(Unit(8202)), nullptr);
    EXPECT_EQ(std::strlen(dynamic_cast<CGraffiSkill*>(Unit(8202))->m_text), 80u);

    // The variable layouts: by type 176 and a text after the fields.
    for (uint16_t id : {uint16_t(0x08C7), uint16_t(0x099F), uint16_t(0x09CA)}) {
        args.unitId = 8300u + id;
        args.text = "Frogs";
        Send(packets::SkillUnit(id, args));
        auto* made = dynamic_cast<CGraffiSkill*>(Unit(int32_t(args.unitId)));
        ASSERT_NE(made, nullptr) << std::hex << id;
        EXPECT_STREQ(made->m_text, "Frogs");
    }
}

TEST_F(GroundPacketsTest, AGraffitiOfAKnownIdTakesTheNewTextInPlace) {
    packets::SkillUnitArgs args = UnitArgs(8401, 176);
    args.text = "Old";
    Send(packets::SkillUnit(0x08C7, args));
    CSkill* first = Unit(8401);
    ASSERT_NE(first, nullptr);
    args.text = "New";
    Send(packets::SkillUnit(0x08C7, args));
    EXPECT_EQ(Unit(8401), first);
    EXPECT_EQ(World().m_skills.size(), 1u);
    EXPECT_STREQ(dynamic_cast<CGraffiSkill*>(first)->m_text, "New");
}

TEST_F(GroundPacketsTest, AGraffitiTypeWithoutRoomForTextDoesNothing) {
    // Type 176 in a 0x08C7 of 19 bytes: neither graffiti nor unit.
    Send(packets::SkillUnit(0x08C7, UnitArgs(8501, 176)));
    EXPECT_EQ(Unit(8501), nullptr);
    EXPECT_TRUE(World().m_skills.empty());
}

TEST_F(GroundPacketsTest, TheDisappearPacketRemovesUnitsAndGraffiti) {
    Send(packets::SkillUnit(0x011F, UnitArgs(8601, 141)));
    packets::SkillUnitArgs args = UnitArgs(8602, 176);
    args.graffitiFlag = 1;
    args.text = "Bye";
    Send(packets::SkillUnit(0x01C9, args));
    ASSERT_EQ(World().m_skills.size(), 2u);
    Send(packets::PacketWriter(0x0120).U32(8601).Finish());
    Send(packets::PacketWriter(0x0120).U32(8602).Finish());
    EXPECT_TRUE(World().m_skills.empty());
    EXPECT_EQ(m_units.released, 1);  // the graffiti's texture went with it
}

} // namespace
