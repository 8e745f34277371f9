// Conversation packets drive the dialogue windows: which windows open and
// close, the window messages in order, the texts they carry and the action
// lock; empty selection lists show the modal notice instead.
#include <string>
#include <vector>

#include "game/packets/npc_dialogue_packets.h"
#include "net/net_alerts.h"
#include "packet_group_fixture.h"
#include "packets/npc_packets.h"

using namespace gametest;

namespace {

// Feeds single server packets to the dialogue packet group and compares what reaches the fakes:
// windows opened and closed, window messages written as "window:message", texts, notices, chat
// lines and the action lock in state. The window records hold the effects of the latest Receive()
// alone, so expectations are per packet, while the lock carries over from one packet to the next.
// Which windows count as open is set by hand through windows.open, and that decides how a close
// packet is handled.
constexpr uint32_t kKeeper = 110001;
constexpr int kSay = 16, kChoose = 17;

// The dialogue group alone over the packet fakes, the mode's lines reaching
// the chat; the network log's lines are kept.
class NpcDialogueTest : public ChatPacketGroupTest<game::NpcDialoguePackets> {
protected:
    NpcDialogueTest() {
        // Pairs of window and message whose argument is a text; the fake keeps these in
        // windowTexts. A pair not named here still shows up in WindowMsgs(), but its text is not
        // recorded.
        windows.textMsgs = {{kSay, 26}, {kChoose, 27}, {39, 27}, {106, 94}};
        mode.textMsgs = {100};
        SetNetLog([this](const std::string& line) { log.push_back(line); });
    }
    // The log callback captures this fixture, so it has to be removed before log is destroyed, or
    // a later network line would write into a dead object.
    ~NpcDialogueTest() override { SetNetLog(nullptr); }

    std::vector<std::string> log;
};

TEST_F(NpcDialogueTest, DialogueOpensLocksAndClosesByTheDialogueWindowsState) {
    Receive(packets::NpcSay(kKeeper, "The lantern burns low."));
    EXPECT_EQ(state.m_actionLocked, 1);
    EXPECT_EQ(state.m_npcId, int32_t(kKeeper));
    EXPECT_EQ(windows.opened, std::vector<int>{kSay});
    EXPECT_EQ(windows.windowTexts, std::vector<std::string>{"The lantern burns low."});
    ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
    // The one message that brings the text also carries the npc id.
    EXPECT_EQ(windows.windowMsgArgs[0][3], intptr_t(kKeeper));

    Receive(packets::NpcNext(kKeeper));
    EXPECT_EQ(WindowMsgs(), std::vector<std::string>{"16:25"});

    // With the dialogue window open the close button only tells it.
    windows.open = {kSay};
    // The lock stays at 1 because the open window still has to be dismissed by the player; the
    // same packet a few lines on, with no window open, releases it.
    Receive(packets::NpcClose(kKeeper));
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"16:32", "16:63"}));
    EXPECT_EQ(state.m_actionLocked, 1);
    EXPECT_TRUE(windows.closed.empty());

    // Without it the lock clears at once and the menu goes too.
    windows.open.clear();
    Receive(packets::NpcClose(kKeeper));
    EXPECT_EQ(state.m_actionLocked, 0);
    EXPECT_EQ(windows.closed, (std::vector<int>{kSay, kChoose, 226}));
}

TEST_F(NpcDialogueTest, LongDialogueIsCutAtTheBufferOnACharacterBoundary) {
    Receive(packets::NpcSay(kKeeper, std::string(3000, 'a')));
    ASSERT_EQ(windows.windowTexts.size(), 1u);
    // Each character is one byte here, so 3000 are cut to exactly 2048.
    EXPECT_EQ(windows.windowTexts[0].size(), 2048u);
}

