// The zone script's whisperers and broadcasts: the lines and their faults,
// a whisper to a scripted player answered by its result and the reply (and
// nobody else's), and the local world's Wenna Thistlecombe, Lantern Keeper
// and minute broadcasts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "packets/packet_writer.h"
#include "packets/whisper_packets.h"
#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"
#include "testserver/zone_whispers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The user's whisper 0x0096: the receiver's 24-byte name field, the text.
Bytes UserWhisper(const std::string& to, const std::string& text) {
    packets::PacketWriter w(0x0096);
    w.Length().Fixed(to, 24).Raw(text).U8(0);
    return w.Finish();
}

TEST(ZoneWhispers, LinesReadOrTellTheirFault) {
    const std::string name(24, 'n');
    struct Case {
        std::string line, error;
    };
    const Case cases[] = {
        {"whisper-reply \"Wenna\" \"hi\"\n", ""},
        {"at 100 whisper \"Wenna\" \"hi\"\nevery 60000 broadcast \"blue hello\"\n", ""},
        {"whisper-reply \"Wenna\"\n", "line 1: expected: whisper-reply \"<name>\" \"<text>\" (a name of 1 to 23 bytes)"},
        {"whisper-reply \"" + name + "\" \"hi\"\n",
         "line 1: expected: whisper-reply \"<name>\" \"<text>\" (a name of 1 to 23 bytes)"},
        {"at 100 whisper \"\" \"hi\"\n", "line 1: expected: whisper \"<name>\" \"<text>\" (a name of 1 to 23 bytes)"},
        {"at 100 broadcast\n", "line 1: expected: broadcast \"<text>\""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = testserver::ParseZoneScript(c.line, &error);
        EXPECT_EQ(script.has_value(), c.error.empty()) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(ZoneWhispers, AWhisperToAScriptedPlayerIsDeliveredAndAnswered) {
    std::string error;
    const auto script = testserver::ParseZoneScript("whisper-reply \"Wenna\" \"Back soon.\"\n", &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(testserver::Answers(script->rules, UserWhisper("Wenna", "hello")),
              (std::vector<Bytes>{packets::WhisperResult(0, testserver::kScriptedWhispererId),
                                  packets::Whisper("Wenna", "Back soon.")}));
    // Only the whole name: not a longer one, nor another.
    EXPECT_TRUE(testserver::Answers(script->rules, UserWhisper("Wennat", "hello")).empty());
    EXPECT_TRUE(testserver::Answers(script->rules, UserWhisper("Tamsin", "hello")).empty());
}

TEST(ZoneWhispers, TheLocalWorldWhispersAndBroadcasts) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto world = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    ASSERT_TRUE(world);
    std::string error;
    const auto zoneText = testserver::SectionText(*world, "zone", &error);
    ASSERT_TRUE(zoneText) << error;
    const auto zone = testserver::ParseZoneScript(*zoneText, &error);
    ASSERT_TRUE(zone) << error;
    for (const char* name : {"Wenna Thistlecombe", "Lantern Keeper"}) {
        const auto answers = testserver::Answers(zone->rules, UserWhisper(name, "hello"));
        ASSERT_EQ(answers.size(), 2u) << name;
        EXPECT_EQ(answers[0], packets::WhisperResult(0, testserver::kScriptedWhispererId));
        EXPECT_EQ(answers[1][0] | answers[1][1] << 8, 0x0097);
    }
    // Wenna whispers on a timer; a blue and a tool broadcast go every minute.
    bool whisper = false, blue = false, tool = false;
    for (const testserver::ScriptTimed& t : zone->rules.timed) {
        const Bytes& p = t.packet.bytes;
        if (p.size() < 8) continue;
        const int id = p[0] | p[1] << 8;
        const std::string head(p.begin() + 4, p.begin() + 8);
        whisper |= id == 0x0097 && t.repeats && head == "Wenn";
        blue |= id == 0x009A && t.repeats && t.ms == 60000 && head == "blue";
        tool |= id == 0x009A && t.repeats && t.ms == 60000 && head == "tool";
    }
    EXPECT_TRUE(whisper && blue && tool);
}

} // namespace
