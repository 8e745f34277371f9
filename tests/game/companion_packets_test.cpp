// Companions, map kinds and properties, ground cells and the memorial
// dungeon: what the session keeps, what the actors are told, the chat's
// lines, the world's map flags and the memorial window's calls.
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "data/tables/map_property_mgr.h"
#include "files/formats/gat_res.h"
#include "game/packets/companion_packets.h"
#include "game/packets/guild_friend_packets.h"
#include "game/packets/map_property_packets.h"
#include "local_world_zone.h"
#include "npc_packet_fixture.h"
#include "packet_group_fixture.h"
#include "packets/companion_packets.h"
#include "testserver/script_rules.h"
#include "testserver/zone_companion.h"
#include "world/world.h"

using namespace gametest;

namespace {

constexpr uint32_t kPet = 900, kHomun = 901, kSpirit = 902;

class RecordingActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                intptr_t d = 0) override {
        messages.push_back({message, a});
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::pair<int, intptr_t>> messages;
};

// The session's companion, map and memorial fields as a fresh character has them.
void ResetCompanionSession() {
    g_session.m_job = 0;
    g_session.m_petFullness = 100;
    g_session.m_homunHungerWarned = 0;
    g_session.m_myMercenaryInSight = 0;
    g_session.m_spiritId = -1;
    g_session.m_mapNoticeCount = 0;
    g_session.m_pvpKindDefault = 0;
    std::fill(std::begin(g_session.m_merParams), std::end(g_session.m_merParams), 0);
    g_session.m_merHp = 0;
    g_session.m_memorialState = 0;
    g_session.m_memorialFlag = 0;
}

// The companion group and the map property group beside it (map kinds and
// properties, ground cells, the memorial dungeon) over the packet fakes,
// the mode's lines reaching the chat, on a map of 10 x 10 cells.
class CompanionTest : public ChatPacketGroupTest<game::CompanionPackets> {
protected:
    CompanionTest() {
        game::MapPropertyPackets(context).Register(pump);
        ownsProperties = CMapPropertyMgr::CreateInstance();
        CMapPropertyMgr::Clear();
        grid.m_width = grid.m_height = 10;
        grid.m_zoom = 5;
        grid.m_cells.assign(100, CAttrCell{});
        mode.world->m_attr = &grid;
        pet = AddActor(kPet, 1002);
        homun = AddActor(kHomun, 6001);
        spirit = AddActor(kSpirit, 2000);
        ResetCompanionSession();
    }
    ~CompanionTest() override {
        mode.world->m_attr = nullptr;
        mode.world.reset();  // its actors go while their neighbours stand
        if (ownsProperties) CMapPropertyMgr::DestroyInstance();
    }
    void Receive(const packets::Bytes& packet) {
        sessionWindows.calls.clear();
        ChatPacketGroupTest::Receive(packet);
    }
    RecordingActor* AddActor(uint32_t id, int job) {
        auto* actor = new RecordingActor;
        actor->m_id = id;
        actor->SetJob(job);
        mode.world->AddActor(actor);
        return actor;
    }
    void ClearFlags() {
        CWorld& world = *mode.world;
        world.m_mapModeA = world.m_mapModeB = world.m_mapModeD = world.m_battleground = 0;
        g_session.m_pvpKind = 0;
    }
    std::string Flags() const {
        const CWorld& world = *mode.world;
        return std::to_string(world.m_mapModeA) + std::to_string(world.m_mapModeB) +
               std::to_string(world.m_mapModeD) + std::to_string(world.m_battleground) +
               std::to_string(g_session.m_pvpKind);
    }

    C3dAttr grid;
    RecordingSessionWindows sessionWindows;
    shell::ScopedInstall<ISessionWindows> sessionWindowsInstalled{&sessionWindows};
    SentBytes Sent{connection, sockets};
    bool ownsProperties = false;
    RecordingActor* pet = nullptr;
    RecordingActor* homun = nullptr;
    RecordingActor* spirit = nullptr;
};

using Msgs = std::vector<std::pair<int, intptr_t>>;

