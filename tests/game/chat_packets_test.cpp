// Chat lines received: each packet's chat window message, colour and
// display type, the speaker's balloon, the talk switches, the chat room,
// the length limits, announcements and texts without a terminating zero.
#include <list>

#include "actors/able_to_make_effect.h"
#include "game/packets/chat_packets.h"
#include "packet_group_fixture.h"
#include "packets/chat_packets.h"
#include "ui/balloon/ui_balloon_text.h"

using namespace gametest;

namespace {

// An actor in sight that keeps what it was told to say.
class SpeakingActor final : public CAbleToMakeEffect {
public:
    // Message 7 carries the text as a pointer in par1, which must end in a zero. The text is
    // copied before the message goes on to the base class, so the list stays valid after the
    // packet's buffer is gone.
    int SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4) override {
        if (message == 7) said.push_back(reinterpret_cast<const char*>(par1));
        return CAbleToMakeEffect::SendMsg(sender, message, par1, par2, par3, par4);
    }
    // Grows over the whole test. Receive does not empty it, so a test clears it before counting.
    std::vector<std::string> said;
};

// The two ids must differ: the group tells the user's own lines from another's by comparing with
// the session's account id.
constexpr uint32_t kSpeaker = 110007, kOwn = 2000001;

// Runs the chat packet group with one other speaker in sight, so a test can compare the chat
// window's calls with what the actor was told to say.
class ChatPacketTest : public PacketGroupTest<game::ChatPackets> {
protected:
    // The session is global, so switches and ignored speakers left by an earlier test are cleared
    // here before any packet goes in.
    ChatPacketTest() {
        g_session.m_aid = kOwn;
        g_session.m_isNoTalkMsg = 0;
        g_session.m_isNoTalkMsg2 = 0;
        g_session.m_chatAutoSave = 0;
        g_session.m_ignoredChatActors.clear();
        speaker = new SpeakingActor;
        speaker->m_id = kSpeaker;
        mode.World()->AddActor(speaker);
    }
    // Hides the base's Receive to empty the chat calls first, so each check sees the lines of one
    // packet only.
    void Receive(const std::vector<uint8_t>& packet) {
        chat.ui.clear();
        PacketGroupTest::Receive(packet);
    }
    SpeakingActor* speaker = nullptr;
};

TEST_F(ChatPacketTest, EachLineGoesToTheChatWindowInItsColour) {
    struct Case {
        const char* what;
        std::vector<uint8_t> packet;
        std::vector<ChatUi> ui;
        bool balloon;
    };
    // Each expected call is message, text, colour, display type. The limits meet at 255 characters
    // of text: speech has 8 bytes before the text and a zero after it, so 8 + 255 + 1 = 264 passes
    // and 265 is dropped whole, not cut. A coloured line has 10 bytes besides its text, so 265
    // passes and 266 does not; 65,525 + 10 is the most a 16-bit length can state. Another member's
    // party line has a message 3 before it, the user's own has none.
    const std::vector<Case> cases = {
        {"speech", packets::ActorSpeech(kSpeaker, "Wren : hello"), {{1, "Wren : hello", 0xFFFFFF, 1}}, true},
        {"own speech", packets::OwnSpeech("Ann : hi"), {{1, "Ann : hi", 0x00FF00, 1}}, false},
        {"own party line", packets::PartyLine(kOwn, "Ann : go"), {{1, "Ann : go", 0x00C8FF, 3}}, false},
        {"party line", packets::PartyLine(kSpeaker, "Wren : go"), {{3, "", 0, 0}, {1, "Wren : go", 0xC8C8FF, 3}}, true},
        {"guild line", packets::GuildLine("Wren : guild"), {{1, "Wren : guild", 0xB4FFB4, 4}}, false},
        {"named speech", packets::NamedSpeech(kSpeaker, "Wren", "Wren : yo"), {{1, "Wren : yo", 0x9B00FF, 1}}, true},
        {"coloured line", packets::ColouredLine(6, 0x123456, "notice"), {{1, "notice", 0x123456, 6}}, false},
        {"empty coloured line", packets::ColouredLine(6, 0x123456, ""), {}, false},
        {"coloured line of 265 bytes", packets::ColouredLine(6, 0x123456, std::string(255, 'c')), {{1, std::string(255, 'c'), 0x123456, 6}}, false},
        {"coloured line of 266 bytes", packets::ColouredLine(6, 0x123456, std::string(256, 'c')), {}, false},
        {"coloured line of 65,535 bytes", packets::ColouredLine(6, 0x123456, std::string(65525, 'c')), {}, false},
        {"speech of 8 bytes", packets::ActorSpeech(kSpeaker, "", false), {}, false},
        {"speech of 265 bytes", packets::ActorSpeech(kSpeaker, std::string(256, 'a')), {}, false},
        {"speech of 264 bytes", packets::ActorSpeech(kSpeaker, std::string(255, 'a')), {{1, std::string(255, 'a'), 0xFFFFFF, 1}}, true},
        {"speech without its zero", packets::ActorSpeech(kSpeaker, "open", false), {{1, "open", 0xFFFFFF, 1}}, true},
        {"own speech without its zero", packets::OwnSpeech("mine", false), {{1, "mine", 0x00FF00, 1}}, false},
    };
    for (const Case& c : cases) {
        speaker->said.clear();
        Receive(c.packet);
        // Compares the whole list, so an extra, missing or misplaced call fails too.
        EXPECT_EQ(chat.ui, c.ui) << c.what;
        EXPECT_EQ(speaker->said.size(), c.balloon ? 1u : 0u) << c.what;
        // A failed expectation does not stop the loop, so both lists are checked for being empty
        // before they are indexed. The text is taken from the last call because a party line's
        // first one is the empty message 3.
        if (c.balloon && !speaker->said.empty() && !c.ui.empty()) EXPECT_EQ(speaker->said[0], c.ui.back().text) << c.what;
    }
}

