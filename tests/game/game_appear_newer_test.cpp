// The newer appear layouts: the object type chooses the messages, the
// trailing name goes to the name maps, and the actor takes its level, font,
// hit-point gauge and character id; nothing is read past a packet's length.
#include "appear_fixture.h"

using namespace gametest;
using packets::AppearArgs;

namespace {

constexpr int32_t kMonsterType = 5, kPlayerType = 0;

AppearArgs Newer(uint32_t id) {
    AppearArgs a = Distinct(id);
    a.objectType = kMonsterType;
    a.charId = 7000 + id;
    a.robe = 23;
    a.maxHp = 500;
    a.hp = 300;
    a.gaugeSize = 2;
    a.name = "Vey Orlan";
    return a;
}

enum Name { kNoName, kActorName, kBothNames };

} // namespace

// A row per layout, each sent twice for one monster id: the new and the
// found message with their second parameter, the names, the character id,
// robe and state byte in the record, the level, font and gauge the actor
// keeps, and the gauge message.
TEST_F(AppearTest, EachNewerLayoutSendsItsMessagesNamesLevelAndGauge) {
    struct Row {
        uint16_t id;
        int newMsg, foundMsg;
        intptr_t newPar2;
        Name names;
        bool charId, state;
        int16_t level, font;
        bool gauge;
    };
    const Row rows[] = {
        {0x090F, 4, 3, 1, kActorName, false, false, 77, 9, true},
        {0x0915, 4, 3, 0, kActorName, false, true, 77, 9, true},
        {0x09DC, 4, 3, 1, kBothNames, true, false, 77, 9, true},
        {0x09DD, 4, 3, 0, kBothNames, true, true, 77, 9, true},
        {0x0914, 122, 123, 0, kActorName, false, false, 77, 9, true},
        {0x09DB, 122, 123, 0, kBothNames, true, false, 77, 9, true},
        // The older forms: a monster's font is not taken; no gauge.
        {0x07F8, 4, 3, 1, kActorName, false, false, 77, 0, false},
        {0x0858, 4, 3, 1, kActorName, false, false, 77, 0, false},
        {0x07F9, 4, 3, 0, kActorName, false, true, 77, 0, false},
        {0x0857, 4, 3, 0, kActorName, false, true, 77, 0, false},
        // 0x02EC ends at 67 bytes, before its level, font and name.
        {0x02EC, 122, 123, 0, kNoName, false, false, 0, 0, false},
        {0x07F7, 122, 123, 0, kActorName, false, false, 77, 9, false},
        {0x0856, 122, 123, 0, kActorName, false, false, 77, 9, false},
    };
    uint32_t id = 5000;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.id);
        const AppearArgs args = Newer(++id);
        RecordingActor* actor = AppearTwice(row.id, args, row.newMsg, row.foundMsg);
        ASSERT_NE(actor, nullptr);
        EXPECT_TRUE(actor->nonPlayer);
        if (!IsMoveMsg(row.newMsg)) {
            EXPECT_EQ(actor->sent_[0].par2, row.newPar2);
            EXPECT_EQ(actor->sent_[1].par2, 0);
        }
        EXPECT_EQ(actor->m_level, row.level);
        EXPECT_EQ(actor->m_fontType, row.font);
        EXPECT_EQ(actor->m_actorKind, kMonsterType);
        EXPECT_EQ(mode->GetActorNameById(int32_t(id)), row.names == kNoName ? "" : "Vey Orlan");
        EXPECT_EQ(mode->m_charNameCache.count(int32_t(args.charId)), row.names == kBothNames ? 1u : 0u);
        if (row.names == kBothNames) EXPECT_EQ(mode->m_charNameCache[int32_t(args.charId)], "Vey Orlan");
        EXPECT_EQ(actor->m_gaugeScale, row.gauge ? 2 : 0);
        const RecordingActor::Seen* gauge = actor->Find(145);
        ASSERT_EQ(gauge != nullptr, row.gauge);
        if (gauge) EXPECT_EQ(std::vector<intptr_t>({gauge->par1, gauge->par2, gauge->par3}),
                             std::vector<intptr_t>({300, 500, 1}));
        const int32_t charId = row.charId ? int32_t(args.charId) : 0;
        const auto check = [&](const auto& r) {
            EXPECT_EQ(r.id, int32_t(id));
            EXPECT_EQ(r.job, 1002);
            EXPECT_EQ(r.sex, 0);  // a new non-player actor
            EXPECT_EQ(r.moveSpeed, 200);
            EXPECT_EQ(r.weapon, 0x30002);
            EXPECT_EQ(r.effectState, 0x20008);
            EXPECT_EQ(r.secondMarkValue, 0x20006);
            EXPECT_EQ(r.accessory3, 13);
            EXPECT_EQ(r.guildId, 70000);
            EXPECT_EQ(r.pickTag, 19);
        };
        if (IsMoveMsg(row.newMsg)) {
            const ACTOR_APPEAR_MOVE_INFO& r = actor->Moving();
            check(r);
            EXPECT_EQ(std::vector<int32_t>({r.srcCellX, r.srcCellY, r.srcSubX, r.srcSubY, r.destCellX, r.destCellY,
                                            r.headDir, r.shield, r.robe, r.characterId}),
                      std::vector<int32_t>({120, 130, 4, 9, 125, 131, 1, 0, 23, charId}));
        } else {
            const ACTOR_APPEAR_INFO& r = actor->Standing();
            check(r);
            // A non-player object's shield is its emblem version.
            EXPECT_EQ(std::vector<int32_t>({r.cellX, r.cellY, r.direction, r.xSize, r.ySize, r.stance, r.playerData,
                                            r.shield, r.unused[0], r.unused[1]}),
                      std::vector<int32_t>({120, 130, 3, 20, 21, row.state ? 2 : 0, 1, 17, 23, charId}));
        }
    }
}

