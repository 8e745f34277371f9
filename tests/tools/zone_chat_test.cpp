// The zone server's answers to a spoken line: the line back into the
// user's chat and an actor's reply, both held to what the client takes.
#include <gtest/gtest.h>

#include <string>

#include "packets/chat_packets.h"
#include "testserver/char_script.h"
#include "testserver/zone_chat.h"

namespace {

testserver::ReceivedPacket Spoken(const std::string& text) {
    testserver::ReceivedPacket p;
    p.id = 0x00F3;
    p.bytes = {0xF3, 0x00, 0, 0};
    p.bytes.insert(p.bytes.end(), text.begin(), text.end());
    p.bytes.push_back(0);
    p.bytes[2] = uint8_t(p.bytes.size()), p.bytes[3] = uint8_t(p.bytes.size() >> 8);
    return p;
}

TEST(ZoneChatReply, ALineComesBackAndTheActorAnswers) {
    std::string error;
    const auto script =
        testserver::ParseZoneScript("chat-reply 110002 \"Lantern Keeper\" \"Mind the pond.\"\n", &error);
    ASSERT_TRUE(script) << error;
    const auto answers = testserver::ChatReplies(Spoken("Rowan Fieldmarch : good evening"), script->chatReply);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], packets::OwnSpeech("Rowan Fieldmarch : good evening"));
    EXPECT_EQ(answers[1], packets::ActorSpeech(110002, "Lantern Keeper : Mind the pond."));

    testserver::ReceivedPacket other = Spoken("x");
    other.id = 0x0893;
    EXPECT_TRUE(testserver::ChatReplies(other, script->chatReply).empty());
    EXPECT_TRUE(testserver::ChatReplies(Spoken("x"), {}).empty());  // no reply line

    for (const char* bad : {"chat-reply 110002 \"Lantern Keeper\"\n", "chat-reply 0 \"A\" \"b\"\n",
                            "chat-reply 5 \"\" \"b\"\n", "chat-reply keeper \"A\" \"b\"\n"})
        EXPECT_FALSE(testserver::ParseZoneScript(bad, &error)) << bad;
}

TEST(ZoneChatReply, LongTextsAreCutToWhatTheClientTakes) {
    // 0x008E holds at most 260 bytes and 0x008D 264: 255 text bytes and the
    // zero; a longer packet would be dropped whole.
    const std::string longLine = "Rowan : " + std::string(400, 'a');
    const testserver::ChatReply reply{7, "Keeper", std::string(300, 'b')};
    const auto answers = testserver::ChatReplies(Spoken(longLine), reply);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].size(), 260u);
    EXPECT_EQ(answers[0].back(), 0);
    EXPECT_EQ(answers[1].size(), 264u);
    const auto echo = testserver::ChatEcho(Spoken(longLine), 7);
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->size(), 264u);
}

} // namespace