TEST_F(NpcDialogueTest, MenuSkipsEmptyItemsAndTellsTheDialogue) {
    windows.open = {kSay};
    // Splitting at the colons gives "Ask about frogs", "", "Leave" and "". The two empty pieces
    // are dropped, which leaves two 17:27 messages, one per item, before 17:28 and the dialogue's
    // own 16:32.
    Receive(packets::NpcMenu(kKeeper, "Ask about frogs::Leave:"));
    EXPECT_EQ(windows.closed, std::vector<int>{kChoose});
    EXPECT_EQ(windows.opened, std::vector<int>{kChoose});
    EXPECT_EQ(windows.windowTexts, (std::vector<std::string>{"Ask about frogs", "Leave"}));
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"17:27", "17:27", "17:28", "16:32"}));
    EXPECT_EQ(state.m_actionLocked, 1);
}

TEST_F(NpcDialogueTest, InputsOpenForKnownActorsAndTextInputForIdZero) {
    Receive(packets::NpcNumberInput(kKeeper));  // no such actor
    EXPECT_TRUE(windows.opened.empty());
    Receive(packets::NpcTextInput(kKeeper));
    EXPECT_TRUE(windows.opened.empty());
    // Id 0 needs no actor in the world, unlike the keeper's id, which was turned away for the same
    // packet.
    Receive(packets::NpcTextInput(0));
    EXPECT_EQ(windows.opened, std::vector<int>{100});
    EXPECT_EQ(WindowMsgs(), std::vector<std::string>{"100:28"});
}

TEST_F(NpcDialogueTest, IllustrationTakesOnlyAPlainFileName) {
    struct Case {
        uint16_t id;
        std::string name;
        uint8_t position;
        std::string stored;
        intptr_t storedPosition;
    };
    // The order matters: the empty name stands before the refused ones, so the log must still be
    // free of illustration lines when it is checked. Position 255 is expected as -1, other values
    // unchanged. A refused name still reaches the mode, as an empty text with its position kept.
    const Case cases[] = {
        {0x0145, "keeper_face", 2, "keeper_face", 2},
        {0x01B3, "keeper_face_wide", 255, "keeper_face_wide", -1},
        {0x01B3, "", 255, "", -1},  // the picture taken away
        {0x0145, "..\\secret", 1, "", 1},
        {0x01B3, "a/b", 1, "", 1},
        {0x0145, "c:face", 1, "", 1},
        {0x0145, std::string("bad\x01name"), 1, "", 1},
    };
    for (const Case& c : cases) {
        // The mode's records are not reset by Receive(), unlike those of the windows, so they are
        // emptied by hand for each case.
        mode.textArgs.clear();
        mode.posted.clear();
        Receive(packets::NpcIllustration(c.id, c.name, c.position));
        ASSERT_EQ(mode.textArgs, std::vector<std::string>{c.stored}) << c.name;
        EXPECT_EQ(mode.posted.back().first, 100);
        EXPECT_EQ(mode.postedArgs.back()[2], c.storedPosition) << c.name;
        // No name takes the picture away: no refusal (none came before it).
        if (c.name.empty())
            for (const std::string& line : log) EXPECT_EQ(line.find("illustration"), std::string::npos) << line;
    }
    // The refusals are logged once.
    int refusals = 0;
    // Each comparison adds 0 or 1. Four names are refused above, yet a single line is expected.
    for (const std::string& line : log) refusals += line.find("illustration") != std::string::npos;
    EXPECT_EQ(refusals, 1);
}

TEST_F(NpcDialogueTest, WarpListAddsCancelAfterTheNamesGiven) {
    Receive(packets::WarpList(27, {"tarnwick01", "", "", ""}));
    EXPECT_EQ(windows.windowTexts, (std::vector<std::string>{"tarnwick01", "cancel"}));
    // With all four names empty the list still opens with "cancel", so the player has a way out.
    Receive(packets::WarpList(27, {"", "", "", ""}));
    EXPECT_EQ(windows.windowTexts, std::vector<std::string>{"cancel"});
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"39:59", "39:27"}));
}

