// Trades between players, chat-room members, the storage, the bank, mail and
// auction answers: the session's trade lists and money, the windows opened,
// closed and told, the chat lines, and the requests that go out.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../session/recording_session_windows.h"
#include "game/item_requests.h"
#include "game/mode_messages.h"
#include "game/packets/bank_mail_packets.h"
#include "game/packets/trade_packets.h"
#include "net/net_alerts.h"
#include "packet_group_fixture.h"
#include "packets/packet_writer.h"
#include "packets/mail_packets.h"
#include "packets/trade_packets.h"
#include "shell/neighbour_slot.h"

using namespace gametest;

namespace {

// Line writes a colour in decimal, so kRed appears as "255" and kWhite as "16777215" in the
// expected chat lines.
constexpr uint32_t kRed = 255, kWhite = 0xFFFFFF;
// Item gives this id to the stacks it builds, so a check for it on an offered item shows that the
// id came over from the bag.
constexpr int kAppleTart = 7001;

// The trade and the storage, bank and mail answer groups over the packet
// fakes, the mode's lines reaching the chat; the game mode's item requests
// answer the trade's own messages as the game mode does.
class TradePacketTest : public ChatPacketGroupTest<PacketGroups<game::TradePackets, game::BankMailPackets>> {
protected:
    // g_session is global and outlives a test, so the trade state is reset here as well as in the
    // destructor. The player's name matters to the chat-room test, where a member leaving under
    // this same name is treated as the player leaving.
    TradePacketTest() {
        g_session.SetPlayerName("Rowan Fieldmarch");
        ResetTrade();
        // Pairs of window and message number. The cases that expect a name in windowTexts are
        // those whose window is sent one of these messages, such as "32:50" for a trade request.
        windows.textMsgs = {{28, 44}, {28, 45}, {31, 50}, {32, 50}};
        // The log function holds this fixture's pointer, so it must not stay installed once the
        // fixture is gone.
        SetNetLog([this](const std::string& line) { netLog.push_back(line); });
    }
    // The log function is taken out before netLog is destroyed, because the members go after this
    // body has run. The reset leaves nothing of the trade in g_session for a later test.
    ~TradePacketTest() override {
        SetNetLog(nullptr);
        ResetTrade();
    }
    // A message of the trade window as the game mode takes it: its item
    // requests turn it into a request to the server.
    std::optional<intptr_t> Ask(int msg, intptr_t a1 = 0, intptr_t a2 = 0) {
        // The ItemRequests object lasts for this one call, so whatever an add must remember until
        // its answer arrives has to live outside it, in the shared state.
        return game::ItemRequests(context).OnMessage(msg, a1, a2);
    }
    // The trade's answer and cancel that a packet posts reach the requests.
    void Receive(const packets::Bytes& packet) {
        // Cleared first, so that a check on sessionWindows.calls sees what this packet caused and
        // nothing from the one before.
        sessionWindows.calls.clear();
        // The mode's list of posted messages is left uncleared here because Run compares it
        // afterwards. Its length before the packet marks where the packet's own messages begin.
        const size_t before = mode.posted.size();
        ChatPacketGroupTest::Receive(packet);
        // A copy, so that a message posted from within Ask cannot invalidate the loop's iterators
        // by growing mode.posted.
        const std::vector<std::pair<int, intptr_t>> posted(mode.posted.begin() + long(before), mode.posted.end());
        // The message's first argument goes along with it, and the second stays 0. A partner's
        // count of -1, for example, posts the cancel, Ask handles it, and the request 0x00ED is
        // then found in Sent.
        for (const auto& [msg, a1] : posted)
            if (msg == mode_msg::kTradeAnswer || msg == mode_msg::kCancelTrade) Ask(msg, a1);
    }
    // Taking the bytes also empties the record, so successive calls in the whole-trade test see
    // one request at a time. Run calls it just to discard what an earlier case sent.
    std::vector<uint8_t> Sent() { return TakeSent(mode); }
    // Returns a reference to the mode's own list, so clearing the result clears what the mode has
    // recorded.
    std::vector<std::pair<int, intptr_t>>& ModeMsgs() { return mode.posted; }
    // Resets the fields of g_session that the cases here change or check, and none of the mode's
    // state. It is static and touches only the global session, so it does not depend on any member
    // of the fixture.
    static void ResetTrade() {
        g_session.m_isNoTrade = 0;
        g_session.ClearMyExchangeOffer();
        g_session.ClearOtherExchangeOffer();
        g_session.ClearInventory();
        g_session.m_money = 0;
        g_session.m_bankBalance = 0;
        g_session.m_isSecondStorage = g_session.m_secondStorageValue = g_session.m_storageReadOnly = 0;
        g_session.m_mailSending = 0;
        g_session.m_auctionBusy = 0;
    }
    // Builds a chat line in the form the chat fake records it: message number, text number,
    // colour, then 0. Line(74, kRed) gives "1 text 74 255 0", and Line(179, 0x808000, 5) gives "5
    // text 179 8421376 0".
    static std::string Line(int text, uint32_t colour, int message = 1) {
        return std::to_string(message) + " text " + std::to_string(text) + " " + std::to_string(colour) + " 0";
    }
    // Windows opened ("+31"), closed ("-31") and told ("31:50"), in that
    // order; of the closed, only the room, trade, storage, mail, auction and
    // bank windows (mode message 40 closes the dialogue windows).
    std::vector<std::string> Windows() const {
        static const std::set<int> kOwn = {28, 30, 31, 32, 33, 117, 118, 120, 268};
        std::vector<std::string> out;
        // The result is grouped by kind, not by time: opened, then closed, then told. An expected
        // {"+31", "-31", "31:50"} therefore does not say whether the close came before the open.
        for (int id : windows.opened) out.push_back("+" + std::to_string(id));
        for (int id : windows.closed)
            if (kOwn.count(id)) out.push_back("-" + std::to_string(id));
        for (const std::string& msg : WindowMsgs()) out.push_back(msg);
        return out;
    }
    // Returns the numbers without their arguments and empties the list, so a second call without a
    // new packet returns nothing.
    std::vector<int> ModeMsgIds() {
        std::vector<int> out;
        for (const auto& [id, a] : ModeMsgs()) out.push_back(id);
        ModeMsgs().clear();
        return out;
    }
    // An identified stack of tarts. The index is the bag index for the player's own items, while
    // -1 is passed for an item on the partner's side, which has no place in this bag.
    static ITEM_INFO Item(int index, int count) {
        ITEM_INFO item;
        item.m_itemIndex = index;
        item.m_num = count;
        item.m_isIdentified = 1;
        item.SetItemId(kAppleTart);
        return item;
    }