TEST_F(CompanionTest, PetValuesStatusAndTalk) {
    g_session.m_petFullness = 40;
    Receive(packets::PetValue(2, kPet, 30));
    EXPECT_EQ(g_session.m_petPrevFullness, 40);
    EXPECT_EQ(g_session.m_petFullness, 30);
    EXPECT_EQ(g_session.m_petJob, 1002);
    EXPECT_EQ(pet->messages, (Msgs{{34, 0}}));

    Receive(packets::PetValue(0, kPet, 0));
    EXPECT_EQ(g_session.m_petId, int32_t(kPet));
    Receive(packets::PetValue(4, kPet, 3));
    EXPECT_EQ(pet->m_pickTag, 3);
    Receive(packets::PetValue(5, kPet, 0));
    EXPECT_EQ(pet->m_objectClass, 100);
    // A hungry pet of a pet keeper's job.
    g_session.m_petFullness = 20;
    Receive(packets::PetValue(1, kPet, 50));
    EXPECT_EQ(Chat(), std::vector<std::string>{});
    g_session.m_job = 4051;
    Receive(packets::PetValue(1, kPet, 50));
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 text 1188 3289855 0"});
    EXPECT_EQ(g_session.m_petIntimacy, 50);

    // An egg's view: window 12 shows level 5; the session keeps its values.
    g_session.m_petLevel = 7;
    Receive(packets::PetStatus({"Bramble", 0, 10005, 60, 300, 0, 1015}));
    EXPECT_EQ(g_session.m_petJob, 1015);
    EXPECT_EQ(g_session.m_petLevel, 7);
    EXPECT_EQ(windows.opened, std::vector<int>{12});
    ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
    EXPECT_EQ(windows.windowMsgArgs[0][1], 29);
    EXPECT_EQ(windows.windowMsgArgs[0][2], 5);
    // A name of 24 bytes without a zero is read within its field.
    Receive(packets::PetStatus({"Bramblethorn of the Weir", 1, 12, 60, 300, 0, 1002}));
    EXPECT_EQ(std::string(g_session.m_petName), "Bramblethorn of the Weir");
    EXPECT_EQ(g_session.m_petLevel, 12);
    EXPECT_EQ(g_session.m_petNameFlag, 1);
    EXPECT_EQ(g_session.m_petFullness, 60);

    pet->messages.clear();
    Receive(packets::PetTalk(kPet, 52));
    EXPECT_EQ(pet->messages, (Msgs{{21, 5}}));
    Receive(packets::PetTalk(999, 52));  // no actor: nothing
}

TEST_F(CompanionTest, HomunculusStatusStateAndParameters) {
    packets::HomunStatusArgs pip;
    pip.name = "Pip";
    pip.hunger = 5;
    pip.level = 4;
    pip.hp = 80;
    pip.exp = 30;
    pip.nextExp = 90;
    pip.combat[7] = 17;
    // Hunger 5 twice warns once; 10 warns again; 50 never.
    const int hungers[] = {5, 5, 10, 50};
    const size_t lines[] = {1, 0, 1, 0};
    for (size_t i = 0; i < std::size(hungers); ++i) {
        pip.hunger = int16_t(hungers[i]);
        Receive(packets::HomunStatus(pip));
        EXPECT_EQ(Chat().size(), lines[i]) << hungers[i];
    }
    EXPECT_EQ(std::string(g_session.m_homunName), "Pip");
    EXPECT_EQ(g_session.m_homunLevel, 4);
    EXPECT_EQ(g_session.m_homunHp, 80);
    EXPECT_EQ(g_session.m_homunValues[2], 30);
    EXPECT_EQ(g_session.m_homunValues[3], 90);
    EXPECT_EQ(g_session.m_homunInfo[7], 17);
    // The wide form's hit points are 32-bit; a 24-byte name stays within its field.
    pip.hp = 100000;
    pip.maxHp = 120000;
    pip.range = 3;
    pip.name = "Pipkin of the Long Reeds";
    Receive(packets::HomunStatusWide(pip));
    EXPECT_EQ(g_session.m_homunHp, 100000);
    EXPECT_EQ(g_session.m_homunMaxHp, 120000);
    EXPECT_EQ(g_session.m_homunRange, 3);
    EXPECT_EQ(std::string(g_session.m_homunName), "Pipkin of the Long Reeds");

    Receive(packets::HomunState(0, kHomun, 0));
    EXPECT_EQ(g_session.m_homunId, int32_t(kHomun));
    EXPECT_EQ(g_session.m_myHomunInSight, 1);
    EXPECT_EQ(g_session.m_homunJob, 6001);
    Receive(packets::HomunState(2, kHomun, 44));
    EXPECT_EQ(g_session.m_homunHunger, 44);
    Receive(packets::CompanionParam(0x07DB, 5, 61));
    EXPECT_EQ(g_session.m_homunHp, 61);
    EXPECT_EQ(sessionWindows.calls, std::vector<std::string>{"invalidate 113"});
}

