// The zone script's party: the party line and its faults, the party sent
// whole, the timed member lines, and the local world's party of Rowan and
// Corwen Ashby by the mill, whose mark follows him and stops while he is
// out of the party; his invitation into it and the user's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "packets/party_packets.h"
#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"
#include "testserver/zone_party.h"
#include "zone_client_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCorwen = 2000010, kRowan = 2000001, kAilsa = 2000090;

std::optional<testserver::ZoneScript> LocalWorldZone(std::string* error) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto world = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    if (!world) return std::nullopt;
    const auto zone = testserver::SectionText(*world, "zone", error);
    return zone ? testserver::ParseZoneScript(*zone, error) : std::nullopt;
}

// The zone server's timed packets as they go out.
class OpenZoneServer final : public testserver::ZoneServer {
public:
    using ZoneServer::ZoneServer;
    using ZoneServer::Timed;
    using ZoneServer::OnPacket;
};

TEST(ZoneParty, PartyLinesReadOrTellTheirFault) {
    const std::string kBookedUsage =
        "line 1: expected: booking-party \"<party>\" <id> \"<leader>\" [<id> \"<member>\"]... (names of 23 bytes at most)";
    struct Case {
        std::string line, error;
    };
    const Case cases[] = {
        {"party \"Mill Wardens\" 7 \"Ash\" 8 \"Bel\"\n", ""},
        {"party \"Mill Wardens\"\n", "line 1: expected: party \"<name>\" <id> \"<member>\" [<id> \"<member>\"]..."},
        {"party \"Mill Wardens\" 7\n", "line 1: expected: party \"<name>\" <id> \"<member>\" [<id> \"<member>\"]..."},
        {"party \"Mill Wardens\" 0 \"Ash\"\n",
         "line 1: expected: party \"<name>\" <id> \"<member>\" [<id> \"<member>\"]..."},
        {"party \"\" 7 \"Ash\"\n", "line 1: expected: party \"<name>\" <id> \"<member>\" [<id> \"<member>\"]..."},
        {"party \"A\" 7 \"Ash\"\nparty \"B\" 8 \"Bel\"\n", "line 2: the script has a party already"},
        {"at 100 party-mark 0\n", "line 1: expected: party-mark <actor id>"},
        {"at 100 party-leave 7\n", "line 1: expected: party-leave <id> \"<member>\""},
        {"at 100 party-join \"A\" 7 \"Ash\"\n",
         "line 1: expected: party-join \"<party>\" <id> \"<member>\" \"<map>\" [leads]"},
        {"at 100 party-join \"A\" 7 \"Ash\" \"m.gat\" leads\n", ""},
        {"at 100 party-join \"A\" 7 \"Ash\" \"m.gat\" first\n",
         "line 1: expected: party-join \"<party>\" <id> \"<member>\" \"<map>\" [leads]"},
        {"booking \"Ash\" level 8 map 256 jobs 1 5\nat 100 booking-arrives \"Bel\" level 9 map 257 jobs 30\n", ""},
        {"booking \"Ash\" level 176 map 256 jobs 1\n",
         "line 1: booking expected: \"<name>\" level <n> map <code> jobs <job>... (1 to 6 jobs of 1..63, a name of 1 "
         "to 23 bytes, a level of 1..175)"},
        {"booking \"Ash\" level 8 map 256 jobs 1 2 3 4 5 6 7\n",
         "line 1: booking expected: \"<name>\" level <n> map <code> jobs <job>... (1 to 6 jobs of 1..63, a name of 1 "
         "to 23 bytes, a level of 1..175)"},
        {"at 100 booking-arrives \"Ash\" level 8 map 256 jobs 64\n",
         "line 1: booking-arrives expected: \"<name>\" level <n> map <code> jobs <job>... (1 to 6 jobs of 1..63, a "
         "name of 1 to 23 bytes, a level of 1..175)"},
        {"party \"A\" 7 \"Ash\"\nat 100 invite 7 party \"A\"\non-say \"join\" invite 7 party \"A\"\n", ""},
        {"at 100 invite 7 party \"A\"\n", "line 1: invite: a party line must come first"},
        {"party \"A\" 7 \"Ash\"\nat 100 invite 7 party \"B\"\n", "line 2: invite: the script's party is \"A\""},
        {"party \"A\" 7 \"Ash\"\nat 100 invite 7 \"A\"\n",
         "line 2: expected: invite <id> party \"<name>\" (23 bytes at most)"},
        {"party \"A\" 7 \"Ash\"\nat 100 invite 0 party \"A\"\n",
         "line 2: expected: invite <id> party \"<name>\" (23 bytes at most)"},
        {"party \"" + std::string(24, 'A') + "\" 7 \"Ash\"\nat 100 invite 7 party \"" + std::string(24, 'A') + "\"\n",
         "line 2: expected: invite <id> party \"<name>\" (23 bytes at most)"},
        {"party \"A\" 7 \"Ash\"\nbooking-party \"B\" 8 \"Bel\" 7 \"Ash\"\nbooking-party \"C\" 9 \"Cor\"\n", ""},
        {"booking-party \"B\" 8\n", kBookedUsage},
        {"booking-party \"B\" 0 \"Bel\"\n", kBookedUsage},
        {"booking-party \"" + std::string(24, 'B') + "\" 8 \"Bel\"\n", kBookedUsage},
        {"booking-party \"B\" 8 \"" + std::string(24, 'B') + "\"\n", kBookedUsage},
        {"booking-party \"B\" 8 \"Bel\"\nbooking-party \"B\" 9 \"Cor\"\n",
         "line 2: booking-party: \"B\" is booked already"},
        {"party \"A\" 7 \"Ash\"\nbooking-party \"A\" 8 \"Bel\"\n", "line 2: booking-party: \"A\" is the user's party"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = testserver::ParseZoneScript(c.line, &error);
        EXPECT_EQ(script.has_value(), c.error.empty()) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

// Only an answer to an invitation sent joins, once, and only by accepting.
TEST(ZoneParty, AnInvitationIsAnsweredOnce) {
    const auto answer = [](uint32_t id, uint8_t joins) {
        return Bytes{0xC7, 0x02, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), joins};
    };
    const struct {
        const char* what;
        std::vector<Bytes> answers;
        bool lastJoins;
    } cases[] = {
        {"accepted", {answer(kCorwen, 1)}, true},
        {"refused", {answer(kCorwen, 0)}, false},
        {"refused, then accepted", {answer(kCorwen, 0), answer(kCorwen, 1)}, false},
        {"accepted twice", {answer(kCorwen, 1), answer(kCorwen, 1)}, false},
        {"an invitation never sent", {answer(kRowan, 1)}, false},
        {"too short", {Bytes{0xC7, 0x02, 0x8A, 0x84, 0x1E, 0x00}}, false},
    };
    for (const auto& c : cases) {
        testserver::PartyInvitations invitations;
        invitations.Sent(packets::PartyMemberMark(kCorwen, 1, 2));  // not an invitation
        invitations.Sent(packets::PartyInvitation(kCorwen, "Mill Wardens"));
        bool joins = false;
        for (const Bytes& a : c.answers) joins = invitations.Accepts(a, "Mill Wardens");
        EXPECT_EQ(joins, c.lastJoins) << c.what;
    }
    testserver::PartyInvitations invitations;
    invitations.Sent(packets::PartyInvitation(kCorwen, "Lantern Fair"));
    EXPECT_FALSE(invitations.Accepts(answer(kCorwen, 1), "Mill Wardens")) << "another party";
    // Each leader's invitation names the party its acceptance joins.
    invitations.Sent(packets::PartyInvitation(kCorwen, "Lantern Fair"));
    invitations.Sent(packets::PartyInvitation(kAilsa, "Reed Cutters"));
    EXPECT_EQ(invitations.Accepted(answer(kAilsa, 1)), std::optional<std::string>("Reed Cutters"));
    EXPECT_EQ(invitations.Accepted(answer(kCorwen, 0)), std::nullopt);
    EXPECT_EQ(invitations.Accepted(answer(kCorwen, 1)), std::nullopt) << "answered already";
}

TEST(ZoneParty, TheWholePartyStandsOnTheUsersMapAndTheFirstLeads) {
    const testserver::ZoneParty party{"Mill Wardens", {{kCorwen, "Corwen Ashby"}, {kRowan, "Rowan Fieldmarch"}}};
    EXPECT_EQ(testserver::PartyStream(party, "tarnwick01"),
              packets::PartyList("Mill Wardens", {{kCorwen, "Corwen Ashby", "tarnwick01.gat", 0, 0},
                                                  {kRowan, "Rowan Fieldmarch", "tarnwick01.gat", 1, 0}}));
}

TEST(ZoneParty, TheLocalWorldsPartyMarksFollowCorwenWhileHeIsIn) {
    std::string error;
    auto script = LocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->party);
    EXPECT_EQ(script->party->name, "Mill Wardens");
    ASSERT_EQ(script->party->members.size(), 2u);
    EXPECT_EQ(script->party->members[0].second, "Corwen Ashby");
    EXPECT_EQ(script->party->members[1].first, kRowan);
    // He stands by the mill (cell 2, 14) and wanders about it.
    const auto corwen = std::find_if(script->appears.begin(), script->appears.end(),
                                     [](const testserver::ZoneAppear& a) { return a.args.id == kCorwen; });
    ASSERT_NE(corwen, script->appears.end());
    EXPECT_LE(std::abs(corwen->args.x - 2) + std::abs(corwen->args.y - 14), 3);
    EXPECT_TRUE(std::any_of(script->wanderers.begin(), script->wanderers.end(),
                            [](const testserver::ZoneWanderer& w) { return w.actorId == kCorwen; }));
    // His mark every 3 s; the leave at 60 s and the join at 75 s.
    Bytes mark, leave, join;
    for (const testserver::ScriptTimed& t : script->rules.timed) {
        if (testserver::PartyMarkActor(t.packet.bytes) == kCorwen && t.repeats && t.ms == 3000) mark = t.packet.bytes;
        if (testserver::PartyLeaver(t.packet.bytes) == kCorwen && t.ms == 60000) leave = t.packet.bytes;
        if (testserver::PartyJoiner(t.packet.bytes) == kCorwen && t.ms == 75000) join = t.packet.bytes;
    }
    ASSERT_FALSE(mark.empty());
    ASSERT_FALSE(leave.empty());
    ASSERT_FALSE(join.empty());
    EXPECT_EQ(join, packets::PartyMemberUpdate("Mill Wardens", {kCorwen, "Corwen Ashby", "tarnwick01.gat", 1, 0}));

    // The mark goes out on the cell he stands on (his home before he walks),
    // none while he is out of the party.
    OpenZoneServer server(*script);
    EXPECT_EQ(server.Timed(mark), packets::PartyMemberMark(kCorwen, int16_t(corwen->args.x), int16_t(corwen->args.y)));
    EXPECT_EQ(server.Timed(leave), leave);
    EXPECT_TRUE(server.Timed(mark).empty());
    EXPECT_EQ(server.Timed(join), join);
    EXPECT_FALSE(server.Timed(mark).empty());
    // Another actor's mark keeps the cell it was written with.
    EXPECT_EQ(server.Timed(packets::PartyMemberMark(99, 5, 6)), packets::PartyMemberMark(99, 5, 6));
    // Once the user confirms a trade with him (0x00EF) the party breaks up,
    // the user leaving too, and he invites her into it again: the answers
    // count as timed lines do, so no marks go out until she accepts.
    std::vector<Bytes> commitAnswers;
    for (const testserver::ScriptAnswer& a : script->rules.answers)
        if (a.id == 0x00EF) commitAnswers.push_back(testserver::PacketBytes(a.packet));
    const auto sends = [&](auto is) {
        return std::any_of(commitAnswers.begin(), commitAnswers.end(), [&](const Bytes& b) { return is(b); });
    };
    EXPECT_TRUE(sends([](const Bytes& b) { return testserver::PartyLeaver(b) == kCorwen; }));
    EXPECT_TRUE(sends([](const Bytes& b) { return testserver::PartyLeaver(b) == kRowan; }));
    EXPECT_TRUE(sends([](const Bytes& b) { return b == packets::PartyInvitation(kCorwen, "Mill Wardens"); }));
    for (const testserver::ScriptTimed& t : script->rules.timed)
        EXPECT_FALSE(testserver::PartyInvitationOf(t.packet.bytes)) << "an invitation at " << t.ms << " ms";
    Bytes entry(19, 0);
    entry[0] = 0x58, entry[1] = 0x09, entry[2] = 0x81, entry[3] = 0x84, entry[4] = 0x1E;  // Rowan's account
    server.OnPacket({0x0958, entry});
    // An answer before the invitation changes nothing; accepting it puts
    // the user back into the party with him.
    const Bytes accept{0xC7, 0x02, 0x8A, 0x84, 0x1E, 0x00, 1};  // Corwen's, accepted
    server.OnPacket({0x02C7, accept});
    EXPECT_FALSE(server.Timed(mark).empty());
    server.OnPacket({0x00EF, {0xEF, 0x00}});
    EXPECT_TRUE(server.Timed(mark).empty());
    server.OnPacket({0x02C7, accept});
    EXPECT_FALSE(server.Timed(mark).empty());
}

// The local world's search answer holds every booking line in order, each a
// whole 48-byte record; Rowan's own party answers its forming with her as
// its leader.
TEST(ZoneParty, BookingLinesAnswerTheSearchAndRowanLeadsHerParty) {
    std::string error;
    const auto script = LocalWorldZone(&error);
    ASSERT_TRUE(script.has_value()) << error;
    Bytes results, formed;
    for (const testserver::ScriptAnswer& a : script->rules.answers) {
        if (a.id == 0x0804) results = a.packet.bytes;
        if (a.id == 0x01E8 && testserver::PartyJoiner(a.packet.bytes) == kRowan) formed = a.packet.bytes;
    }
    ASSERT_EQ(results.size(), 5u + 3 * 48) << "three bookings";
    EXPECT_EQ(results[0] | results[1] << 8, 0x0805);
    EXPECT_EQ(size_t(results[2] | results[3] << 8), results.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&results[5 + 4])), "Brannoc Vell");
    EXPECT_EQ(results[5 + 32], 8) << "the first one's level";
    EXPECT_EQ(formed, packets::PartyMemberUpdate("Pond Watch", {kRowan, "Rowan Fieldmarch", "tarnwick01.gat", 0, 0}));
}