TEST(AppearEncoders, EachNewerLayoutHasItsPacketLength) {
    const std::pair<uint16_t, size_t> lengths[] = {{0x090F, 73}, {0x0915, 74}, {0x09DC, 77}, {0x09DD, 78},
                                                   {0x0914, 80}, {0x09DB, 84}, {0x07F8, 64}, {0x0858, 64},
                                                   {0x07F9, 65}, {0x0857, 65}, {0x02EC, 67}, {0x07F7, 71},
                                                   {0x0856, 71}};
    for (auto [id, length] : lengths) {
        const packets::Bytes bytes = packets::Appear(id, AppearArgs{});
        EXPECT_EQ(bytes.size(), length) << std::hex << id;
        EXPECT_EQ(size_t(bytes[2] | bytes[3] << 8), length) << std::hex << id;
        EXPECT_NE(game::FindAppearPacket(id), nullptr) << std::hex << id;
    }
}

// A player: message 121 (2 when spawning) or 124, listed before its first
// message when on the minimap, its sex forced by its job, no emblem as
// shield.
TEST_F(AppearTest, ANewerPlayerIsListedFirstAndItsJobForcesItsSex) {
    mode->m_partyMarks[31] = {10, 10, 0xFF};
    struct Case {
        uint32_t id;
        uint16_t packet;
        int32_t job, sexByte, sex;
        intptr_t par2;
    };
    for (const Case& c : {Case{31, 0x09DD, 20, 1, 0, 0}, Case{32, 0x09DC, 4104, 0, 1, 2},
                          Case{33, 0x090F, 7, 1, 1, 2}}) {
        SCOPED_TRACE(c.id);
        AppearArgs args = Newer(c.id);
        args.objectType = kPlayerType;
        args.job = c.job;
        args.sex = c.sexByte;
        Appear(c.packet, args);
        RecordingActor* actor = Actor(c.id);
        ASSERT_NE(actor, nullptr);
        EXPECT_FALSE(actor->nonPlayer);
        ASSERT_EQ(actor->sent_.size(), 1u);
        EXPECT_EQ(actor->sent_[0].message, 121);
        EXPECT_EQ(actor->sent_[0].par2, c.par2);
        EXPECT_EQ(actor->Standing().sex, c.sex);
        EXPECT_EQ(actor->Standing().shield, 0);
        // The first message the actor sees already finds it listed.
        EXPECT_EQ(actor->seen_.front().listed, c.id == 31 ? 1 : 0);
        Appear(c.packet, args);
        EXPECT_EQ(actor->sent_.back().message, 124);
    }
}

// The gauge's size is taken once; later packets carry 0 as the third value.
TEST_F(AppearTest, TheGaugeSizeIsTakenOnlyOnce) {
    AppearArgs args = Newer(40);
    Appear(0x09DD, args);
    args.gaugeSize = 3;
    args.hp = 120;
    Appear(0x0914, args);
    RecordingActor* actor = Actor(40);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->m_gaugeScale, 2);
    std::vector<intptr_t> gauges;
    for (const RecordingActor::Seen& seen : actor->seen_)
        if (seen.message == 145) gauges.insert(gauges.end(), {seen.par1, seen.par3});
    EXPECT_EQ(gauges, (std::vector<intptr_t>{300, 1, 120, 0}));
}

TEST_F(AppearTest, NewerPackedCellsUseAllTenBits) {
    packets::Bytes standing = packets::Appear(0x09DD, Newer(41));
    const uint8_t cell[] = {0xFF, 0xFF, 0xF7};
    std::memcpy(&standing[59], cell, 3);
    Appear(standing);
    const ACTOR_APPEAR_INFO& r = Actor(41)->Standing();
    EXPECT_EQ(std::vector<int32_t>({r.cellX, r.cellY, r.direction}), std::vector<int32_t>({1023, 1023, 7}));
}

