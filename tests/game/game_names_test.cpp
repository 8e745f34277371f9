// Name caches and their requests, name colours and the name balloons.
#include "data/data_test_env.h"
#include "game/game_chat_text.h"
#include "game/mode_messages.h"
#include "game_balloon_fixture.h"
#include "session/session.h"
#include "ui/balloon/ui_actor_markers.h"

using namespace gametest;

namespace {

// The ids of 6-byte requests of one packet id in what was sent.
std::vector<uint32_t> IdRequests(const std::vector<uint8_t>& bytes, uint16_t packetId) {
    std::vector<uint32_t> ids;
    // Only whole 6-byte groups are read, so a broken length cannot lead past the end; the check
    // after the loop reports the leftover bytes.
    for (size_t i = 0; i + 6 <= bytes.size(); i += 6) {
        EXPECT_EQ(bytes[i] | bytes[i + 1] << 8, packetId);
        // The id is stored low byte first: 70001 is 0x11171 and arrives as 71 11 01 00.
        ids.push_back(uint32_t(bytes[i + 2] | bytes[i + 3] << 8 | bytes[i + 4] << 16 | bytes[i + 5] << 24));
    }
    EXPECT_EQ(bytes.size() % 6, 0u);
    return ids;
}

} // namespace

TEST_F(GameBalloonTest, EachIdIsAskedForAtMostOncePer2500Ms) {
    struct Kind {
        uint16_t packet;
        std::function<void(int32_t)> ask;
    };
    // Two lookups with a packet id each, held to the same rule. The second starts with the same
    // ids while the first has just asked for them, so the two must keep their waiting times apart.
    const Kind kinds[] = {{0x0924, [&](int32_t id) { mode->RequestActorInfo(id); }},
                          {0x094F, [&](int32_t id) { (void)mode->GetCharNameById(id); }}};
    for (const Kind& kind : kinds) {
        kind.ask(0);  // id 0 is never asked for
        kind.ask(70001);
        kind.ask(70001);
        kind.ask(70002);
        // The repeated 70001 is held back, yet 70002 goes out at the same moment: the wait is
        // counted per id.
        EXPECT_EQ(IdRequests(Sent(), kind.packet), (std::vector<uint32_t>{70001, 70002})) << kind.packet;
        clock.Advance(2499);
        kind.ask(70001);
        EXPECT_TRUE(Sent().empty()) << kind.packet;
        // 2499 + 1 brings the wait to exactly 2500 ms, which is already enough.
        clock.Advance(1);
        kind.ask(70001);
        // The request just sent starts a new wait, so this repeat is held back again.
        kind.ask(70001);
        EXPECT_EQ(IdRequests(Sent(), kind.packet), (std::vector<uint32_t>{70001})) << kind.packet;
    }
    // A record asked for stands empty until the answer fills it; a name
    // in the cache is asked for no more.
    EXPECT_EQ(mode->GetActorInfo(70001), (std::array<std::string, 4>{}));
    mode->m_charNameCache[70003] = "Orla";
    // 5000 ms is past the wait, so the silence below comes from the lookups themselves and not
    // from the time limit.
    clock.Advance(5000);
    EXPECT_EQ(mode->GetCharNameById(70003), "Orla");
    (void)mode->GetActorInfo(70001);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GameBalloonTest, HoveringAnUnknownActorAsksOnceAndShowsTheBalloonWhenTheAnswerCame) {
    NpcActorPlaceholder* actor = AddActor(70010, 1002, "");
    mode->ShowActorNameBalloon(actor);
    // The second hover falls within the 2500 ms wait, so one request is expected for both.
    mode->ShowActorNameBalloon(actor);
    EXPECT_EQ(IdRequests(Sent(), 0x0924), (std::vector<uint32_t>{70010}));
    ASSERT_NE(mode->m_nameBalloon, nullptr);  // made, still empty
    EXPECT_TRUE(mode->m_nameBalloon->Lines().empty());

    Name(70010, "Pebblecrawler");  // what the answer handler stores
    mode->ShowActorNameBalloon(actor);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mode->m_nameBalloon->Lines().front(), "Pebblecrawler");

    // A name already in the cache is hidden behind question marks while the actor counts as an
    // enemy.
    names.enemySide = true;
    mode->ShowActorNameBalloon(actor);
    EXPECT_EQ(mode->m_nameBalloon->Lines().front(), "??????");
}

TEST_F(GameBalloonTest, NameColoursByIdAndJob) {
    // Id 1500 is in both lists, and the rows expect 0x00FFFF for it, so the yellow list goes
    // before the special colours.
    names.yellow = {2000001, 1500};
    names.special = {{2000002, 0x123456}, {1500, 0x654321}};
    // Each row is job, id and colour, with red in the lowest byte, so 0x00FFFF is yellow. For job
    // 1002 the ids 3999 and 4000 mark the edge: the first still has the monster colour, the second
    // is white.
    const std::tuple<int, int32_t, uint32_t> rows[] = {
        {0, 2000001, 0x00FFFF},  {0, 1500, 0x00FFFF},   {0, 2000002, 0x123456},
        {100, 2000003, 0xF7B895}, {1002, 1001, 0xC3C3FF}, {1002, 3999, 0xC3C3FF},
        {1002, 4000, 0xFFFFFF},  {0, 1000, 0xFFFFFF}};
    for (auto [job, id, colour] : rows) EXPECT_EQ(mode->GetNameColour(job, id), colour) << job << " " << id;
}

