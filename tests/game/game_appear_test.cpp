// The appear packets: which actor gets which message with which record, the
// packed positions, monster guilds, pets, emblems, minimap listing and the
// sex a job forces; the encoders' packed cells and moves.
#include "appear_fixture.h"

using namespace gametest;
using packets::AppearArgs;

TEST(AppearEncoders, PackedCellsAndMovesGiveTheDocumentedBytesAndDecodeBack) {
    // Ten bits of x, ten of y and four of direction, highest bits first: 72 is 0001001000, 837 is
    // 1101000101 and 6 is 0110, which regroup into the bytes 0x12, 0x34, 0x56. The two leading
    // zeros are the packet id.
    EXPECT_EQ(packets::PacketWriter(0).Cell(72, 837, 6).Finish(), (packets::Bytes{0, 0, 0x12, 0x34, 0x56}));
    // A move packs four 10-bit coordinates and two 4-bit sub-cells into 48 bits. The third byte is
    // again 0x56, but here its low half is the top four bits of the target x: 414 is 0110011110,
    // and the first four bits are 6. The sub-cells 11 and 12 make the last byte, 0xBC.
    EXPECT_EQ(packets::PacketWriter(0).Move(72, 837, 414, 154, 11, 12).Finish(),
              (packets::Bytes{0, 0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    const game::PackedCell cell = game::DecodePackedCell(0x12, 0x34, 0x56);
    EXPECT_EQ(cell.x, 72);
    EXPECT_EQ(cell.y, 837);
    EXPECT_EQ(cell.dir, 6);
    const uint8_t path[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    const game::PackedMove move = game::DecodePackedMove(path);
    EXPECT_EQ(std::vector<int32_t>({move.srcX, move.srcY, move.dstX, move.dstY, move.subX, move.subY}),
              std::vector<int32_t>({72, 837, 414, 154, 11, 12}));
    // The cell corners: 10 bits each way.
    const game::PackedCell far = game::DecodePackedCell(0xFF, 0xFF, 0xFF);
    EXPECT_EQ(far.x, 1023);
    EXPECT_EQ(far.y, 1023);
    // The direction fills the low four bits, so the decoder can return values up to 15 and does
    // not cut them to the eight facings.
    EXPECT_EQ(far.dir, 15);
}

// Checks the encoder's sizes and the game's table together, so a layout added to one and forgotten
// in the other shows up. The id sits in the first two bytes, low byte first.
TEST(AppearEncoders, EachLayoutHasItsPacketLength) {
    const std::pair<uint16_t, size_t> lengths[] = {{0x0078, 55}, {0x0079, 53}, {0x007B, 60}, {0x007C, 44},
                                                   {0x01D8, 54}, {0x01D9, 53}, {0x01DA, 60}, {0x022A, 58},
                                                   {0x022B, 57}, {0x022C, 65}, {0x02ED, 59}, {0x02EE, 60}};
    for (auto [id, length] : lengths) {
        const packets::Bytes bytes = packets::Appear(id, AppearArgs{});
        EXPECT_EQ(bytes.size(), length) << std::hex << id;
        EXPECT_EQ(bytes[0] | bytes[1] << 8, id);
        EXPECT_NE(game::FindAppearPacket(id), nullptr) << std::hex << id;
    }
    // An id that is no appear layout gives an empty buffer instead of a packet with a bare header.
    EXPECT_TRUE(packets::Appear(0x0080, AppearArgs{}).empty());
}

// A row per packet: the messages and their second parameter, the widths of
// the weapon and effect words, the font and the object type kept; a second
// packet of the same id finds the actor.
TEST_F(AppearTest, EachPacketSendsItsMessagesWithItsFieldWidths) {
    // What one layout is expected to produce. newMsg goes to an actor the packet creates, foundMsg
    // to one that already has the id; the other fields are the values that differ between layouts,
    // while the values shared by the layouts are written into the checks below.
    struct Row {
        uint16_t id;
        int newMsg, foundMsg;
        intptr_t par2;
        int32_t weapon, effectState, effectFlags, shield, font, kind;
    };
    // The narrow values are the low 16 bits of the wide ones: 0x30002 becomes 2, 0x20008 becomes 8
    // and 0x20006 becomes 6. A layout read with the wrong width therefore fails. kDefaultKind is
    // the kind expected of an actor whose layout does not pass on its object type, which is 5 in
    // this data.
    constexpr int32_t kNarrow = 2, kWide = 0x30002, kEffect16 = 8, kEffect32 = 0x20008, kFlags16 = 6,
                      kFlags32 = 0x20006, kDefaultKind = 4;
    const Row rows[] = {
        {0x0078, 4, 3, 0, kNarrow, kEffect16, kFlags16, 14, 0, 5},
        {0x0079, 4, 3, 2, kNarrow, kEffect16, kFlags16, 14, 0, kDefaultKind},
        {0x007C, 4, 3, 1, kNarrow, kEffect16, 0, 14, 0, 5},
        {0x007B, 6, 5, 0, kNarrow, kEffect16, kFlags16, 14, 0, kDefaultKind},
        {0x01D8, 121, 124, 0, kWide, kEffect16, kFlags16, 0, 0, kDefaultKind},
        {0x01D9, 121, 124, 2, kWide, kEffect16, kFlags16, 0, 0, kDefaultKind},
        {0x01DA, 122, 123, 0, kWide, kEffect16, kFlags16, 0, 0, kDefaultKind},
        {0x022A, 121, 124, 0, kWide, kEffect32, kFlags32, 0, 0, kDefaultKind},
        {0x022B, 121, 124, 2, kWide, kEffect32, kFlags32, 0, 0, kDefaultKind},
        {0x022C, 122, 123, 0, kWide, kEffect32, kFlags32, 0, 0, 5},
        {0x02ED, 121, 124, 2, kWide, kEffect32, kFlags32, 0, 9, kDefaultKind},
        {0x02EE, 121, 124, 0, kWide, kEffect32, kFlags32, 0, 9, kDefaultKind},
    };
    uint32_t id = 5000;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.id);
        // A fresh id for each row makes the first packet create an actor and the second find it; a
        // reused id would skip the new message.
        const AppearArgs args = Distinct(++id);
        RecordingActor* actor = AppearTwice(row.id, args, row.newMsg, row.foundMsg);
        ASSERT_NE(actor, nullptr);
        // The walking messages are left out here, as their second parameter is not part of the
        // table. The standing ones carry the same value for a new and a found actor.
        if (!IsMoveMsg(row.newMsg)) {
            EXPECT_EQ(actor->sent_[0].par2, row.par2);
            EXPECT_EQ(actor->sent_[1].par2, row.par2);
        }
        EXPECT_EQ(actor->m_level, 77);
        EXPECT_EQ(actor->m_fontType, row.font);
        EXPECT_EQ(actor->m_actorKind, row.kind);
        // Generic because the standing and walking records are different types that share these
        // field names.
        const auto check = [&](const auto& r) {
            EXPECT_EQ(r.id, int32_t(id));
            EXPECT_EQ(r.job, 1002);
            EXPECT_EQ(r.sex, 0);  // a non-player job
            EXPECT_EQ(r.moveSpeed, 200);
            EXPECT_EQ(r.head, 7);
            EXPECT_EQ(r.weapon, row.weapon);
            EXPECT_EQ(r.accessory1, 11);
            EXPECT_EQ(r.bodyState, 1);
            EXPECT_EQ(r.healthState, 2);
            EXPECT_EQ(r.effectState, row.effectState);
            EXPECT_EQ(r.pickTag, 19);
            EXPECT_EQ(r.shield, row.shield);
            EXPECT_EQ(r.accessory2, 12);
            EXPECT_EQ(r.accessory3, 13);
            EXPECT_EQ(r.headPalette, 15);
            EXPECT_EQ(r.bodyPalette, 16);
            // 0x007C is only 44 bytes long and has no guild, emblem or mark fields, so the record
            // must hold zeros there.
            const bool shortForm = row.id == 0x007C;
            EXPECT_EQ(r.guildId, shortForm ? 0 : 70000);
            EXPECT_EQ(r.emblemVersion, shortForm ? 0 : 17);
            EXPECT_EQ(r.markValue, shortForm ? 0 : 18);
            EXPECT_EQ(r.secondMarkValue, row.effectFlags);
        };
        if (IsMoveMsg(row.newMsg)) {
            const ACTOR_APPEAR_MOVE_INFO& r = actor->Moving();
            check(r);
            // The cells come from the packed move: from 120, 130 to 125, 131 with sub-cells 4 and
            // 9. The robe and character id stay 0, since these layouts do not bring them.
            EXPECT_EQ(std::vector<int32_t>({r.pathStartTime, r.srcCellX, r.srcCellY, r.srcSubX, r.srcSubY, r.destCellX,
                                            r.destCellY, r.headDir, r.robe, r.characterId}),
                      std::vector<int32_t>({5000, 120, 130, 4, 9, 125, 131, 1, 0, 0}));
        } else {
            const ACTOR_APPEAR_INFO& r = actor->Standing();
            check(r);
            // Only these four layouts pass on the state byte, 2 here; the other standing ones must
            // leave the stance at 0.
            const bool posture = row.id == 0x0078 || row.id == 0x01D8 || row.id == 0x022A || row.id == 0x02EE;
            EXPECT_EQ(std::vector<int32_t>({r.cellX, r.cellY, r.direction, r.xSize, r.ySize, r.stance, r.playerData,
                                            r.unused[0], r.unused[1]}),
                      std::vector<int32_t>({120, 130, 3, 20, 21, posture ? 2 : 0, 1, 0, 0}));
        }
    }
}

// Mixes standing and walking packets for two ids. A later packet must reuse the actor and must not
// add it again or move it to the back, in the actor list or in the object list.
TEST_F(AppearTest, AKnownIdKeepsItsActorAndItsPlaceInBothLists) {
    Appear(0x0078, Distinct(1));
    Appear(0x022C, Distinct(2));
    Appear(0x0078, Distinct(1));
    Appear(0x01DA, Distinct(1));
    Appear(0x02EE, Distinct(2));
    CWorld& world = *mode->World();
    ASSERT_EQ(world.m_actors.size(), 2u);
    EXPECT_EQ(world.m_actors.front(), Actor(1));
    EXPECT_EQ(world.m_actors.back(), Actor(2));
    std::vector<CGameObject*> objects;
    // The object list may hold more than actors, so only these two are picked out, in the order
    // they are found.
    for (CGameObject* object : world.m_objects)
        if (object == Actor(1) || object == Actor(2)) objects.push_back(object);
    EXPECT_EQ(objects, (std::vector<CGameObject*>{Actor(1), Actor(2)}));
    // Actor 1 had three packets, the last a walking one, hence 123 for a found walker; actor 2
    // ended with a standing one, hence 124.
    EXPECT_EQ(Actor(1)->sent_.size(), 3u);
    EXPECT_EQ(Actor(1)->sent_.back().message, 123);
    EXPECT_EQ(Actor(2)->sent_.back().message, 124);
}

// An actor that fades out or dies lets go of its id at once: the same id
// coming into sight again makes a new actor, and the id finds the new one
// while the old one plays out under its own.
TEST_F(AppearTest, AnIdLetGoByAFadingOrDyingActorGoesToTheNextToAppear) {
    struct Case {
        const char* what;
        uint32_t id;
        int message;
        int32_t idAfter;
    };
    // The id each actor holds after its message: -1 when fading, and 100000 minus the old id when
    // a monster dies, so 2 becomes 99998.
    const Case cases[] = {
        {"fading out", 1, 99, -1},
        {"leaving by death as a monster", 2, 28, 100000 - 2},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        Appear(0x0078, Distinct(c.id));
        RecordingActor* first = Actor(c.id);
        ASSERT_NE(first, nullptr) << c.what;
        // The message goes straight to the actor, and the world is not updated in between, so the
        // id has to be free as soon as this call returns.
        first->SendMsg(nullptr, c.message, 0, 0, 0, 0);
        EXPECT_EQ(int32_t(first->m_id), c.idAfter) << c.what;
        EXPECT_EQ(Actor(c.id), nullptr) << c.what;
        EXPECT_EQ(mode->World()->GetGameActorById(c.idAfter), first) << c.what;
        Appear(0x0078, Distinct(c.id));
        ASSERT_NE(Actor(c.id), nullptr) << c.what;
        EXPECT_NE(Actor(c.id), first) << c.what;
        // Each case leaves both its old and its new actor in the world: 2 after the first case, 4
        // after the second.
        count += 2;
        EXPECT_EQ(ActorCount(), count) << c.what;
    }
}

TEST_F(AppearTest, PackedPositionBytesGiveTheirCellsFacingAndSubCells) {
    packets::Bytes standing = packets::ActorStanding(Distinct(1));
    const uint8_t cell[] = {0x12, 0x34, 0x56};
    // Overwrites the three position bytes in the finished packet, so the handler is tested against
    // known bytes and not only against the encoder's own packing.
    std::memcpy(&standing[47], cell, 3);
    Appear(standing);
    const ACTOR_APPEAR_INFO& r = Actor(1)->Standing();
    EXPECT_EQ(r.cellX, 72);
    EXPECT_EQ(r.cellY, 837);
    EXPECT_EQ(r.direction, 6);

    packets::Bytes walking = packets::ActorWalking(Distinct(2));
    const uint8_t path[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    // The six path bytes start at offset 50 in the walking packet; the handler must read them as
    // one run of bits, as the third byte belongs to both ends of the walk.
    std::memcpy(&walking[50], path, 6);
    Appear(walking);
    const ACTOR_APPEAR_MOVE_INFO& m = Actor(2)->Moving();
    EXPECT_EQ(std::vector<int32_t>({m.srcCellX, m.srcCellY, m.destCellX, m.destCellY, m.srcSubX, m.srcSubY}),
              std::vector<int32_t>({72, 837, 414, 154, 11, 12}));
}

TEST_F(AppearTest, JobsForceTheSexAndNonPlayerActorsHaveNone) {
    struct Case {
        int32_t job, sexByte, sex;
        bool nonPlayer;
    };
    uint32_t id = 100;
    // Forced jobs are sent with the opposite sex byte, so a right answer cannot come from the
    // packet: 19 and 4104 send 0 and get 1, 20 and 4069 send 1 and get 0. Job 7 keeps its byte.
    // Jobs 1001 and 6001 make non-player actors, whose sex is 0 even though the byte is 1.
    for (const Case& c : {Case{19, 0, 1, false}, Case{4104, 0, 1, false}, Case{20, 1, 0, false},
                          Case{4069, 1, 0, false}, Case{7, 1, 1, false}, Case{1001, 1, 0, true},
                          Case{6001, 1, 0, true}}) {
        AppearArgs args = Distinct(++id);
        args.job = c.job;
        args.sex = c.sexByte;
        Appear(0x0078, args);
        ASSERT_NE(Actor(id), nullptr) << c.job;
        EXPECT_EQ(Actor(id)->Standing().sex, c.sex) << c.job;
        EXPECT_EQ(Actor(id)->nonPlayer, c.nonPlayer) << c.job;
    }
}

TEST_F(AppearTest, TheShortFormAndObjectTypeNineMakeNonPlayerActors) {
    struct Case {
        uint16_t packet;
        int32_t objectType;
        bool nonPlayer;
    };
    uint32_t id = 200;
    // The job is a player's in each case, so only the layout or the object type can decide. Type 9
    // counts in 0x0078 but not in 0x022C, and 0x007C makes a non-player actor even with type 0.
    for (const Case& c : {Case{0x007C, 0, true}, Case{0x0078, 9, true}, Case{0x0078, 8, false},
                          Case{0x022C, 9, false}}) {
        AppearArgs args = Distinct(++id);
        args.job = 5;  // a player job
        args.objectType = c.objectType;
        Appear(c.packet, args);
        ASSERT_NE(Actor(id), nullptr);
        EXPECT_EQ(Actor(id)->nonPlayer, c.nonPlayer) << std::hex << c.packet << " type " << c.objectType;
    }
}

TEST_F(AppearTest, TheUsersHomunculusAndMercenaryAreMarkedInSight) {
    g_session.m_homunId = 301;
    g_session.m_merId = 302;
    AppearArgs homun = Distinct(301);
    homun.job = 6001;
    Appear(0x0078, homun);
    EXPECT_EQ(g_session.m_myHomunInSight, 1);
    EXPECT_EQ(g_session.m_myMercenaryInSight, 0);
    AppearArgs mer = Distinct(302);
    mer.job = 6017;
    Appear(0x007C, mer);  // the short form sets no companion flag
    EXPECT_EQ(g_session.m_myMercenaryInSight, 0);
    // A new id, because 302 is already in the world; the session and the packet must change
    // together for the actor to count as the user's.
    g_session.m_merId = mer.id = 303;
    Appear(0x022A, mer);
    EXPECT_EQ(g_session.m_myMercenaryInSight, 1);
}

TEST_F(AppearTest, AMonstersGuildRidesInItsAccessoriesAsAnUnsignedWord) {
    AppearArgs monster = Distinct(400);
    monster.job = 1001;
    monster.accessory2 = 0x0002;
    monster.accessory3 = 0x8001;
    monster.shield = 3;
    Appear(0x0078, monster);
    // accessory2 is the high word and accessory3 the low one: 2 * 65536 + 0x8001 = 131072 + 32769
    // = 163841. Taking the low word as signed would give 98305.
    EXPECT_EQ(Actor(400)->GetGuildId(), 163841);

    // A found monster without a guild takes it; the 32-bit weapon forms
    // carry no monster guild.
    AppearArgs found = monster;
    found.id = 401;
    found.accessory2 = found.accessory3 = 0;
    found.guildId = 0;  // the record's own guild goes to the actor with its message
    Appear(0x0078, found);
    // The guild has to be 0 at this point, or the next packet would not show that a found monster
    // takes one.
    ASSERT_EQ(Actor(401)->GetGuildId(), 0);
    found.accessory3 = 5;
    Appear(0x007B, found);
    EXPECT_EQ(Actor(401)->GetGuildId(), 5);

    // The same accessories as monster 400, so only the change of layout can account for the guild
    // of 0.
    AppearArgs wide = monster;
    wide.id = 402;
    Appear(0x01D8, wide);
    EXPECT_EQ(Actor(402)->GetGuildId(), 0);
}

TEST_F(AppearTest, TheUsersPetKeepsItsAccessoryAndWearsIt) {
    // Without data scripts every accessory falls back to one action file.
    const std::string accessoryAct = GetPetAccActName(g_session.m_luaBridge, 10013);
    sprites::ActData act;
    act.actions.assign(1, std::vector<sprites::ActMotionData>(1));
    act.intervals.assign(1, 4.0f);
    const CActRes* accessoryRes = actorNeighbours.AddAct(accessoryAct, act);
    ASSERT_NE(accessoryRes, nullptr);
    g_session.m_petId = 500;
    // Starts at 9 so that the 0 after the first packet can only have come from that packet.
    g_session.m_petAccessory = 9;
    AppearArgs pet = Distinct(500);
    pet.head = 100;
    pet.accessory = 0;
    Appear(0x0078, pet);
    EXPECT_EQ(g_session.m_petAccessory, 0);
    EXPECT_NE(Actor(500)->GetActRes(), accessoryRes);

    // The id is known by now, so this checks that a found pet changes its accessory as well as a
    // new one.
    pet.accessory = 10013;
    Appear(0x0078, pet);
    EXPECT_EQ(g_session.m_petAccessory, 10013);
    EXPECT_EQ(Actor(500)->GetActRes(), accessoryRes);

    // Another player's pet wears its accessory without touching the user's.
    AppearArgs other = pet;
    other.id = 501;
    other.accessory = 10014;
    Appear(0x022A, other);
    EXPECT_EQ(g_session.m_petAccessory, 10013);
    // 10014 differs from the user's 10013, yet both fall back to the same action file, so the
    // resource is the same one.
    EXPECT_EQ(Actor(501)->GetActRes(), accessoryRes);
}

TEST_F(AppearTest, EmblemsAreAttachedOnlyOnFreeForAllMaps) {
    AppearArgs player = Distinct(600);
    player.job = 7;
    Appear(0x0078, player);
    EXPECT_EQ(Actor(600)->m_emblemWnd, nullptr);

    PvpWorld pvp;
    g_session.SetWorld(&pvp);
    // The same packet for the same actor: only the world has changed, and a found actor still
    // receives its emblem.
    Appear(0x0078, player);
    EXPECT_NE(Actor(600)->m_emblemWnd, nullptr);
    AppearArgs monster = Distinct(601);  // a monster without an emblem
    Appear(0x022B, monster);
    EXPECT_EQ(Actor(601)->m_emblemWnd, nullptr);
    AppearArgs pet = Distinct(602);
    pet.job = 7;
    // The job is the player's 7 again, so the head value is what sets this actor apart and keeps
    // the emblem off.
    pet.head = 100;
    Appear(0x0078, pet);
    EXPECT_EQ(Actor(602)->m_emblemWnd, nullptr);
}

TEST_F(AppearTest, ActorsOnTheMinimapAreListedAndTheirMarksFollowTheirWalk) {
    mode->m_partyMarks[700] = {10, 10, 0xFF};
    mode->m_otherMarks[701] = {20, 20, 0xFF};
    Appear(0x0078, Distinct(700));  // a 16-bit weapon form lists nobody
    EXPECT_EQ(Actor(700)->m_listed, 0);
    Appear(0x022A, Distinct(700));
    EXPECT_EQ(Actor(700)->m_listed, 1);
    Appear(0x01DA, Distinct(701));
    EXPECT_EQ(Actor(701)->m_listed, 1);
    // Only a listed actor that is found carries its marks along.
    EXPECT_EQ(mode->m_otherMarks[701].x, 20);
    Appear(0x022C, Distinct(700));
    Appear(0x022C, Distinct(701));
    EXPECT_EQ(mode->m_partyMarks[700].x, 125);
    EXPECT_EQ(mode->m_partyMarks[700].y, 131);
    EXPECT_EQ(mode->m_otherMarks[701].x, 125);
    // Moving the marks must not add entries: 700 is marked as party only, so the other map still
    // lacks it.
    EXPECT_EQ(mode->m_otherMarks.count(700), 0u);
}

TEST_F(AppearTest, AWalkingActorBringsTheServerClockForward) {
    AppearArgs args = Distinct(800);
    // Ten minutes ahead of the present estimate, far more than the test itself could take, so only
    // the packet can have moved the clock.
    args.moveStartTime = g_session.GetServerTime() + 600000;
    Appear(0x007B, args);
    // The server's clock runs a few milliseconds behind its estimate.
    EXPECT_GT(g_session.GetServerTime(), args.moveStartTime - 1000);
}

// Jobs outside the job-name table come from packets too: the factory gives
// them the default name and they never index past the table.
TEST_F(AppearTest, JobsBeyondTheNameTableStillMakeAnActor) {
    // The real factory builds plain game actors instead of recording ones, which is why the lookup
    // below is AnyActor and not Actor.
    Mode().realFactory = true;
    uint32_t id = 900;
    // One job below zero, two far past the table, of which 32767 is the largest a signed 16-bit
    // field can hold, and an ordinary monster job for comparison.
    for (int32_t job : {-200, 30000, 32767, 1001}) {
        AppearArgs args = Distinct(++id);
        args.job = job;
        Appear(0x007C, args);
        CGameActor* actor = AnyActor(id);
        ASSERT_NE(actor, nullptr) << job;
        EXPECT_EQ(actor->m_sex, 0) << job;
    }
}

TEST_F(AppearTest, ThePumpHandsEveryAppearPacketToItsHandler) {
    uint32_t id = 1000;
    // Queues one packet of each layout under its own id, from 1001 up, so a single pump must
    // handle them all. A layout without a handler leaves both the count and its own id short.
    for (uint16_t packet : packets::kAppearIds) Deliver(packets::Appear(packet, Distinct(++id)));
    mode->PumpPackets();
    EXPECT_EQ(ActorCount(), std::size(packets::kAppearIds));
    for (uint32_t i = 1001; i <= id; ++i) EXPECT_NE(Actor(i), nullptr) << i;
}

// A crowded map is left promptly: the client ends within moments of being
// asked, whatever stands around the user.
TEST_F(AppearTest, LeavingAMapOf5000ActorsIsQuick) {
    constexpr int kActors = 5000;
    Mode().realFactory = true;
    // Fills a block 70 cells wide and 72 high from cell 100, 100, with odd and even ids
    // alternating between two jobs and object types.
    for (int i = 0; i < kActors; ++i) {
        AppearArgs args = Distinct(uint32_t(20000 + i));
        args.job = i % 2 ? 1002 : 50;
        args.objectType = i % 2 ? 5 : 6;
        args.x = 100 + i % 70;
        args.y = 100 + i / 70;
        Appear(0x0078, args);
    }
    ASSERT_EQ(ActorCount(), size_t(kActors));
    g_session.SetWorld(nullptr);
    // Has to come before OnExit, after which the mode has no world to reach it through.
    mode->World()->m_attr = nullptr;
    // Only OnExit is timed; creating the actors is not part of the limit.
    const uint64_t start = platform::NowUs();
    mode->OnExit();
    const uint64_t tookMs = (platform::NowUs() - start) / 1000;
    EXPECT_EQ(mode->World(), nullptr);
    // Far below the 2 s a quitting client has, even under the sanitizers.
    EXPECT_LT(tookMs, 500u);
}