    // One packet and what it must cause. Chat, windows and modeMsgs are compared in every case, so
    // an empty list there means that nothing may happen, not that it goes unchecked. Before and
    // check may be left empty.
    struct Case {
        const char* what;
        std::function<void()> before;
        packets::Bytes packet;
        // Both lists have the same type, so swapping them in a case still compiles; the chat lines
        // come first.
        std::vector<std::string> chat, windows;
        std::vector<int> modeMsgs;
        std::function<void()> check;
    };
    // Cases in one list share the fixture and run in order. Apart from m_exchangeActive, the
    // mode's state is not reset between them, so a case that depends on m_tradeAddCount,
    // m_tradeAddPending or the partner's name has to set it in before.
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ResetTrade();
            windows.open.clear();
            state.m_exchangeActive = 0;
            ModeMsgs().clear();
            // Drops requests left over from the previous case, which its check may not have taken.
            Sent();
            // Runs after the resets, which would otherwise wipe out the state it sets up.
            if (c.before) c.before();
            Receive(c.packet);
            EXPECT_EQ(Chat(), c.chat);
            EXPECT_EQ(Windows(), c.windows);
            EXPECT_EQ(ModeMsgIds(), c.modeMsgs);
            // Runs last, when the mode messages have already been taken and cleared by ModeMsgIds.
            // The sent request, the window texts and arguments and the session's state can still
            // be read here.
            if (c.check) c.check();
        }
    }

    // Declared before the install that points to it. Members are destroyed in reverse order, so
    // the pointer is withdrawn while this object still exists.
    RecordingSessionWindows sessionWindows;
    shell::ScopedInstall<ISessionWindows> sessionWindowsInstalled{&sessionWindows};
    MemoryReplayInstalled memoryReplay;  // the item requests record trade adds while recording
    // Not cleared between packets or cases. A check that its size is 1 therefore counts from the
    // start of the test, and a new case placed earlier that logs a line would break it.
    std::vector<std::string> netLog;
};