// Her party's options come back as she chose them, and Brannoc Vell,
// invited by name, takes part and joins her party; another name is not
// answered.
TEST(ZoneParty, HerOptionsAreConfirmedAndBrannocTakesPart) {
    std::string error;
    const auto script = LocalWorldZone(&error);
    ASSERT_TRUE(script.has_value()) << error;
    const auto answersTo = [&](const Bytes& request) {
        std::vector<Bytes> out;
        const uint16_t id = uint16_t(request[0] | request[1] << 8);
        for (const testserver::ScriptAnswer& a : script->rules.answers) {
            if (a.id != id) continue;
            const bool holds = std::all_of(a.matches.begin(), a.matches.end(), [&](const testserver::ScriptMatch& m) {
                return m.offset + m.bytes.size() <= request.size() &&
                       std::equal(m.bytes.begin(), m.bytes.end(), request.begin() + long(m.offset));
            });
            if (holds) out.push_back(testserver::PacketBytes(a.packet));
        }
        return out;
    };
    for (uint8_t exp : {0, 1})
        for (uint8_t pickUp : {0, 1})
            for (uint8_t share : {0, 1}) {
                const Bytes request{0xD7, 0x07, exp, 0, 0, 0, pickUp, share};
                const std::vector<Bytes> answers = answersTo(request);
                ASSERT_EQ(answers.size(), 1u) << int(exp) << int(pickUp) << int(share);
                EXPECT_EQ(answers[0], (Bytes{0xD8, 0x07, exp, 0, 0, 0, pickUp, share}));
            }
    const auto invite = [](const std::string& name) {
        Bytes request{0x74, 0x08};
        request.resize(2 + 24, 0);
        std::copy(name.begin(), name.end(), request.begin() + 2);
        return request;
    };
    const std::vector<Bytes> answers = answersTo(invite("Brannoc Vell"));
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_EQ(answers[0].size(), 30u);
    EXPECT_EQ(answers[0][0] | answers[0][1] << 8, 0x02C5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&answers[0][2])), "Brannoc Vell");
    EXPECT_EQ(answers[0][26], 2) << "he takes part";
    EXPECT_EQ(answers[1], packets::PartyMemberUpdate("Pond Watch", {2000080, "Brannoc Vell", "tarnwick01.gat", 1, 0}));
    EXPECT_TRUE(answersTo(invite("Brannoc Velly")).empty());
    EXPECT_TRUE(answersTo(invite("Hob Fenner")).empty());
}

