// The zone server's answers to a spoken line: the line back into the
// user's chat and an actor's reply, both held to what the client takes.
#include <gtest/gtest.h>

#include <string>

#include "packets/chat_packets.h"
#include "testserver/char_script.h"
#include "testserver/script_rules.h"

namespace {

std::vector<uint8_t> Spoken(const std::string& text) {
    std::vector<uint8_t> p = {0xF3, 0x00, 0, 0};
    p.insert(p.end(), text.begin(), text.end());
    p.push_back(0);
    p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
    return p;
}

TEST(ZoneChatReply, ALineComesBackAndTheActorAnswers) {
    std::string error;
    const auto script = testserver::ParseZoneScript(
        "on 0xf3 say-own \"{line}\"\non 0xf3 say 110002 \"Lantern Keeper : Mind the pond.\"\n", &error);
    ASSERT_TRUE(script) << error;
    const auto answers = testserver::Answers(script->rules, Spoken("Rowan Fieldmarch : good evening"));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], packets::OwnSpeech("Rowan Fieldmarch : good evening"));
    EXPECT_EQ(answers[1], packets::ActorSpeech(110002, "Lantern Keeper : Mind the pond."));

    std::vector<uint8_t> other = Spoken("x");
    other[0] = 0x93, other[1] = 0x08;
    EXPECT_TRUE(testserver::Answers(script->rules, other).empty());
    EXPECT_TRUE(testserver::Answers({}, Spoken("x")).empty());  // no on lines

    for (const char* bad : {"on 0xf3 say 110002\n", "on 0xf3 say 0 \"b\"\n", "on 0xf3 say keeper \"b\"\n",
                            "on 0xf3 say-own\n", "on 0x90 say 5 \"{line}\"\n"})
        EXPECT_FALSE(testserver::ParseZoneScript(bad, &error)) << bad;
}

TEST(ZoneChatReply, LongTextsAreCutToWhatTheClientTakes) {
    // 0x008E holds at most 260 bytes and 0x008D 264: 255 text bytes and the
    // zero; a longer packet would be dropped whole.
    const std::string longLine = "Rowan : " + std::string(400, 'a');
    testserver::ScriptRules rules;
    rules.answers.push_back({0xF3, {}, {testserver::PacketLine::Kind::SayOwn, {}, 0, "{line}", {}, 0}, {}});
    rules.answers.push_back({0xF3, {}, {testserver::PacketLine::Kind::Say, {}, 7, "Keeper : " + std::string(300, 'b'), {}, 0}, {}});
    rules.answers.push_back({0xF3, {}, {testserver::PacketLine::Kind::Say, {}, 7, "{line}", {}, 0}, {}});
    const auto answers = testserver::Answers(rules, Spoken(longLine));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].size(), 260u);
    EXPECT_EQ(answers[0].back(), 0);
    EXPECT_EQ(answers[1].size(), 264u);
    EXPECT_EQ(answers[2].size(), 264u);
}

} // namespace