using Strings = std::vector<std::string>;

// Follows the trade's answers by their first byte or result, then the adds, the requests and the
// storage. Where an answer should leave something alone, the case first sets a value that a wrong
// change would disturb.
TEST_F(TradePacketTest, TradeAndStorageAnswers) {
    // Writes the offer straight into the session: 3 tarts and 100 money on the player's side, a
    // stack of 4 on the partner's. Nothing is taken from m_money, which stays 0 after the reset.
    auto offerSomething = [this] {
        g_session.AddToExchangeOffer(Item(2, 3));
        g_session.SetMyExchangeMoney(100);
        g_session.AddToExchangePartner(Item(-1, 4));
        state.m_exchangeActive = 1;
    };
    // Looks at the player's own side only; the accepted-request case checks the partner's list for
    // itself.
    auto offerGone = [] {
        EXPECT_EQ(g_session.GetMyExchangeItemCount(), 0);
        EXPECT_EQ(g_session.m_myExchangeMoney, 0);
    };
    const std::vector<Case> cases = {
        {"a refused request", {}, packets::TradeByte(0x00E7, 0), {"shown", Line(70, kRed)}, {}, {}, {}},
        {"an unknown answer", {}, packets::TradeByte(0x00E7, 5), {}, {}, {}, {}},
        // An accepted trade opens a fresh window even over an open one, with
        // both lists empty.
        {"an accepted request",
         [&] {
             offerSomething();
             // offerSomething has just set the flag to 1. Putting it back to 0 lets the check
             // below show that the accepting packet raised it.
             state.m_exchangeActive = 0;
             // The answer packet carries a single byte and no name, so the name shown in the
             // window has to come from what the earlier request stored here.
             state.m_exchangePartnerName = "Corwen Ashby";
             windows.open = {31};
         },
         packets::TradeByte(0x00E7, 3), {}, {"+31", "-31", "31:50"}, {40},
         [&] {
             offerGone();
             // The partner's first place held a stack of 4 before the packet, so a count of 0
             // shows that this list was emptied too.
             EXPECT_EQ(g_session.GetExchangePartnerItem(0).m_num, 0);
             EXPECT_EQ(state.m_exchangeActive, 1);
             EXPECT_EQ(windows.windowTexts, Strings{"Corwen Ashby"});
         }},
        {"my side locks", [this] { windows.open = {31}; }, packets::TradeByte(0x00EC, 0), {}, {"31:51"}, {}, {}},
        {"the partner locks", [this] { windows.open = {31}; }, packets::TradeByte(0x00EC, 1), {}, {"31:52"}, {}, {}},
        {"an unknown side", [this] { windows.open = {31}; }, packets::TradeByte(0x00EC, 2), {}, {}, {}, {}},
        {"a lock without the window", {}, packets::TradeByte(0x00EC, 0), {}, {}, {}, {}},
        {"a cancel gives the offer back",
         [&] {
             offerSomething();
             // A cancel may arrive while an add still waits for its answer. The waiting flag must
             // fall with the trade, or it would carry over into the next one.
             state.m_tradeAddPending = 1;
         },
         packets::PacketWriter(0x00EE).Finish(), {"shown", Line(74, kRed)}, {"-31", "-32"}, {18},
         [&] {
             offerGone();
             EXPECT_EQ(state.m_exchangeActive, 0);
             EXPECT_EQ(state.m_tradeAddPending, 0);
         }},
        {"a trade done keeps the trade flag", offerSomething, packets::TradeByte(0x00F0, 0),
         {"shown", Line(75, 0xFFFF00)}, {"-31"}, {18},
         [this] {
             // Result 0 clears neither the flag nor the offer. Both stay until 0x00F1 ends the
             // trade, as the case further down shows.
             EXPECT_EQ(state.m_exchangeActive, 1);
             EXPECT_EQ(g_session.m_myExchangeMoney, 100);
         }},
        {"a failed trade", offerSomething, packets::TradeByte(0x00F0, 1), {"shown", Line(76, kRed)}, {"-31"}, {18},
         [&] {
             // Unlike result 0, result 1 clears the offer and the flag at once, without waiting
             // for 0x00F1.
             offerGone();
             EXPECT_EQ(state.m_exchangeActive, 0);
         }},
        {"another end result", offerSomething, packets::TradeByte(0x00F0, 4), {"shown"}, {"-31"}, {18},
         [this] { EXPECT_EQ(state.m_exchangeActive, 1); }},
        {"the server ends the trade", offerSomething, packets::PacketWriter(0x00F1).Finish(), {}, {}, {},
         [&] {
             // 0x00F1 does its clearing silently, with no chat line and no window change, since
             // the result packet has already dealt with those.
             offerGone();
             EXPECT_EQ(state.m_exchangeActive, 0);
         }},
        // --- The partner's and the player's own adds ---
        // A money add of 500 while holding 1200 with 100 offered.
        {"my money add", [this] {
             g_session.m_money = 1200;
             g_session.SetMyExchangeMoney(100);
             // The answer names an index and a result but no amount, so the amount is read from
             // here. Index 0 stands for money: 1200 - 500 leaves 700, and 100 + 500 makes the
             // offer 600.
             state.m_tradeAddCount = 500;
             state.m_tradeAddPending = 1;
             // Starts at 0 so that the 1 checked below can only have come from the answer.
             state.m_itemMoveReady = 0;
         },
         packets::TradeAddAnswer(0, 0), {}, {}, {},
         [this] {
             EXPECT_EQ(g_session.m_money, 700);
             EXPECT_EQ(g_session.m_myExchangeMoney, 600);
             EXPECT_EQ(state.m_tradeAddPending, 0);
             EXPECT_EQ(state.m_itemMoveReady, 1);
             EXPECT_EQ(sessionWindows.calls, (Strings{"redraw players", "message 31 23"}));
         }},
        // More money offered than held leaves none, never less.
        {"a money add beyond the money held", [this] {
             g_session.m_money = 300;
             // 300 - 500 would be -200, so the money stops at 0. The offer still records the full
             // 500, and one line goes to the log.
             state.m_tradeAddCount = 500;
         },
         packets::TradeAddAnswer(0, 0), {}, {}, {},
         [this] {
             EXPECT_EQ(g_session.m_money, 0);
             EXPECT_EQ(g_session.m_myExchangeMoney, 500);
             EXPECT_EQ(netLog.size(), 1u);
         }},
        {"my item add", [this] {
             // The answer supplies the bag index and m_tradeAddCount the number of pieces, while
             // the rest of the item is copied from this stack. The offer thus holds 3 pieces, not
             // the stack's 5.
             g_session.AddInventoryItem(Item(2, 5));
             state.m_tradeAddCount = 3;
         },
         packets::TradeAddAnswer(2, 0), {}, {}, {},
         [] {
             EXPECT_EQ(g_session.GetExchangeOfferItem(0).m_itemIndex, 2);
             EXPECT_EQ(g_session.GetExchangeOfferItem(0).m_num, 3);
             EXPECT_EQ(g_session.GetExchangeOfferItem(0).GetItemId(), kAppleTart);
         }},
        {"an add the partner cannot carry", {}, packets::TradeAddAnswer(2, 1), {"shown", Line(73, kRed)}, {}, {}, {}},
        {"an add over the partner's list", {}, packets::TradeAddAnswer(2, 4), {"shown", Line(1939, kRed)}, {}, {}, {}},
        {"a refused add without a line", [this] { state.m_tradeAddPending = 1; }, packets::TradeAddAnswer(2, 2), {},
         {}, {}, [this] {
             // The waiting flag falls even for a result that prints nothing; otherwise a silent
             // refusal would leave the add waiting.
             EXPECT_EQ(state.m_tradeAddPending, 0);
             EXPECT_EQ(g_session.GetMyExchangeItemCount(), 0);
         }},
        {"the partner's money", {}, packets::PartnerAdded({.itemId = 0, .count = 2500}), {}, {}, {},
         [] { EXPECT_EQ(g_session.m_otherExchangeMoney, 2500); }},
        // A negative count cancels the trade, and the item is still recorded.
        {"the partner's item of count -1", {},
         packets::PartnerAdded({.itemId = kAppleTart, .type = 0, .count = -1, .refine = 4, .slots = {4001, 0, 0, 7}}),
         {}, {}, {53},
         [this] {
             // The packet posts mode message 53, and Receive hands it to the item requests, which
             // send the cancel.
             EXPECT_EQ(Sent(), packets::PacketWriter(0x00ED).Finish());
             const ITEM_INFO item = g_session.GetExchangePartnerItem(0);
             EXPECT_EQ(item.GetItemId(), kAppleTart);
             // The count is stored as it came, negative sign included, so code that reads the
             // partner's list can meet a value below 0.
             EXPECT_EQ(item.m_num, -1);
             EXPECT_EQ(item.m_itemIndex, -1);
             EXPECT_EQ(item.m_refiningLevel, 4);
             EXPECT_EQ(item.m_slot[0], 4001);
             EXPECT_EQ(item.m_slot[3], 7);
         }},
        // --- Trade requests ---
        {"a request with the character's details", {}, packets::TradeRequestFrom("Corwen Ashby", 150010, 24), {},
         {"+32", "32:50"}, {},
         [this] {
             EXPECT_EQ(windows.windowTexts, Strings{"Corwen Ashby"});
             // The recorded arguments of the message begin at position 2, so the character's
             // number and level from the packet are the second and third of them.
             EXPECT_EQ(windows.windowMsgArgs[0][3], 150010);
             EXPECT_EQ(windows.windowMsgArgs[0][4], 24);
             EXPECT_EQ(state.m_exchangePartnerName, "Corwen Ashby");
         }},
        // A name filling its whole field is read within it.
        {"a request with a full name", {}, packets::TradeRequest(std::string(24, 'c') + "trailing"), {},
         {"+32", "32:50"}, {},
         [this] { EXPECT_EQ(state.m_exchangePartnerName, std::string(24, 'c')); }},
        // "/notrade" refuses at once, without the window.
        {"/notrade refuses a request", [this] {
             g_session.m_isNoTrade = 1;
             // A name from an earlier trade. The refusal must leave it in place, which the check
             // below confirms, so the name is stored only when the request window opens.
             state.m_exchangePartnerName = "Tamsin Weir";
         },
         packets::TradeRequestFrom("Corwen Ashby", 150010, 24), {}, {}, {50, 40},
         [this] {
             EXPECT_EQ(Sent(), (packets::Bytes{0xE6, 0x00, 4}));
             EXPECT_EQ(state.m_exchangePartnerName, "Tamsin Weir");
         }},
        // --- Storage ---
        {"the storage count", {}, packets::StorageCount(3, 300), {}, {"+33", "33:55"}, {},
         [this] {
             // The two numbers of the packet are passed on unchanged and in the same order, as the
             // first two arguments of "33:55".
             EXPECT_EQ(windows.windowMsgArgs[0][2], 3);
             EXPECT_EQ(windows.windowMsgArgs[0][3], 300);
         }},
        {"a second storage of value 0", {}, packets::StorageKind(1, 0), {Line(2501, kRed)}, {}, {},
         [] { EXPECT_EQ(g_session.m_isSecondStorage, 1); }},
        {"a second storage", {}, packets::StorageKind(1, 9), {}, {}, {},
         [] { EXPECT_EQ(g_session.m_secondStorageValue, 9); }},
        {"a storage to look at", {}, packets::StorageKind(3, 0), {Line(2498, kRed)}, {}, {},
         [] { EXPECT_EQ(g_session.m_storageReadOnly, 1); }},
        {"an unknown storage kind", {}, packets::StorageKind(7, 0), {}, {}, {}, {}},
        {"the storage closed with a notice", [this] {
             windows.open = {33};
             // All three storage fields get a value other than 0, so the single sum checked below
             // would be 11 if the close had reset none of them.
             g_session.m_isSecondStorage = g_session.m_storageReadOnly = 1;
             g_session.m_secondStorageValue = 9;
         },
         packets::StorageClosed(2), {}, {"-33", "33:6"}, {},
         [this] {
             EXPECT_EQ(windows.boxes, Strings{"text 2549"});
             EXPECT_EQ(windows.windowMsgArgs[0][2], 164);
             EXPECT_EQ(g_session.m_isSecondStorage + g_session.m_secondStorageValue + g_session.m_storageReadOnly, 0);
         }},
        {"the storage closed", {}, packets::PacketWriter(0x00F8).Finish(), {}, {"-33"}, {}, {}},
    };
    Run(cases);
}

