// The zone server shows the user's emotion back over the user.
#include <gtest/gtest.h>

#include "packets/character_packets.h"
#include "packets/move_packets.h"
#include "testserver/zone_emotions.h"

namespace {

TEST(ZoneEmotions, AnEmotionRequestComesBackOverTheUser) {
    EXPECT_EQ(testserver::AnswerEmotion(2000001, packets::ByteRequest(0x00BF, 14)),
              packets::ActorEmotion(2000001, 14));
    EXPECT_TRUE(testserver::AnswerEmotion(2000001, packets::ByteRequest(0x00B2, 14)).empty());
    EXPECT_TRUE(testserver::AnswerEmotion(2000001, {0xBF, 0x00}).empty());  // cut short
}

} // namespace