TEST_F(NpcDialogueTest, SelectionListsAndTheirEmptyForms) {
    struct Case {
        packets::Bytes packet;
        std::vector<int> opened;
        std::vector<std::string> msgs;
        bool notice;
    };
    // Two entries of 8 bytes, each starting with a low-byte-first id: 0x41, 0x1B is 0x1B41, or
    // 6977. The 16 bytes therefore give two 79:31 messages.
    const packets::Bytes twoMakes = {0x41, 0x1B, 1, 2, 3, 4, 5, 6, 0x42, 0x1B, 1, 2, 3, 4, 5, 6};
    // The byte count decides the number of entries: at 13 bytes each, 26 bytes give two lines and
    // 12 give none, which counts as empty and shows the notice. Ids 0x01AD and 0x025A get the same
    // four bytes, yet the first yields two 94:31 messages and the second one. In a spell choice
    // the zeros are skipped, so seven slots holding 5 and 9 give two lines. Empty spell lists stay
    // silent, with no notice.
    const Case cases[] = {
        {packets::SelectionList(0x018D, {}), {}, {}, true},
        {packets::SelectionList(0x018D, twoMakes), {79}, {"79:31", "79:31"}, false},
        {packets::SelectionList(0x01FC, packets::Bytes(13, 1)), {107}, {"107:31"}, false},
        {packets::SelectionList(0x0221, packets::Bytes(26, 1)), {111}, {"111:31", "111:31"}, false},
        {packets::SelectionList(0x0221, packets::Bytes(12, 1)), {}, {}, true},  // below one entry
        {packets::SelectionList(0x01AD, {1, 0, 2, 0}), {94}, {"94:75", "94:31", "94:31", "94:34"}, false},
        {packets::SelectionList(0x025A, {1, 0, 2, 0}), {94}, {"94:75", "94:34", "94:31"}, false},
        {packets::SpellChoice({0, 5, 0, 0, 9, 0, 0}), {99}, {"99:31", "99:31"}, false},
        {packets::SpellChoice({}), {}, {}, false},
        {packets::SpellList(3, {}), {}, {}, false},
        {packets::SpellList(3, {28, 29}), {99}, {"99:27", "99:31", "99:31"}, false},
        {packets::MonsterInfo(1286), {}, {}, false},
        {packets::MonsterInfo(1002), {77}, {"77:79"}, false},
    };
    for (const Case& c : cases) {
        Receive(c.packet);
        EXPECT_EQ(windows.opened, c.opened) << std::hex << c.packet[0] + 256 * c.packet[1];
        EXPECT_EQ(WindowMsgs(), c.msgs) << std::hex << c.packet[0] + 256 * c.packet[1];
        EXPECT_EQ(windows.boxes.size(), c.notice ? 1u : 0u);
    }
    // One 13-byte entry beginning with the 16-bit values 5 and 7; the window message carries them
    // in swapped order.
    Receive(packets::SelectionList(0x0221, {5, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
    EXPECT_EQ(windows.windowMsgArgs[0][2], 7);  // b, then a
    EXPECT_EQ(windows.windowMsgArgs[0][3], 5);
}

TEST_F(NpcDialogueTest, RepairResultPrintsItsLine) {
    client.texts = {{813, "Mended."}, {814, "Not mended."}};
    Receive(packets::RepairResult(3, 0));
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 Mended. 16776960 0"});
    Receive(packets::RepairResult(3, 1));
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 Not mended. 255 0"});
    // Results other than 0 and 1 have no text, so no line is printed.
    Receive(packets::RepairResult(3, 7));
    EXPECT_TRUE(Chat().empty());
}

TEST_F(NpcDialogueTest, BookOpensWhenItsFileExists) {
    Receive(packets::OpenBook(4001, 3));
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", "1 책이 없습니다 255 0"}));

    // The path is built from the item id, 4001. The window is given that id as its text, not the
    // file's content, so the file only has to exist here.
    chat.files["book\\4001.txt"] = {'x'};
    Receive(packets::OpenBook(4001, 3));
    EXPECT_EQ(windows.opened, std::vector<int>{106});
    EXPECT_EQ(windows.windowTexts, std::vector<std::string>{"4001"});
    ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
    EXPECT_EQ(windows.windowMsgArgs[0][3], 250);
    EXPECT_EQ(windows.windowMsgArgs[0][4], 3);
}

} // namespace