TEST_F(CompanionTest, MercenaryAndKindTenParameters) {
    // No mercenary in sight: nothing stored, nothing redrawn.
    Receive(packets::CompanionParam(0x02A2, 5, 70));
    EXPECT_EQ(g_session.m_merHp, 0);
    EXPECT_TRUE(sessionWindows.calls.empty());
    g_session.m_myMercenaryInSight = 1;
    Receive(packets::CompanionParam(0x02A2, 165, 9));
    EXPECT_EQ(g_session.m_merParams[3], 9);
    EXPECT_EQ(sessionWindows.calls, std::vector<std::string>{"invalidate 125"});

    Receive(packets::CompanionParam(0x081E, 6, 50));
    EXPECT_EQ(g_session.m_companion4Hp[1], 0);
    Receive(packets::SpiritStatus(kSpirit, 10, 20, 30, 40));
    Receive(packets::CompanionParam(0x081E, 6, 50));
    EXPECT_EQ(g_session.m_spiritId, int32_t(kSpirit));
    EXPECT_EQ(g_session.m_companion4Hp[0], 10);
    EXPECT_EQ(g_session.m_companion4Hp[1], 50);
    EXPECT_EQ(g_session.m_companion4Sp[1], 40);
    EXPECT_EQ(spirit->messages, (Msgs{{34, 0}, {34, 0}}));
}

// The world's flags as player-kill, free-for-all, second player-kill,
// battleground, then the session's PvP kind.
TEST_F(CompanionTest, MapKinds) {
    struct Case {
        packets::Bytes packet;
        std::string flags;
        std::vector<std::string> chat;
    };
    const Case cases[] = {
        {packets::MapKindNotice(1), "10000", {}}, {packets::MapKindNotice(5), "10000", {}},
        {packets::MapKindNotice(2), "00100", {}}, {packets::MapKindNotice(3), "01001", {}},
        {packets::MapKindNotice(4), "00000", {"1 text 855 10198015 0"}},
        {packets::MapKindNotice(0), "00000", {}},
        {packets::MapKind(6), "10000", {}},       {packets::MapKind(8), "01001", {}},
        {packets::MapKind(18), "01001", {}},      {packets::MapKind(19), "10010", {}},
        {packets::MapKind(11), "00000", {}},      {packets::MapKind(3), "00000", {}},
    };
    for (const Case& c : cases) {
        ClearFlags();
        Receive(c.packet);
        EXPECT_EQ(Flags(), c.flags);
        EXPECT_EQ(Chat(), c.chat);
    }
    EXPECT_EQ(g_session.m_mapType, 3);
    EXPECT_EQ(g_session.m_mapNoticeCount, 3);  // at most three re-applications
    // A map whose property 9 is set is free for all.
    CMapPropertyMgr::GetInstance()->SetProperty(12, 9, 1);
    ClearFlags();
    Receive(packets::MapKind(12));
    EXPECT_EQ(Flags(), "00000");
    CMapPropertyMgr::GetInstance()->SetProperty(14, 9, 1);
    Receive(packets::MapKind(14));
    EXPECT_EQ(Flags(), "01001");
}

// The map type sets the effects' reduced switch: the user's own choice,
// forced on for map type 3 and on a map of property 15.
TEST_F(CompanionTest, TheMapTypeSetsReducedEffects) {
    CMapPropertyMgr::GetInstance()->SetProperty(7, 15, 1);
    struct Case {
        int option, mapType, reduced;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 3, 1}, {1, 3, 1}, {0, 7, 1}, {0, 8, 0}};
    for (const Case& c : cases) {
        g_session.m_isMinEffectOption = c.option;
        g_session.m_isMinEffect = 1 - c.reduced;
        client.reducedEffects = -1;
        Receive(packets::MapKind(c.mapType));
        EXPECT_EQ(client.reducedEffects, c.reduced) << "option " << c.option << ", map type " << c.mapType;
        EXPECT_EQ(g_session.m_isMinEffect, c.reduced) << "option " << c.option << ", map type " << c.mapType;
        EXPECT_EQ(g_session.m_isMinEffectOption, c.option);
    }
    g_session.m_isMinEffectOption = g_session.m_isMinEffect = 0;
}

