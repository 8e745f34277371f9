// The local world's Corwen Ashby of the guild "Lanternwatch": his appear
// line makes the client want the guild's emblem, the zone script answers
// the request with the lantern the bitmap writers draw, and the emblem
// cache holds a picture the emblem reader takes. Tamsin Weir, a friend,
// comes on line with a chat line.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../files/temp_dir.h"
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
    ~SocialLocalWorldTest() override {
        g_session.m_serverName.clear();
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