TEST_F(ChatPacketTest, SpeakersByListAndSwitch) {
    names.yellow.insert(kSpeaker);
    Receive(packets::ActorSpeech(kSpeaker, "yellow"));
    EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{1, "yellow", 0x00FFFF, 1}}));
    // Service type 5 turns the listed speaker's colour from 0x00FFFF to 0xFFFF00, the same bytes
    // the other way round.
    client.serviceType = 5;
    Receive(packets::ActorSpeech(kSpeaker, "yellow"));
    EXPECT_EQ(chat.ui.front().colour, 0xFFFF00u);
    // Taken off the yellow list first, so that the next colour can come from the special list
    // alone.
    names.yellow.clear();
    names.special[kSpeaker] = 0x3344AA;
    Receive(packets::ActorSpeech(kSpeaker, "special"));
    // A special speaker changes the display type as well, from 1 to 0.
    EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{1, "special", 0x3344AA, 0}}));
    names.special.clear();

    // "/notalkmsg" hides the line but not the balloon.
    g_session.m_isNoTalkMsg = 1;
    // The earlier lines also reached the actor, so the list is emptied to show that this one does.
    speaker->said.clear();
    Receive(packets::ActorSpeech(kSpeaker, "quiet"));
    EXPECT_TRUE(chat.ui.empty());
    EXPECT_EQ(speaker->said, std::vector<std::string>{"quiet"});
    // "/notalkmsg2" hides guild lines too.
    g_session.m_isNoTalkMsg = 0, g_session.m_isNoTalkMsg2 = 1;
    Receive(packets::GuildLine("guild"));
    EXPECT_TRUE(chat.ui.empty());
    g_session.m_isNoTalkMsg2 = 0;

    // An ignored speaker is dropped before anything shows.
    g_session.m_ignoredChatActors.push_back(int32_t(kSpeaker));
    speaker->said.clear();
    Receive(packets::ActorSpeech(kSpeaker, "ignored"));
    EXPECT_TRUE(chat.ui.empty());
    EXPECT_TRUE(speaker->said.empty());
}

TEST_F(ChatPacketTest, InAChatRoomLinesGoToTheRoomWithoutBalloons) {
    // With a room open, message 5 takes the place of message 1, the display type is 0, and the
    // user's own line has a different colour from another's.
    chat.inChatRoom = true;
    Receive(packets::ActorSpeech(kSpeaker, "room"));
    EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{5, "room", 0x222222, 0}}));
    Receive(packets::OwnSpeech("mine"));
    EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{5, "mine", 0x007800, 0}}));
    EXPECT_TRUE(speaker->said.empty());
}