// The balance packet with result 0 works as a toggle: it opens window 268 when that is closed and
// closes it when open, storing the balance both times. The mail and auction window packets carry
// the choice themselves, 0 to open and 1 to close.
TEST_F(TradePacketTest, BankMailAndAuctionAnswers) {
    // The low 32 bits of 5 * 2^40 are all zero, so a balance cut to 32 bits would read 0 and fail
    // the check.
    constexpr int64_t kBig = int64_t(5) << 40;  // beyond 32 bits
    const std::vector<Case> cases = {
        {"the bank opens", {}, packets::BankBalance(kBig, 0), {}, {"+268"}, {},
         [&] { EXPECT_EQ(g_session.m_bankBalance, kBig); }},
        {"the bank closes", [this] { windows.open = {268}; }, packets::BankBalance(900, 0), {}, {"-268"}, {},
         [] { EXPECT_EQ(g_session.m_bankBalance, 900); }},
        {"the bank refuses", {}, packets::BankBalance(900, 1), {"shown", Line(2454, kRed)}, {}, {},
         [] { EXPECT_EQ(g_session.m_bankBalance, 0); }},
        {"a deposit", [] { g_session.m_money = 1200; }, packets::BankResult(0x09A8, 0, 1500, 700), {}, {}, {},
         [this] {
             // The packet's figures replace the old ones and are not added to them: the balance
             // goes from 0 to 1500 and the money from 1200 to 700.
             EXPECT_EQ(g_session.m_bankBalance, 1500);
             EXPECT_EQ(g_session.m_money, 700);
             EXPECT_EQ(sessionWindows.calls, Strings{"redraw players"});
         }},
        // A failed deposit leaves the balance and the money alone.
        {"a deposit beyond the money", [] { g_session.m_money = 1200; }, packets::BankResult(0x09A8, 2, 1500, 700),
         {"shown", Line(2456, kRed)}, {}, {},
         [] {
             // The refusing packet carries 1500 and 700 as well, so these checks show that its
             // figures are ignored unless the result is 0.
             EXPECT_EQ(g_session.m_bankBalance, 0);
             EXPECT_EQ(g_session.m_money, 1200);
         }},
        {"another deposit failure", {}, packets::BankResult(0x09A8, 9, 0, 0), {"shown", Line(2454, kRed)}, {}, {}, {}},
        {"a withdrawal refused", {}, packets::BankResult(0x09AA, 1, 0, 0), {"shown", Line(2455, kRed)}, {}, {}, {}},
        {"a withdrawal failure", {}, packets::BankResult(0x09AA, 2, 0, 0), {"shown", Line(2454, kRed)}, {}, {}, {}},
        // Money carried beyond 32 bits and a balance below 0 are clamped,
        // logged once.
        {"a withdrawal out of range", {}, packets::BankResult(0x09AA, 0, -5, 0xFFFFFFF0u), {}, {}, {},
         [this] {
             EXPECT_EQ(g_session.m_bankBalance, 0);
             // 0xFFFFFFF0 is 4294967280, more than the signed 32-bit money can hold, so it stops
             // at 2147483647 instead of wrapping to -16. The balance of -5 becomes 0.
             EXPECT_EQ(g_session.m_money, std::numeric_limits<int32_t>::max());
             EXPECT_EQ(netLog.size(), 1u);
         }},
        // --- Mail ---
        {"an attachment taken", [this] { windows.open = {118}; }, packets::TradeByte(0x0245, 0),
         {Line(1029, kWhite)}, {"118:23"}, {}, {}},
        {"an attachment over a full bag", [this] { windows.open = {118}; }, packets::TradeByte(0x0245, 2),
         {Line(1127, kRed)}, {"118:6"}, {}, [this] { EXPECT_EQ(windows.windowMsgArgs[0][2], 148); }},
        {"an attachment refused", [this] { windows.open = {118}; }, packets::TradeByte(0x0245, 1),
         {Line(1030, kRed)}, {}, {}, {}},
        {"a mail sent", [this] {
             windows.open = {117};
             g_session.m_mailSending = 1;
             // Sending a mail clears the auction's busy flag along with the mail's own, so both
             // are raised here first.
             g_session.m_auctionBusy = 1;
         },
         packets::TradeByte(0x0249, 0), {"shown", Line(1031, kWhite)}, {"-118", "117:60"}, {},
         [] { EXPECT_EQ(g_session.m_mailSending + g_session.m_auctionBusy, 0); }},
        {"a mail not sent", [] { g_session.m_mailSending = 1; }, packets::TradeByte(0x0249, 1),
         {"shown", Line(1032, kRed)}, {}, {}, [] { EXPECT_EQ(g_session.m_mailSending, 0); }},
        {"a new mail", {}, packets::NewMail(41, "Sails", "Corwen Ashby"), {Line(1101, 0x4FC6FE)}, {}, {192}, {}},
        {"a new mail of id 0", {}, packets::NewMail(0, "Sails", "Corwen Ashby"), {}, {}, {}, {}},
        {"the mail window opens", {}, packets::TradeDword(0x0260, 0), {}, {"+117"}, {192}, {}},
        {"the mail window closes", {}, packets::TradeDword(0x0260, 1), {}, {"-117"}, {}, {}},
        {"a mail returned", {}, packets::MailReturned(41, 0), {"shown", Line(1176, kWhite)}, {"-118"}, {192}, {}},
        {"a mail not returned", {}, packets::MailReturned(41, 3), {"shown", Line(1177, kRed)}, {}, {}, {}},
        // --- Auction ---
        {"an auction entry", [this] { windows.open = {120}; g_session.m_auctionBusy = 1; },
         packets::TradeByte(0x0250, 1), {"shown", Line(1035, kWhite)}, {"120:60"}, {},
         [] { EXPECT_EQ(g_session.m_auctionBusy, 0); }},
        {"a bid: the search runs again", [] { g_session.m_auctionSearchKind = 2; },
         packets::TradeByte(0x0250, 6), {"shown", Line(1088, kWhite)}, {}, {205}, {}},
        // An unknown result prints nothing and still refreshes the window.
        {"an unknown auction result", [this] { windows.open = {120}; }, packets::TradeByte(0x0250, 10), {},
         {"120:60"}, {}, {}},
        {"an auction sale", {}, packets::AuctionSale(0), {"shown", Line(1096, kWhite)}, {}, {}, {}},
        {"an auction sale closed", {}, packets::AuctionSale(2), {"shown", Line(1098, kRed)}, {}, {}, {}},
        {"another auction sale result", {}, packets::AuctionSale(3), {}, {}, {}, {}},
        {"the auction window opens", {}, packets::TradeDword(0x025F, 0), {}, {"+120"}, {205}, {}},
        {"the auction window closes", {}, packets::TradeDword(0x025F, 1), {}, {"-120"}, {}, {}},
    };
    Run(cases);
}

