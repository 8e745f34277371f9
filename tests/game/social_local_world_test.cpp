// The local world's Corwen Ashby of the guild "Lanternwatch": his appear
// line makes the client want the guild's emblem, the zone script answers
// the request with the lantern the bitmap writers draw, and the emblem
// cache holds a picture the emblem reader takes. Tamsin Weir, a friend,
// comes on line with a chat line. Isel Brookhollow masters "Reed Lantern":
// the script answers her guild requests only, and her uploaded emblem
// comes back as the guild's new emblem.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../files/temp_dir.h"
#include "bitmaps/bitmap_writer.h"
#include "bitmaps/emblem_writer.h"
#include "data/tables/guild_info.h"
#include "../data/tables/table_test_env.h"
#include "files/formats/emblem_res.h"
#include "game/mode_messages.h"
#include "local_world_zone.h"
#include "npc_packet_fixture.h"
#include "testserver/script_rules.h"
#include "testserver/zone_appear.h"
#include "world/world.h"

using namespace gametest;

namespace {

constexpr int32_t kCorwen = 2000010, kLanternwatch = 7001, kTamsin = 2000020;

class SocialLocalWorldTest : public NpcPacketTest {
protected:
    SocialLocalWorldTest() {
        names.workingFolder = temp.Path();
        g_session.m_serverName = "Tarnwick";
        g_session.ClearFriendList();
    }
    TempDir temp;
};

TEST_F(SocialLocalWorldTest, CorwensGuildEmblemIsAskedForAndStored) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    const auto corwen = std::find_if(script->appears.begin(), script->appears.end(),
                                     [](const testserver::ZoneAppear& a) { return a.args.id == uint32_t(kCorwen); });
    ASSERT_NE(corwen, script->appears.end());
    EXPECT_EQ(corwen->args.name, "Corwen Ashby");
    EXPECT_EQ(corwen->args.charId, 150010u);

    Receive(testserver::AppearStream({*corwen}));
    CAbleToMakeEffect* actor = mode->World()->GetGameActorById(kCorwen);
    ASSERT_NE(actor, nullptr);
    EXPECT_NE(std::find(mode->m_emblemRequests.begin(), mode->m_emblemRequests.end(), kLanternwatch),
              mode->m_emblemRequests.end());

    mode->SendMsg(mode_msg::kEmblemRequest, kLanternwatch);
    const std::vector<uint8_t> request = Sent();
    const auto answers = testserver::Answers(script->rules, request);
    ASSERT_EQ(answers.size(), 1u);
    Receive(answers[0]);

    const std::string file = temp.Path() + "/_tmpEmblem/" + g_session.MakeEmblemFileName(kLanternwatch, 1);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    CEmblemRes emblem;
    EXPECT_TRUE(emblem.ReadFrom(bytes.data(), bytes.size()));
    EXPECT_EQ(emblem.m_bitmap.m_width, CEmblemRes::kSide);
}

TEST_F(SocialLocalWorldTest, IselMastersReedLanternAndUploadsAnEmblem) {
    constexpr uint32_t kRowan = 160001, kIsel = 160002;
    constexpr int32_t kReedLantern = 7101;
    // What the guild records ask of their neighbours.
    tabletest::FakeWindows tableWindows;
    tabletest::FakeGuildSession guildSession;
    guildSession.player = "Isel Brookhollow";
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    g_guildInfo.Clear();
    g_session.m_guildSkillList.clear();
    // The answers of the script to what the client sent last, for one character.
    const auto answer = [&](uint32_t character) {
        const std::vector<uint8_t> request = Sent();
        const auto answers = testserver::Answers(script->rules, request, {}, character);
        for (const auto& bytes : answers) Receive(bytes);
        return answers.size();
    };
    mode->SendMsg(105);  // the rights, as at the map entry
    EXPECT_EQ(testserver::Answers(script->rules, Sent(), {}, kRowan).size(), 0u);
    mode->SendMsg(105);
    EXPECT_EQ(answer(kIsel), 1u);
    EXPECT_EQ(g_guildInfo.m_guildId, kReedLantern);
    EXPECT_EQ(g_guildInfo.m_isMaster, 1);
    EXPECT_EQ(g_guildInfo.m_tabMask, 255);
    chat.guildId = kReedLantern;
    const struct {
        int kind;
        size_t answers;
    } kinds[] = {{0, 2}, {1, 2}, {2, 2}, {3, 1}, {4, 1}};
    for (const auto& k : kinds) {
        g_guildInfo.m_requested[k.kind] = 1;
        mode->SendMsg(107, k.kind);  // a guild tab's data
        EXPECT_EQ(answer(kIsel), k.answers) << k.kind;
    }
    EXPECT_EQ(g_guildInfo.m_guildName, "Reed Lantern");
    EXPECT_EQ(g_guildInfo.m_masterName, "Isel Brookhollow");
    ASSERT_EQ(g_guildInfo.CountRelations(0), 1);
    EXPECT_EQ(g_guildInfo.m_relationList.front().m_guildName, "Lanternwatch");
    EXPECT_EQ(g_guildInfo.CountRelations(1), 1);
    EXPECT_EQ(g_guildInfo.m_memberList.size(), 3u);
    EXPECT_EQ(g_guildInfo.m_banList.size(), 1u);
    EXPECT_EQ(g_session.m_guildSkillList.size(), 4u);
    EXPECT_EQ(g_session.m_guildSkillPoints, 2);
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 1);

    // A 24 x 24 emblem, packed as the information tab packs it.
    bitmaps::Picture crest{24, 24, std::vector<uint32_t>(24 * 24, 0xFF2A5FA8)};
    const std::vector<uint8_t> packed = bitmaps::WriteEbm(bitmaps::WriteBmp24(crest));
    mode->SendMsg(102, reinterpret_cast<intptr_t>(packed.data()), intptr_t(packed.size()), kReedLantern);
    EXPECT_EQ(answer(kIsel), 3u);
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 2);
    const std::string file = temp.Path() + "/_tmpEmblem/" + g_session.MakeEmblemFileName(kReedLantern, 2);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, packed);
    g_guildInfo.Clear();
    g_session.m_guildSkillList.clear();
    g_session.m_guildSkillPoints = 0;
}

TEST_F(SocialLocalWorldTest, TamsinIsAFriendWhoComesOnLine) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    std::vector<uint8_t> list, online;
    for (const testserver::ScriptTimed& t : script->rules.timed) {
        const auto& b = t.packet.bytes;
        if (b.size() >= 2 && b[0] == 0x01 && b[1] == 0x02 && t.ms == 0) list = b;
        if (b.size() >= 2 && b[0] == 0x06 && b[1] == 0x02) online = b;
    }
    // Tamsin first, then Wenna Thistlecombe (whose whispers open a window of their own).
    ASSERT_EQ(list.size(), 4u + 2 * 32u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 12)), "Tamsin Weir");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 12 + 32)), "Wenna Thistlecombe");
    ASSERT_EQ(online.size(), 11u);
    // The friend list as its handler keeps it; then the log-on.
    MEMBER_INFO tamsin;
    tamsin.m_aid = tamsin.m_gid = kTamsin;
    tamsin.m_name = "Tamsin Weir";
    g_session.AddFriend(tamsin);
    g_session.m_isLoginOutMsg = 1;
    Receive(online);
    ASSERT_FALSE(sessionWindows.calls.empty());
    EXPECT_EQ(sessionWindows.calls[0].rfind("ui 1 ", 0), 0u) << sessionWindows.calls[0];
}

} // namespace
