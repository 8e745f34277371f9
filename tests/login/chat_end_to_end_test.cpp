// Chat out and back on 127.0.0.1: the client logs in as the login's
// end-to-end test does (the same servers, windows and injected person) and
// enters the sample map, where the zone server shows a monster that
// attacks (its damage digits float over the user's character), and walks
// once the user does. A click on an open cell sends the
// walk request the server expects, and its path walks the user's character
// there. Once the monster stands again, a line typed after Enter in the
// chat window goes out with Enter as 0x00F3
// ("name : line"); the server echoes it as 0x008D of the monster, and the
// chat window and the monster's balloon show it: their pixels differ from
// the frame before the line was typed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "loopback_run.h"
#include "sample-world/sample_actor_sprites.h"
#include "testserver/zone_chat.h"

namespace {

TEST(ChatEndToEnd, TheUserWalksAndATypedLineGoesOutAsSpeechAndComesBack) {
    constexpr int32_t kSpeaker = 110007, kKeeper = 110008;
    const std::string spoken = "Wenna Tidewright : good tide";
    LoopbackRun run({.name = "speech", .zoneScript = "zone-chat.txt"});
    ASSERT_TRUE(run.Prepare());
    LoginWalkPlan plan;
    plan.account = "wenlow", plan.password = "harbourfog", plan.pin = "2468", plan.fixedStepsBeforeClose = 30;
    // A busy machine (copies of the test at once) may take minutes; the test's own limit is 240 s.
    plan.giveUpAfterMs = 200000;
    plan.chatLine = "good tide", plan.chatEcho = spoken, plan.speakerId = kSpeaker;
    plan.speakerColour = sampleworld::kSampleMonsterColour;
    plan.shadowedActors = {kSpeaker, kKeeper};
    plan.walkX = 17, plan.walkY = 12;
    const int code = run.RunClient(plan);
    const LoginWalk* walk = &run.Walk();
    testserver::ZoneServer& zone = run.Zone();

    EXPECT_FALSE(walk->GaveUp()) << walk->Trace();
    EXPECT_EQ(code, 0);
    // The zone server saw the map loaded, the walk to the clicked cell (as
    // the script expects it), then the line as speech.
    std::vector<uint16_t> ids;
    std::string said;
    for (const auto& p : zone.AfterEntry()) {
        if (p.id == 0x7d || p.id == 0x893 || p.id == 0xf3) ids.push_back(p.id);
        if (p.id == 0xf3) said = testserver::SpokenText(p);
    }
    EXPECT_EQ(ids, (std::vector<uint16_t>{0x7d, 0x893, 0xf3}));
    EXPECT_EQ(said, spoken);
    // The server's path walked the user's character onto that cell.
    EXPECT_TRUE(walk->WalkArrived());
    // The monster the server reported walked from its cell to the cell it was sent to.
    const auto& cells = walk->SpeakerCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_GE(cells.size(), 2u);
    EXPECT_EQ(cells.back(), std::make_pair(20, 8));
    EXPECT_TRUE(walk->SpeakerDrawn());
    // It attacked the user: its attack pose, and the damage digits over the
    // user's character, absent the frame before.
    EXPECT_TRUE(walk->SpeakerAttacked()) << walk->Trace();
    EXPECT_TRUE(walk->DigitsOverUser()) << walk->Trace();
    // The monster and the lantern keeper stand on their shadows.
    EXPECT_EQ(walk->Shadowed(), (std::vector<int32_t>{kSpeaker, kKeeper})) << walk->Trace();
    // The echo shows in the chat window and in the speaker's balloon: their pixels changed.
    EXPECT_TRUE(walk->ChatWindowChanged());
    EXPECT_TRUE(walk->BalloonShown()) << walk->Trace();
    std::vector<std::string> names;
    for (const LoginWalkStep& step : walk->Steps()) {
        names.push_back(step.name);
        for (const std::string& fault : step.pixelFaults) ADD_FAILURE() << step.name << ": " << fault;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"log-in", "server list", "PIN", "character", "walked", "before chat",
                                               "after chat"}));
}

} // namespace