TEST_F(TradePacketTest, ChatRoomMembersComeAndGo) {
    state.m_chatRoomTitle = "Mill talk";
    // Position 1 holds the number of members, which the join and leave packets overwrite with
    // their own count. Run does not reset these values, so they are set once and carry over from
    // case to case.
    state.m_chatRoomValues = {1, 2, 6, 88};
    const std::vector<Case> cases = {
        {"a member joins", {}, packets::ChatRoomJoined(3, "Tamsin Weir"), {Line(179, 0x808000, 5)},
         {"+28", "28:34", "28:44"}, {},
         [this] {
             EXPECT_EQ(windows.windowTexts, Strings{"Tamsin Weir"});
             // The second message, "28:44", is the one about the joining member; the first,
             // "28:34", comes before it without a recorded text.
             EXPECT_EQ(windows.windowMsgArgs[1][3], 1);
             EXPECT_EQ(state.m_chatRoomValues[1], 3);
         }},
        {"a member leaves", {}, packets::ChatRoomLeft(2, "Tamsin Weir", 0), {Line(180, 0x000080, 5)},
         {"+28", "28:34", "28:45"}, {}, {}},
        {"a member is sent out", {}, packets::ChatRoomLeft(2, "Tamsin Weir", 1), {Line(181, 0x000080, 5)},
         {"+28", "28:34", "28:45"}, {}, {}},
        // Another kind updates the count and the list without a line.
        {"a member leaves otherwise", {}, packets::ChatRoomLeft(1, "Tamsin Weir", 2), {}, {"+28", "28:34", "28:45"}, {},
         [this] { EXPECT_EQ(state.m_chatRoomValues[1], 1); }},
        // The player leaving closes both room windows.
        {"the player leaves", {}, packets::ChatRoomLeft(1, "Rowan Fieldmarch", 0), {}, {"-28", "-30"}, {}, {}},
    };
    Run(cases);
}