// Names: a walking form keeps an actor name it has; a character-id form
// writes its character's entry even without a name; the name ends where
// the packet does, whatever lies behind it in memory.
TEST_F(AppearTest, TrailingNamesFollowTheirRowsAndEndWithThePacket) {
    mode->m_actorNameCache[50] = "Old Name";
    AppearArgs walking = Newer(50);
    walking.name = "New Name";
    Appear(0x0914, walking);
    EXPECT_EQ(mode->GetActorNameById(50), "Old Name");
    Appear(0x0915, walking);  // a standing form replaces it
    EXPECT_EQ(mode->GetActorNameById(50), "New Name");

    AppearArgs unnamed = Newer(51);
    unnamed.name.clear();
    Appear(0x09DC, unnamed);
    ASSERT_EQ(mode->m_charNameCache.count(int32_t(unnamed.charId)), 1u);
    EXPECT_EQ(mode->m_charNameCache[int32_t(unnamed.charId)], "");
    EXPECT_EQ(mode->m_actorNameCache.count(51), 0u);

    // The packet is three bytes into its name: the rest of the buffer is
    // not read, nor are the older walking forms' level and font past 67.
    const packets::Bytes full = packets::Appear(0x090F, Newer(52));
    mode->DispatchPacket(full.data(), 73 + 3);
    EXPECT_EQ(mode->GetActorNameById(52), "Vey");
    packets::Bytes older = packets::Appear(0x0856, Newer(53));
    mode->DispatchPacket(older.data(), 67);
    ASSERT_NE(Actor(53), nullptr);
    EXPECT_EQ(Actor(53)->m_level, 0);
    EXPECT_EQ(Actor(53)->m_fontType, 0);
    EXPECT_EQ(mode->m_actorNameCache.count(53), 0u);
}

// The steps' order: the newer forms give the level after the message, the
// older standing forms before it.
TEST_F(AppearTest, OlderStandingFormsGiveTheLevelBeforeTheMessage) {
    for (auto [packet, id, levelAtMessage] : {std::tuple{uint16_t(0x07F8), 60u, int16_t(77)},
                                              std::tuple{uint16_t(0x090F), 61u, int16_t(0)}}) {
        AppearArgs args = Newer(id);
        args.objectType = kPlayerType;
        args.job = 7;
        Appear(packet, args);
        ASSERT_NE(Actor(id), nullptr);
        EXPECT_EQ(Actor(id)->Find(121)->level, levelAtMessage) << std::hex << packet;
        EXPECT_EQ(Actor(id)->m_level, 77);
    }
}

// A monster's guild rides in its accessories; a found monster with a guild
// keeps it.
TEST_F(AppearTest, ANewerMonsterTakesItsGuildFromItsAccessories) {
    AppearArgs monster = Newer(70);
    monster.accessory2 = 0x0002;
    monster.accessory3 = 0x8001;
    monster.guildId = 0;  // the record's own guild goes to the actor with its message
    Appear(0x09DD, monster);
    EXPECT_EQ(Actor(70)->GetGuildId(), 163841);
    monster.accessory2 = 0x0003;
    Appear(0x0915, monster);
    EXPECT_EQ(Actor(70)->GetGuildId(), 163841);
    AppearArgs walking = monster;
    walking.id = 71;
    Appear(0x0914, walking);  // walking forms take no guild
    EXPECT_EQ(Actor(71)->GetGuildId(), 0);
}

// The user's pet, homunculus and mercenary by their object types.
TEST_F(AppearTest, NewerCompanionsAreKnownByTheirObjectType) {
    g_session.m_petId = 80;
    g_session.m_homunId = 81;
    g_session.m_merId = 82;
    AppearArgs pet = Newer(80);
    pet.objectType = 7;
    pet.accessory = 10013;
    Appear(0x09DD, pet);
    EXPECT_EQ(g_session.m_petAccessory, 10013);
    AppearArgs homun = Newer(81);
    homun.objectType = 8;
    Appear(0x09DB, homun);
    EXPECT_EQ(g_session.m_myHomunInSight, 1);
    AppearArgs mer = Newer(82);
    mer.objectType = 9;
    EXPECT_EQ(g_session.m_myMercenaryInSight, 0);
    Appear(0x0915, mer);
    EXPECT_EQ(g_session.m_myMercenaryInSight, 1);
    // A pet shows no gauge; homunculi and mercenaries do.
    EXPECT_EQ(Actor(80)->Find(145), nullptr);
    EXPECT_NE(Actor(81)->Find(145), nullptr);
    EXPECT_NE(Actor(82)->Find(145), nullptr);
}