TEST_F(ChatPacketTest, AnnouncementsDropTheirTag) {
    struct Case {
        std::string received, shown;
    };
    // The tag goes from the "#" up to the colon, which stays. A "#" in first place is no tag,
    // since no name stands before it, and without a colon everything from the "#" on is dropped.
    // The shown text ends at 255 characters; with 300 letters before the tag the result is the
    // same whether the tag or the length is cut first.
    for (const Case& c : {Case{"Wren#07:good morning", "Wren:good morning"}, Case{"Wren: no tag", "Wren: no tag"},
                          Case{"#07:leading", "#07:leading"}, Case{"Wren#07 no colon", "Wren"},
                          Case{std::string(400, 'n'), std::string(255, 'n')},
                          Case{std::string(300, 'n') + "#tag:end", std::string(255, 'n')}}) {
        Receive(packets::Announcement(0x102030, 14, c.received));
        // One announcement makes three calls in this order, and its colour 0x102030 arrives with
        // its bytes reversed.
        const std::vector<ChatUi> expected = {{3, "", 0, 0}, {1, c.shown, 0x302010, 21}, {19, c.shown, 0x302010, 21}};
        EXPECT_EQ(chat.ui, expected) << c.received;
    }
    // The casts further down read through this pointer, so the test stops here if there is no
    // balloon.
    ASSERT_NE(state.m_noticeBalloon, nullptr);
    EXPECT_EQ(state.m_noticeBalloonTime, clock.NowMs());
    // A font height past what a screen shows is held (the balloon's surface stays small).
    Receive(packets::Announcement(0x102030, 19018, "tall"));
    EXPECT_LE(static_cast<UITransBalloonText*>(state.m_noticeBalloon)->m_fontHeight, 64);
    Receive(packets::Announcement(0x102030, -5, "low"));
    // A height below zero is replaced by 12 rather than raised to the nearest allowed value.
    EXPECT_EQ(static_cast<UITransBalloonText*>(state.m_noticeBalloon)->m_fontHeight, 12);
    // Without its zero the text ends with the packet.
    Receive(packets::Announcement(0x102030, 14, "Wren#1:bye", false));
    // Entry 0 is the empty message 3, so the text is in entry 1.
    EXPECT_EQ(chat.ui[1].text, "Wren:bye");
}

// The notice is two texts joined without a space. The two packets differ in amount and in both
// last values at once, so this shows the two outcomes but not which value chooses them. One for
// another account id shows nothing.
TEST_F(ChatPacketTest, ExperienceNoticesOfTheOwnAccountOnly) {
    Receive(packets::ExpNotice(kOwn, 300, 1, 1));
    EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{1, "text 1613text 1615", 0xBE58BE, 17}}));
    Receive(packets::ExpNotice(kOwn, -5, 2, 0));
    EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{1, "text 1614text 1616", 0x00FFFF, 17}}));
    Receive(packets::ExpNotice(kSpeaker, 300, 1, 1));
    EXPECT_TRUE(chat.ui.empty());
}

// While chat auto-save is on, speech and the party and guild lines go to the
// administrator's chat log; announcements and notices do not.
TEST_F(ChatPacketTest, AutoSavedChatGoesToTheAdminLog) {
    struct Case {
        const char* what;
        std::vector<uint8_t> packet;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"speech", packets::ActorSpeech(kSpeaker, "Wren : hello"), {"Wren : hello"}},
        {"own speech", packets::OwnSpeech("Ann : hi"), {"Ann : hi"}},
        {"party line", packets::PartyLine(kSpeaker, "Wren : go"), {"Wren : go"}},
        {"guild line", packets::GuildLine("Wren : guild"), {"Wren : guild"}},
        {"named speech", packets::NamedSpeech(kSpeaker, "Wren", "Wren : yo"), {"Wren : yo"}},
        {"announcement", packets::Announcement(0x102030, 14, "Wren#07:morning"), {}},
        {"coloured line", packets::ColouredLine(6, 0x123456, "notice"), {}},
    };
    // Each packet goes in twice, with the switch on and then off, so an empty log in the second
    // half is due to the switch alone.
    for (const Case& c : cases) {
        g_session.m_chatAutoSave = 1;
        // Receive empties only the chat calls, so the log is cleared by hand before each half.
        mode.adminLog.clear();
        Receive(c.packet);
        EXPECT_EQ(mode.adminLog, c.logged) << c.what;
        g_session.m_chatAutoSave = 0;
        mode.adminLog.clear();
        Receive(c.packet);
        EXPECT_TRUE(mode.adminLog.empty()) << c.what << " without auto-save";
    }
}

} // namespace