// Ailsa Reedmoor's party, found on the booking board: a whisper to her is
// delivered and answered, her invitation follows, and accepting it brings
// the whole party, which the next map load sends again in place of the
// script's own; leaving it is answered with the user's own leave.
class BookedParty : public ZoneClientTest {
protected:
    BookedParty() : ZoneClientTest(LocalWorldScript()) {}
    static testserver::ZoneScript LocalWorldScript() {
        std::string error;
        auto script = LocalWorldZone(&error);
        EXPECT_TRUE(script) << error;
        return script ? *script : testserver::ZoneScript{};
    }
    // The party list's name and its members' names (0x00FB).
    static std::vector<std::string> PartyListed(const Bytes& list) {
        constexpr size_t kHead = 28, kEntry = 46;
        std::vector<std::string> names{reinterpret_cast<const char*>(&list.at(4))};
        for (size_t at = kHead; at + kEntry <= list.size(); at += kEntry)
            names.emplace_back(reinterpret_cast<const char*>(&list[at + 4]));
        return names;
    }
};

TEST_F(BookedParty, AWhisperToTheAdvertiserBringsHerInvitationAndHerParty) {
    ASSERT_TRUE(Enter(kRowan, 150001));
    const auto whisper = [](const std::string& to, const std::string& text) {
        Bytes p{0x96, 0x00, 0, 0};
        p.resize(4 + 24, 0);
        std::copy(to.begin(), to.end(), p.begin() + 4);
        p.insert(p.end(), text.begin(), text.end());
        p.push_back(0);
        p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
        return p;
    };
    Send(whisper("Ailsa Reedmoor", "May I join your party?"));
    const std::vector<Bytes> answers = Until([](const Bytes& p) { return zoneclient::U16(p, 0) == 0x02C6; });
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), packets::PartyInvitation(kAilsa, "Reed Cutters"));
    // After the entry's own packets: delivered, answered, invited.
    ASSERT_GE(answers.size(), 3u);
    EXPECT_EQ(zoneclient::U16(answers[answers.size() - 3], 0), 0x09DF);
    EXPECT_EQ(zoneclient::U16(answers[answers.size() - 2], 0), 0x0097);

    Send(Bytes{0xC7, 0x02, uint8_t(kAilsa), uint8_t(kAilsa >> 8), uint8_t(kAilsa >> 16), uint8_t(kAilsa >> 24), 1});
    const std::vector<std::string> party{"Reed Cutters", "Ailsa Reedmoor", "Fenna Marsh", "Rowan Fieldmarch"};
    const Bytes joined = UntilId(0x00FB);
    ASSERT_FALSE(joined.empty());
    EXPECT_EQ(PartyListed(joined), party);
    EXPECT_EQ(joined[28 + 44], 0) << "Ailsa leads";
    Send(Bytes{0x7D, 0x00});
    const Bytes again = UntilId(0x00FB);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(PartyListed(again), party);

    Send(Bytes{0x00, 0x01});
    const Bytes left = UntilId(0x0105);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(testserver::PartyLeaver(left), kRowan);
}

} // namespace