TEST_F(CompanionTest, MapPropertiesFlagByFlag) {
    const int keys[] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41};
    const int allKeys[] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41, 10, 21};
    for (int bit = 0; bit < 11; ++bit) {
        ClearFlags();
        Sent();
        Receive(packets::MapProperties(4, 1u << bit));
        for (int key : allKeys)
            EXPECT_EQ(CMapPropertyMgr::GetInstance()->GetProperty(4, key), key == keys[bit] ? 1 : 0)
                << "bit " << bit << " key " << key;
        EXPECT_EQ(g_session.m_mapType, 4);
        EXPECT_EQ(g_session.m_pvpKind, keys[bit] == 15 ? 1 : 0);
        EXPECT_EQ(g_session.m_mapProperty16, keys[bit] == 16 ? 1 : 0);
        EXPECT_EQ(g_session.m_mapProperty17, keys[bit] == 17 ? 1 : 0);
        EXPECT_EQ(g_session.m_mapProperty18, keys[bit] == 18 ? 1 : 0);
        EXPECT_EQ(mode.world->m_mapModeB, keys[bit] == 9 ? 1 : 0);
        EXPECT_EQ(mode.world->m_battleground, keys[bit] == 19 ? 1 : 0);
        EXPECT_EQ(Chat(), keys[bit] == 20 ? std::vector<std::string>{"1 text 1772 16777060 0"}
                                          : std::vector<std::string>{});
        EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x47, 0x04}));
    }
    // The battle job is told when property 41 does not hold.
    g_session.m_job = 4047;
    Receive(packets::MapProperties(4, 0));
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 text 2381 16777060 0"});
    Receive(packets::MapProperties(4, 0x400));
    EXPECT_EQ(Chat(), std::vector<std::string>{});
}

TEST_F(CompanionTest, GroundCellsInsideTheGridOnly) {
    Receive(packets::CellType(3, 4, 5));
    EXPECT_EQ(grid.m_cells[4 * 10 + 3].type, 5);
    for (auto [x, y] : {std::pair{10, 0}, {0, 10}, {-1, 0}, {0, -1}}) {
        Receive(packets::CellType(int16_t(x), int16_t(y), 1));
        for (const CAttrCell& cell : grid.m_cells)
            if (&cell != &grid.m_cells[43]) EXPECT_EQ(cell.type, 0) << x << "," << y;
    }
}

TEST_F(CompanionTest, MemorialDungeonWindow) {
    Receive(packets::MemorialPriority(-1));
    EXPECT_EQ(windows.closed, std::vector<int>{137});
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 text 1345 6619135 0"});
    Receive(packets::MemorialPriority(3));
    EXPECT_EQ(g_session.m_memorialPriority, 3);
    EXPECT_EQ(WindowMsgs(), std::vector<std::string>{"137:60"});

    struct Case {
        int32_t result, time;
        int state;
        std::vector<int> closed;
        std::vector<std::string> chat, windowMsgs;
    };
    const Case cases[] = {
        {2, 0, 2, {137}, {"1 text 1347 6619135 0"}, {}},
        {4, 60, 1, {137}, {}, {}},
        {0, 0, 2, {}, {}, {"137:60"}},  // the state changed
        {0, 0, 2, {}, {}, {}},          // unchanged, without a time: no refresh
        {0, 60, 1, {}, {}, {"137:60"}},
    };
    for (const Case& c : cases) {
        Receive(packets::MemorialResult(c.result, c.time));
        EXPECT_EQ(g_session.m_memorialState, c.state);
        EXPECT_EQ(windows.closed, c.closed);
        EXPECT_EQ(Chat(), c.chat);
        EXPECT_EQ(WindowMsgs(), c.windowMsgs);
    }
    // The dungeon gone: only with the window, back to the login.
    mode.posted.clear();
    Receive(packets::MemorialGone());
    EXPECT_TRUE(windows.boxes.empty());
    windows.open.push_back(137);
    Receive(packets::MemorialGone());
    EXPECT_EQ(windows.closed, std::vector<int>{137});
    EXPECT_EQ(windows.boxes, std::vector<std::string>{"text 1349"});
    EXPECT_EQ(mode.posted.back().first, 141);
}