// A whole trade over the connection: the partner's request, the player's
// accept, an item and money from each side, both locks and the commit (the
// player's side sent by the item requests, as the game mode sends it).
TEST_F(TradePacketTest, AWholeTradeOverTheConnection) {
    // The bag must hold the stack before the add is answered, because the answer gives just its
    // index.
    g_session.AddInventoryItem(Item(2, 5));
    g_session.m_money = 1200;
    windows.open = {31};  // the trade window, once opened, stays
    Receive(packets::TradeRequestFrom("Corwen Ashby", 150010, 24));
    EXPECT_EQ(Windows(), (Strings{"+32", "32:50"}));

    // Accepting sends a request and no more; the trade becomes active when the server's 0x00E7
    // with 3 arrives below.
    Ask(mode_msg::kTradeAnswer, 3);
    EXPECT_EQ(Sent(), (packets::Bytes{0xE6, 0x00, 3}));
    Receive(packets::TradeByte(0x00E7, 3));
    EXPECT_EQ(windows.windowTexts, Strings{"Corwen Ashby"});
    EXPECT_EQ(state.m_exchangeActive, 1);

    // The add's answer does not repeat the count, so the 3 has to be remembered from this request.
    // There is one such remembered count, which is why the money add follows only after this
    // answer has been received.
    Ask(mode_msg::kAddToTrade, 2, 3);
    EXPECT_EQ(Sent(), packets::PacketWriter(0x00E8).U16(2).U32(3).Finish());
    Receive(packets::TradeAddAnswer(2, 0));
    Ask(mode_msg::kAddToTrade, 0, 500);
    EXPECT_EQ(Sent(), packets::PacketWriter(0x00E8).U16(0).U32(500).Finish());
    Receive(packets::TradeAddAnswer(0, 0));
    // The partner's side fills from its own packets, without any request from the player. An item
    // id of 0 marks the 250 as money.
    Receive(packets::PartnerAdded({.itemId = 4001, .type = 6, .count = 1}));
    Receive(packets::PartnerAdded({.itemId = 0, .count = 250}));

    // The window is told of a lock by 0x00EC and not by the request itself: 0 is the player's side
    // and 1 the partner's.
    Ask(mode_msg::kLockTrade);
    EXPECT_EQ(Sent(), packets::PacketWriter(0x00EB).Finish());
    Receive(packets::TradeByte(0x00EC, 0));
    EXPECT_EQ(WindowMsgs(), Strings{"31:51"});
    Receive(packets::TradeByte(0x00EC, 1));
    EXPECT_EQ(WindowMsgs(), Strings{"31:52"});

    Ask(mode_msg::kConfirmTrade);
    EXPECT_EQ(Sent(), packets::PacketWriter(0x00EF).Finish());
    Receive(packets::TradeByte(0x00F0, 0));
    EXPECT_EQ(Chat(), (Strings{"shown", Line(75, 0xFFFF00)}));

    // The lists as the exchange left them, until the server ends the trade.
    EXPECT_EQ(g_session.GetExchangeOfferItem(0).m_num, 3);
    EXPECT_EQ(g_session.m_myExchangeMoney, 500);
    // 1200 - 500, taken off when the add was answered. The partner's 250 is not in it, because the
    // result packet changes no money.
    EXPECT_EQ(g_session.m_money, 700);
    EXPECT_EQ(g_session.GetExchangePartnerItem(0).GetItemId(), 4001);
    EXPECT_EQ(g_session.m_otherExchangeMoney, 250);
    // This packet, not the successful result before it, is what empties the player's offer and
    // drops the trade flag.
    Receive(packets::PacketWriter(0x00F1).Finish());
    EXPECT_EQ(state.m_exchangeActive, 0);
    EXPECT_EQ(g_session.GetMyExchangeItemCount(), 0);
    EXPECT_EQ(g_session.m_myExchangeMoney, 0);
}

} // namespace