TEST_F(GameBalloonTest, MonsterLevelsAboveAndBelowThePlayerColourTheName) {
    g_session.m_level = 50;
    // At player level 50, 61 is 11 above and turns red, while 60 is still plain. 35 is 15 below
    // and plain, and 34, at 16 below, turns grey.
    const std::pair<int, uint32_t> rows[] = {{61, 0x0000FF}, {60, 0xC3C3FF}, {35, 0xC3C3FF}, {34, 0x9B9B9B}};
    int32_t id = 2001;
    for (auto [level, colour] : rows) {
        NpcActorPlaceholder* monster = AddActor(id++, 1002, "Bristleback");
        monster->m_level = int16_t(level);
        mode->ShowActorNameBalloon(monster);
        EXPECT_EQ(mode->m_nameBalloon->m_textColor, colour) << level;
        // With level colours off, every row falls back to the plain monster colour. They are
        // switched on again for the next row.
        names.monsterLevels = false;
        mode->ShowActorNameBalloon(monster);
        EXPECT_EQ(mode->m_nameBalloon->m_textColor, 0xC3C3FFu) << level;
        names.monsterLevels = true;
    }
    // The session is global, so the level must not carry over into other tests.
    g_session.m_level = 0;
}

TEST_F(GameBalloonTest, StaffIdsOfServiceType12ShowRedWithAnOutline) {
    client.serviceType = 12;
    // The red ids are not one unbroken range: 1610005 lies between two of them and stays ordinary.
    for (auto [id, red] : {std::pair{1610001, true}, std::pair{1610005, false}, std::pair{1610010, true}}) {
        mode->ShowActorNameBalloon(AddActor(id, 0, "Warden"));
        EXPECT_EQ(mode->m_nameBalloon->m_textColor == 0x0000FF, red) << id;
        EXPECT_EQ(mode->m_nameBalloon->m_outlineColor, red ? 0x646464u : 0u) << id;
    }
}

TEST_F(GameBalloonTest, BalloonsSitBelowOrAboveTheAnchorAndKeepToTheScreen) {
    names.width = 640;
    names.height = 480;
    UIWindow balloon;
    balloon.Create(60, 20);
    NpcActorPlaceholder* actor = AddActor(3001, 1002, "Mossback", 300, 200);
    struct Case {
        int pos, ax, ay;
        float scale;
        int x, y;
    };
    // The 60-pixel balloon is centred, so x is 300 - 30 = 270. Position 1 puts y at 200 - 100
    // times the scale, which is 100 at full scale and 150 at half; the others use 200 + 20 = 220.
    // At the edges, 10 - 30 = -20 is held at -3, and 631 - 30 = 601 at 640 + 3 - 60 = 583. A
    // result of -2 is within the margin and stays.
    for (const Case& c : {Case{0, 300, 200, 1.0f, 270, 220}, Case{1, 300, 200, 1.0f, 270, 100},
                          Case{2, 300, 200, 1.0f, 270, 220}, Case{3, 300, 200, 1.0f, 270, 220},
                          Case{1, 300, 200, 0.5f, 270, 150},
                          // the edges: at most 3 pixels leave the screen
                          Case{0, 10, 200, 1.0f, -3, 220}, Case{0, 631, 470, 1.0f, 583, 463},
                          Case{1, 300, 50, 1.0f, 270, -3}, Case{0, 28, 200, 1.0f, -2, 220}}) {
        mode->m_nameBalloonPos = c.pos;
        actor->m_screenX = c.ax;
        actor->m_screenY = c.ay;
        actor->m_screenScale = c.scale;
        mode->PlaceNameBalloon(balloon, actor);
        EXPECT_EQ(balloon.m_x, c.x) << c.pos << " " << c.ax << "," << c.ay;
        EXPECT_EQ(balloon.m_y, c.y) << c.pos << " " << c.ax << "," << c.ay;
    }
}

