// Broadcasts: each code's colour, chat display and balloon, the codes read
// without regard to case (the Korean "blue" as it stands), texts shorter
// than their code, the "name#tag :message" form, the notice balloon moved
// below a broadcast; the special-item news by kind, and one whose lengths
// reach past its end.
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "net/net_alerts.h"
#include "game/packets/broadcast_packets.h"
#include "packet_group_fixture.h"
#include "packets/whisper_packets.h"
#include "ui/balloon/ui_balloon_text.h"

using namespace gametest;

namespace {

// Feeds whole broadcast and special-item packets to the packet group and checks what comes out:
// the chat lines, which of the two balloons was made, its place and colour, and what the net log
// was told. The group's state keeps its balloon pointers from one packet to the next, so the table
// tests call ForgetBalloons before each Receive and only then ask Shown or look at a balloon. The
// colour codes are written red first and come out with red in the lowest byte, so expected numbers
// look reversed.
enum class Top { None, Broadcast, Notice };

// The broadcast group alone over the packet fakes.
class BroadcastTest : public ChatPacketGroupTest<game::BroadcastPackets> {
protected:
    // Text 1628 takes three names and 1868 two, so a kind of news that picks the wrong text shows
    // up in the sentence. The log callback holds this fixture's address, which is why the
    // destructor has to take it back.
    BroadcastTest() {
        client.texts = {{1628, "%s opened %s and found %s!"}, {1868, "%s found %s!"}};
        SetNetLog([this](const std::string& line) { netLog.push_back(line); });
    }
    ~BroadcastTest() override { SetNetLog(nullptr); }
    // Only the pointers are dropped and nothing is deleted. A balloon found after the next packet
    // must then be that packet's own.
    void ForgetBalloons() {
        state.m_broadcastBalloon = nullptr;
        state.m_noticeBalloon = nullptr;
    }
    // The balloon a broadcast made, both forgotten before.
    Top Shown() const {
        // The broadcast balloon is asked first, so Notice also says that no broadcast balloon
        // stands. If a packet made both, this would answer Broadcast.
        return state.m_broadcastBalloon ? Top::Broadcast : state.m_noticeBalloon ? Top::Notice : Top::None;
    }
    // Nothing here empties it, so a count covers every packet of the test.
    std::vector<std::string> netLog;
};

// Asks the item data for the name, so the expected sentences follow whatever name the item has
// there.
std::string ItemName(uint16_t id) {
    ITEM_INFO item;
    item.SetItemId(id);
    return item.GetDisplayName();
}

TEST_F(BroadcastTest, CodesChooseColourDisplayAndBalloon) {
    // Fills the 24-byte name after "micc" exactly, so the colour digits begin at byte 4 + 24 = 28
    // and the message at 34.
    const std::string speaker(24, 'S');
    struct Case {
        std::string text;
        std::vector<std::string> chat;
        Top balloon;
    };
    // Each chat entry reads message, text, colour, display type. "12ab56" becomes 0x56AB12, which
    // is 5679890, and the short "tool12" is 0x000012 turned to 0x120000, which is 1179648. The
    // Korean code stands in a literal of its own because the F of "Fair" would otherwise be read
    // as another digit of the last hex escape.
    const Case cases[] = {
        {"toolFF0000Market opens", {"shown", "1 Market opens 255 21", "19 Market opens 255 21"}, Top::Broadcast},
        {"tool12ab56x", {"shown", "1 x 5679890 21", "19 x 5679890 21"}, Top::Broadcast},
        // Digits stop at the first other byte.
        {"toolzz0000odd", {"shown", "1 odd 0 21", "19 odd 0 21"}, Top::Broadcast},
        {"BLUEFair winds", {"shown", "1 Fair winds 16776960 21", "19 Fair winds 16776960 21"}, Top::Broadcast},
        {"blueFair winds", {"shown", "1 Fair winds 16776960 21", "19 Fair winds 16776960 21"}, Top::Broadcast},
        {"\xBA\xED\xB7\xE7" "Fair winds", {"shown", "1 Fair winds 16776960 21", "19 Fair winds 16776960 21"},
         Top::Broadcast},
        {"micc" + speaker + "00FF00Loud", {"shown", "1 Loud 65280 0", "19 Loud 65280 0"}, Top::Notice},
        {"ssssSystem check", {"shown", "1 System check 65535 13"}, Top::Notice},
        {"Wren#12 :Boat leaves", {"shown", "1 Wren:Boat leaves 65535 21", "19 Wren:Boat leaves 65535 21"}, Top::Notice},
        {"#12 :whole", {"shown", "1 #12 :whole 65535 21", "19 #12 :whole 65535 21"}, Top::Broadcast},
        {"plain words", {"shown", "1 plain words 65535 21", "19 plain words 65535 21"}, Top::Broadcast},
        // Shorter than the code's fixed part: an empty message (the digits
        // there are still read, as 0x000012).
        {"tool12", {"shown", "1  1179648 21", "19  1179648 21"}, Top::Broadcast},
        {"micc" + speaker.substr(0, 5), {"shown", "1  0 0", "19  0 0"}, Top::Notice},
    };
    for (const Case& c : cases) {
        ForgetBalloons();
        Receive(packets::Broadcast(c.text));
        EXPECT_EQ(Chat(), c.chat) << c.text;
        EXPECT_EQ(Shown(), c.balloon) << c.text;
    }
}

TEST_F(BroadcastTest, ALongBroadcastFillsTheBalloonInItsColourAndMovesTheNoticeBelow) {
    const std::string longText = "tool0000FF" + std::string(100, 'w');
    Receive(packets::Broadcast("Wren#1 :first notice"));
    ASSERT_NE(state.m_noticeBalloon, nullptr);
    // Kept to show that the broadcast moves the notice down but not sideways.
    const int noticeX = state.m_noticeBalloon->m_x;
    EXPECT_EQ(state.m_noticeBalloon->m_y, 51);

    Receive(packets::Broadcast(longText));
    UITransBalloonText* top = state.m_broadcastBalloon;
    ASSERT_NE(top, nullptr);
    // The 100 letters break after 72, leaving 28, and both lines carry the colour.
    EXPECT_EQ(top->Lines(), (std::vector<std::string>{std::string(72, 'w'), std::string(28, 'w')}));
    EXPECT_EQ(top->m_lineColors, (std::vector<uint32_t>{0xFF0000, 0xFF0000}));
    EXPECT_EQ(top->m_y, 51);
    // (width - 640) / 2 + 320 is the middle of the screen, less half the balloon's own width: at a
    // width of 1024 the middle is 192 + 320 = 512.
    EXPECT_EQ(top->m_x, (names.width - 640) / 2 - top->m_w / 2 + 320);
    EXPECT_EQ(state.m_noticeBalloon->m_x, noticeX);
    // The notice stands 17 pixels under the broadcast's lower edge: a balloon 40 high at 51 would
    // put it at 108.
    EXPECT_EQ(state.m_noticeBalloon->m_y, top->m_y + top->m_h + 17);

    // A notice after a broadcast goes below it too.
    Receive(packets::Broadcast("ssssagain"));
    EXPECT_EQ(state.m_noticeBalloon->m_y, top->m_y + top->m_h + 17);
}

TEST_F(BroadcastTest, SpecialItemsByKind) {
    const std::string found = ItemName(501), box = ItemName(603);
    struct Case {
        packets::Bytes packet;
        std::string line;
    };
    // As a signed byte 130 would read as -126, and the 200 of the source text as -56.
    const std::string longName(130, 'n');
    // Kind 0 names the opened box by item id, kind 1 by a text in the packet, and kind 2 has no
    // source and so uses the shorter text.
    const Case cases[] = {
        {packets::SpecialItem(0, 501, "Wren", 603), "Wren opened " + box + " and found " + found + "!"},
        {packets::SpecialItem(1, 501, "Wren", 0, "the river"), "Wren opened the river and found " + found + "!"},
        {packets::SpecialItem(2, 501, "Wren"), "Wren found " + found + "!"},
        // Lengths of 128 and more are lengths, not negative numbers.
        {packets::SpecialItem(1, 501, longName, 0, std::string(200, 's')),
         longName + " opened " + std::string(200, 's') + " and found " + found + "!"},
    };
    for (const Case& c : cases) {
        ForgetBalloons();
        Receive(c.packet);
        EXPECT_EQ(Chat(), std::vector<std::string>{"1 " + c.line + " 65535 0"});
        ASSERT_NE(state.m_noticeBalloon, nullptr);
        const auto* notice = static_cast<UITransBalloonText*>(state.m_noticeBalloon);
        // The balloon has its own colour, apart from the 65535 of the chat line.
        EXPECT_EQ(notice->m_textColor, 0x62B0FFu);
        EXPECT_EQ(notice->m_y, 51);
    }
    EXPECT_TRUE(netLog.empty());
}

TEST_F(BroadcastTest, ASpecialItemWhoseLengthsPassTheEndIsDroppedAndLoggedOnce) {
    // The trailing arguments state lengths that do not fit the text, such as 200 for the four
    // letters of "Wren". The 5 in the last packet is too long by a single byte.
    const packets::Bytes cases[] = {
        packets::SpecialItem(2, 501, "Wren", 0, {}, 200),
        packets::SpecialItem(1, 501, "Wren", 0, "river", -1, 130),
        packets::SpecialItem(0, 501, "Wren", 0, {}, 5),
    };
    for (const packets::Bytes& packet : cases) {
        Receive(packet);
        EXPECT_TRUE(Chat().empty());
    }
    EXPECT_EQ(state.m_noticeBalloon, nullptr);
    // Three bad packets leave one line in all, so a stream of them cannot flood the log.
    EXPECT_EQ(netLog.size(), 1u);
}

} // namespace