// Brannock's cellar in the local world, as the user asks: "cellar" puts the
// party in the queue at place 2 and opens the window; "cellar key" makes it
// ready to enter before its entry limit; "cellar cancel" closes the window
// with the cancellation line.
// The dungeon's queue place and state come to the guild and friend group.
class CellarTest : public CompanionTest {
protected:
    CellarTest() { game::GuildFriendPackets(context).Register(pump); }
};

TEST_F(CellarTest, TheLocalWorldsCellarFillsTheMemorialRecord) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    auto say = [&](const std::string& words) {
        const std::string line = "Rowan Fieldmarch : " + words;
        std::vector<uint8_t> spoken = {0xF3, 0x00, uint8_t(line.size() + 5), 0x00};
        spoken.insert(spoken.end(), line.begin(), line.end());
        spoken.push_back(0);
        for (const std::vector<uint8_t>& answer : testserver::Answers(script->rules, spoken))
            if (answer.size() >= 2 && (answer[0] | answer[1] << 8) >= 0x02CB && (answer[0] | answer[1] << 8) <= 0x02CE)
                Receive(answer);
    };
    say("cellar");
    EXPECT_EQ(g_session.m_memorialName, "Brannock's Cellar");
    EXPECT_EQ(g_session.m_memorialPriority, 2);
    EXPECT_EQ(g_session.m_memorialState, 0);
    EXPECT_EQ(windows.opened, std::vector<int>{137});
    EXPECT_EQ(WindowMsgs(), std::vector<std::string>{"137:60"});
    say("cellar key");
    EXPECT_EQ(g_session.m_memorialState, 1);
    EXPECT_NE(g_session.m_memorialEnterLimit, 0u);
    EXPECT_GT(g_session.m_memorialDestroyTime, g_session.m_memorialEnterLimit);
    EXPECT_EQ(WindowMsgs(), std::vector<std::string>{"137:60"});
    say("cellar cancel");
    EXPECT_EQ(windows.closed, std::vector<int>{137});
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 text 1345 6619135 0"});
    g_session.m_memorialName.clear();
    g_session.m_memorialPriority = 0;
    g_session.m_memorialDestroyTime = g_session.m_memorialEnterLimit = 0;
}

} // namespace

namespace {

// The local world's companion stream is several groups' packets (the
// companion coming into sight, which the game mode makes, its skill list,
// its skill failures): it plays through a whole game mode.
class CompanionStreamTest : public NpcPacketTest {
protected:
    CompanionStreamTest() { ResetCompanionSession(); }
};

// The local world's Pip: the zone script's companion line and its timed
// hunger, skill and failure lines, fed to the game mode.
TEST_F(CompanionStreamTest, TheLocalWorldsHomunculusHungerAndSkills) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->companions.size(), 1u);
    g_session.m_skillList.clear();
    Receive(testserver::CompanionStream(script->companions[0], script->x, script->y));
    EXPECT_EQ(std::string(g_session.m_homunName), "Pip");
    EXPECT_EQ(g_session.m_homunId, int32_t(script->companions[0].id));
    EXPECT_EQ(g_session.m_myHomunInSight, 1);
    EXPECT_NE(mode->FindActor(int32_t(script->companions[0].id)), nullptr);

    // Eighty seconds of the server's clock: only this Part's packets go in.
    testserver::ScriptClock clock(script->rules.timed);
    clock.Start(0);
    std::vector<std::string> lines;
    for (uint32_t ms = 0; ms <= 80000; ms += 500) {
        for (const auto& packet : clock.Due(ms)) {
            const uint16_t id = uint16_t(packet[0] | packet[1] << 8);
            if (id != 0x022E && id != 0x0111 && id != 0x0110) continue;
            Receive(packet);
            for (const std::string& line : Chat()) lines.push_back(std::to_string(ms / 1000) + " " + line);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"40 1 text 1018 255 0", "48 1 text 1018 255 0", "70 shown",
                                               "70 1 text 161 255 10"}));
    // The basic skill risen to level 3, and the market stall learned with the
    // cart, used on the user herself.
    ASSERT_EQ(g_session.m_skillList.size(), 2u);
    EXPECT_EQ(g_session.m_skillList.front().m_skillId, 1);
    EXPECT_EQ(g_session.m_skillList.front().m_level, 3);
    EXPECT_EQ(g_session.m_skillList.back().m_skillId, 44);
    EXPECT_EQ(g_session.m_skillList.back().m_level, 1);
    EXPECT_EQ(g_session.m_skillList.back().m_type, 4);
}

} // namespace