TEST_F(GameBalloonTest, EmblemAndWordWindowsFollowActorsThatMayShowThem) {
    NpcActorPlaceholder* guildMember = AddActor(6001, 0, "Orla");
    // Guild id 0 means no guild, so no window is made.
    mode->AttachEmblemWnd(*guildMember, 0, 3);  // no guild
    EXPECT_EQ(guildMember->m_emblemWnd, nullptr);
    mode->AttachEmblemWnd(*guildMember, 77, 3);
    ASSERT_NE(guildMember->m_emblemWnd, nullptr);
    auto* emblem = dynamic_cast<UIEmblemWnd*>(guildMember->m_emblemWnd);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->m_actorId, 6001);
    mode->AttachEmblemWnd(*guildMember, 77, 4);  // it has one already
    // The second call must neither replace the emblem window nor add another one.
    EXPECT_EQ(names.added, (std::vector<UIWindow*>{emblem}));

    NpcActorPlaceholder* admin = AddActor(6002, 0, "Warden");
    // Being an administrator keeps both windows away, even with a valid guild.
    names.admins = {6002};
    mode->AttachEmblemWnd(*admin, 77, 3);
    mode->AttachWordDisplayWnd(*admin);
    EXPECT_EQ(admin->m_emblemWnd, nullptr);
    EXPECT_EQ(admin->m_wordWnd, nullptr);

    NpcActorPlaceholder* hidden = AddActor(6003, 0, "Benn");
    // Each of these state bits is enough by itself to keep both windows from being attached.
    for (uint32_t state : {0x02u, 0x04u, 0x40u}) {
        hidden->m_effectState = state;
        mode->AttachEmblemWnd(*hidden, 77, 3);
        mode->AttachWordDisplayWnd(*hidden);
        EXPECT_EQ(hidden->m_emblemWnd, nullptr) << state;
        EXPECT_EQ(hidden->m_wordWnd, nullptr) << state;
    }
    g_session.m_aid = 6099;  // an administrator sees hidden actors' windows
    names.admins.insert(6099);
    // The actor still has the last state of the loop, 0x40, so only the viewer's rights have
    // changed.
    mode->AttachEmblemWnd(*hidden, 77, 3);
    mode->AttachWordDisplayWnd(*hidden);
    // The global account id is put back before the fatal check, which could end the test early.
    g_session.m_aid = 0;
    EXPECT_NE(hidden->m_emblemWnd, nullptr);
    ASSERT_NE(dynamic_cast<UIWordDisplayWnd*>(hidden->m_wordWnd), nullptr);
    EXPECT_EQ(dynamic_cast<UIWordDisplayWnd*>(hidden->m_wordWnd)->m_actorId, 6003);
}

// A chat ban given from the context menu goes out as packet 0x0149 of type
// 1 and joins the client's log under the actor's name; a take-back goes out
// as type 0, and the log's answer shows in a box. The minutes are held
// within 0 and 30000; server type 3 sends none.
TEST_F(GameBalloonTest, ChatBansGoOutAndTheLogKeepsThem) {
    datatest::TempWorkDir dir;
    // The ban list lives in the global session, so it is emptied both here and at the end.
    g_session.m_chatBanList.clear();
    g_session.m_serverName = "Tarnwick";
    AddActor(2000077, 0, "Brannoc Vell");
    mode->m_menuTargetId = 2000077;
    // Builds the expected packet from pairs of field size and value: 4 bytes of id, 1 of type, 2
    // of minutes.
    const auto ban = [](uint32_t type, uint32_t minutes) {
        return game::FixedPacket(0x0149, {{4, 2000077}, {1, type}, {2, minutes}});
    };

    // The message carries only the minutes; whom to ban comes from the menu's target id.
    mode->SendMsg(mode_msg::kGiveChatBan, 15);
    EXPECT_EQ(Sent(), ban(1, 15));
    ASSERT_EQ(g_session.m_chatBanList.size(), 1u);
    EXPECT_STREQ(g_session.m_chatBanList[0].m_characterName, "Brannoc Vell");
    EXPECT_EQ(g_session.m_chatBanList[0].m_minutes, 15);
    EXPECT_EQ(g_session.CountProhibitionLogByActor(2000077), 1);

    // The packet goes out although 10 is less than the 15 given. Only the log refuses, so the
    // record remains until a take-back of the full 15.
    mode->SendMsg(mode_msg::kTakeBackChatBan, 10);  // fewer minutes than given: the record stays
    EXPECT_EQ(Sent(), ban(0, 10));
    EXPECT_EQ(g_session.m_chatBanList.size(), 1u);
    mode->SendMsg(mode_msg::kTakeBackChatBan, 15);
    EXPECT_EQ(Sent(), ban(0, 15));
    EXPECT_TRUE(g_session.m_chatBanList.empty());
    // One box per take-back, in order: first the answer for too few minutes, then the one for the
    // removal.
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{CSession::ChatBanRemovalText(CSession::BanRemoval::Shorter),
                                                       CSession::ChatBanRemovalText(CSession::BanRemoval::Removed)}));

    // This message names the target and type itself instead of using the menu. 40000 minutes are
    // cut to 30000, and the -5 below is raised to 0.
    mode->SendMsg(mode_msg::kChatBan, 2000077, 1, 40000);
    EXPECT_EQ(Sent(), ban(1, 30000));
    mode->SendMsg(mode_msg::kChatBan, 2000077, 0, -5);
    EXPECT_EQ(Sent(), ban(0, 0));
    support.serverType = 3;
    mode->SendMsg(mode_msg::kChatBan, 2000077, 1, 5);
    EXPECT_TRUE(Sent().empty());
    support.serverType = 5;
    g_session.m_chatBanList.clear();
}
