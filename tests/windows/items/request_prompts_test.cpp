// The request prompts on their own: what each button closes and answers,
// the questions they show (the trade request's number line among them),
// the layout entry of the trade prompt, and the snapshots they write and
// restore, with lists that lie about their records; and the prompts opened
// by id through a window manager, as the client opens them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../ui/fake_window_mgr_input.h"
#include "replay/tagged_record.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_layout.h"
#include "windows/manager_window_services.h"
#include "windows/items/trade/request_prompt_neighbours.h"
#include "windows/items/trade/request_prompts.h"
#include "windows/window_harness.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::Bytes;
using windows_test::WindowHarness;

// Drives the prompts through SendMsg alone: an opening message brings the question and its ids,
// then a button, Enter, layout or restore message follows. Effects are read back from recording
// fakes and from the prompt's own text viewer. The first fixture owns its prompts and looks at the
// window ids they ask to close or open, while the second lets a real manager act on those
// requests. Most tests loop over a table of cases that share one set of fakes, so what one row
// records has to be cleared before the next row is judged.
constexpr int32_t kRequester = 150031, kSecondId = 150032;
const char kCorwen[] = "Corwen Ashby";

struct Answer {
    int message;
    intptr_t a, b, c;
    // EXPECT_EQ compares whole vectors of answers, so the order and number of answers count as
    // well as their values.
    bool operator==(const Answer&) const = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Answer. Without it
// a failed comparison would print raw bytes.
void PrintTo(const Answer& x, std::ostream* out) {
    *out << "{" << x.message << ", " << x.a << ", " << x.b << ", " << x.c << "}";
}

// The game mode as the prompts see it.
struct FakePromptNeighbours final : IRequestPromptNeighbours {
    void SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c) override {
        answers.push_back({message, a, b, c});
    }
    // The bytes are copied because the pointer belongs to the sender and need not outlive the
    // call.
    void SendPacket(const uint8_t* bytes, int length) override { packets.emplace_back(bytes, bytes + length); }
    void SetTradePartnerName(const std::string& name) override { partnerName = name; }
    int ServiceType() override { return serviceType; }
    void SetNpcDeal() override { ++npcDeals; }

    std::vector<Answer> answers;
    std::vector<Bytes> packets;
    // A start value no test restores, so a prompt that wrongly passes on an empty name is told
    // apart from one that passes on nothing.
    std::string partnerName = "nobody";
    int serviceType = 0;
    int npcDeals = 0;
};

// Messages carry text as a pointer in an integer argument, so the text must stay alive at least
// until SendMsg returns.
intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }

// The viewer's lines run together without their blanks, so a test does not
// depend on where the 38-byte wrap falls.
std::string Shown(const UIExchangeAcceptWnd& prompt) {
    std::string all;
    for (const std::string& line : prompt.m_textViewer->m_items)
        for (char ch : line)
            if (ch != ' ') all += ch;
    return all;
}

// The expected text must go through this before it is compared with Shown, which drops the same
// blanks.
std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != ' ') out += ch;
    return out;
}

// Returns the concrete type, for tests that read members of one prompt class such as m_placeKind.
template <class Prompt>
std::unique_ptr<Prompt> Make() {
    auto prompt = std::make_unique<Prompt>();
    prompt->Create(UIChooseSellBuyWnd::kWidth, UIChooseSellBuyWnd::kHeight);
    return prompt;
}

// Gives every prompt class the same signature, so a table can hold a plain function pointer and
// build a fresh prompt for each row.
template <class Prompt>
std::unique_ptr<UIExchangeAcceptWnd> NewPrompt() {
    return Make<Prompt>();
}

class RequestPromptsTest : public ::testing::Test {
protected:

    // Called after a prompt is opened or restored, so that the next checks see only what the
    // button did. The partner's name and the service type are left as they are.
    void Forget() {
        prompts.answers.clear();
        prompts.packets.clear();
        harness.services.closedIds.clear();
        harness.services.openedIds.clear();
    }

    BuiltInMessages messages;
    WindowHarness harness;
    FakePromptNeighbours prompts;
    // Declared after the fake it points to: members are destroyed in reverse order, so the
    // installation ends while the fake still exists.
    shell::ScopedInstall<IRequestPromptNeighbours> installed{&prompts};
};

TEST_F(RequestPromptsTest, EachButtonClosesItsPromptAndAnswers) {
    constexpr int kOk = UIExchangeAcceptWnd::kOk, kCancel = UIExchangeAcceptWnd::kCancel;
    // The packet's fields are little-endian: 98 09 is the header 0x0998, 45 23 is the index 0x2345
    // left from 0x12345, and 00 00 02 80 is 0x80020000.
    const Bytes equipBytes = {0x98, 0x09, 0x45, 0x23, 0x00, 0x00, 0x02, 0x80};
    struct Case {
        const char* name;
        std::unique_ptr<UIExchangeAcceptWnd> (*make)();
        std::function<void(UIExchangeAcceptWnd&)> open;
        int button;
        // Window ids in the order the prompt asks to close them. Order matters in the comparison:
        // a guild OK closes 70 first and then 214, 213 and 212, while its Cancel closes 70 alone.
        std::vector<int> closed;
        std::vector<Answer> answers;
        std::vector<int> opened;
        std::vector<Bytes> packets;
    };
    // The requester's id comes first and the name second. The message number is captured by value
    // because the returned lambda outlives this call.
    const auto named = [](int message) {
        return [message](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, message, kRequester, Text(kCorwen)); };
    };
    // The trade request puts the name first, then the number and the level. It brings no id to
    // hand back, so its answers carry just 3 for OK and 4 for Cancel.
    const auto trade = [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 50, Text(kCorwen), 102, 40); };
    const auto friendly = [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 95, kRequester, kSecondId, Text(kCorwen)); };
    // Two parts of the value are told apart here: the low byte 0x0A picks the question, but the
    // answer must return the whole 0x10A.
    const auto star = [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 91, 0x10A); };
    const auto value = [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 91, 7); };
    // Index 0x12345 goes out as its low 16 bits.
    const auto equip = [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 91, 0x12345, intptr_t(0x80020000)); };
    // Not every Cancel answers: star place, hand-in and equip only close. The hand-in's OK sends
    // zeros even though it was opened with 7, and the equip prompt replies with a packet, never
    // with a mode message.
    const Case cases[] = {
        {"trade OK", &NewPrompt<UIExchangeAcceptWnd>, trade, kOk, {32}, {{50, 3, 0, 0}}, {}, {}},
        {"trade Cancel", &NewPrompt<UIExchangeAcceptWnd>, trade, kCancel, {32}, {{50, 4, 0, 0}}, {}, {}},
        {"party OK", &NewPrompt<UIJoinPartyAcceptWnd>, named(56), kOk, {35}, {{60, kRequester, 1, 0}}, {}, {}},
        {"party Cancel", &NewPrompt<UIJoinPartyAcceptWnd>, named(56), kCancel, {35}, {{60, kRequester, 0, 0}}, {}, {}},
        {"guild OK", &NewPrompt<UIJoinGuildAcceptWnd>, named(73), kOk, {70, 214, 213, 212},
         {{114, kRequester, 1, 0}}, {}, {}},
        {"guild Cancel", &NewPrompt<UIJoinGuildAcceptWnd>, named(73), kCancel, {70}, {{114, kRequester, 0, 0}}, {}, {}},
        {"alliance OK", &NewPrompt<UIAllyGuildAcceptWnd>, named(74), kOk, {72}, {{120, kRequester, 1, 0}}, {}, {}},
        {"alliance Cancel", &NewPrompt<UIAllyGuildAcceptWnd>, named(74), kCancel, {72}, {{120, kRequester, 0, 0}},
         {}, {}},
        {"couple OK", &NewPrompt<UICoupleAcceptWnd>, named(90), kOk, {104}, {{168, kRequester, 1, 0}}, {}, {}},
        {"couple Cancel", &NewPrompt<UICoupleAcceptWnd>, named(90), kCancel, {104}, {{168, kRequester, 0, 0}}, {}, {}},
        // The baby request: a yes at the first step only asks again.
        {"baby OK", &NewPrompt<UIBabyAcceptWnd>, named(91), kOk, {105}, {}, {110}, {}},
        {"baby Cancel", &NewPrompt<UIBabyAcceptWnd>, named(91), kCancel, {105}, {{174, kRequester, 0, 0}}, {}, {}},
        {"baby final OK", &NewPrompt<UIBabyAcceptWnd2>, value, kOk, {110}, {{174, 7, 1, 0}}, {}, {}},
        {"baby final Cancel", &NewPrompt<UIBabyAcceptWnd2>, value, kCancel, {110}, {{174, 7, 0, 0}}, {}, {}},
        {"friend OK", &NewPrompt<UIJoinFriendAcceptWnd>, friendly, kOk, {109}, {{176, kRequester, kSecondId, 1}},
         {}, {}},
        {"friend Cancel", &NewPrompt<UIJoinFriendAcceptWnd>, friendly, kCancel, {109},
         {{176, kRequester, kSecondId, 0}}, {}, {}},
        {"star place OK", &NewPrompt<UIStarPlaceAcceptWnd>, star, kOk, {119}, {{191, 0x10A, 0, 0}}, {}, {}},
        {"star place Cancel", &NewPrompt<UIStarPlaceAcceptWnd>, star, kCancel, {119}, {}, {}, {}},
        {"hand-in OK", &NewPrompt<UIMixAcceptWnd>, value, kOk, {160, 161, 163}, {{264, 0, 0, 0}}, {}, {}},
        {"hand-in Cancel", &NewPrompt<UIMixAcceptWnd>, value, kCancel, {163}, {}, {}, {}},
        {"equip OK", &NewPrompt<UIYourItemWnd>, equip, kOk, {138}, {}, {}, {equipBytes}},
        {"equip Cancel", &NewPrompt<UIYourItemWnd>, equip, kCancel, {138}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<UIExchangeAcceptWnd> prompt = c.make();
        c.open(*prompt);
        // Nothing is cleared again before the button press, so a stray packet or opened window
        // from the two ignored messages would still fail the comparisons below.
        Forget();
        // Esc and a button the prompt does not have do nothing.
        prompt->SendMsg(nullptr, UIWindow::kMsgEsc);
        prompt->SendMsg(nullptr, UIWindow::kMsgCommand, UIChooseSellBuyWnd::kBuy);
        EXPECT_TRUE(prompts.answers.empty() && harness.services.closedIds.empty()) << c.name;
        prompt->SendMsg(nullptr, UIWindow::kMsgCommand, c.button);
        EXPECT_EQ(harness.services.closedIds, c.closed) << c.name;
        EXPECT_EQ(prompts.answers, c.answers) << c.name;
        EXPECT_EQ(harness.services.openedIds, c.opened) << c.name;
        EXPECT_EQ(prompts.packets, c.packets) << c.name;
        // The test still owns the prompt after its close request was recorded, so its members can
        // be read here.
        EXPECT_EQ(prompt->m_defaultId, kOk) << c.name;
    }
}

TEST_F(RequestPromptsTest, EnterAcceptsAndAnUnopenedPromptAnswersWithZeros) {
    // Members the opening message sets start at zero, so an answer given
    // before it (or after a restore) never carries stale memory.
    auto equip = Make<UIYourItemWnd>();
    equip->SendMsg(nullptr, UIWindow::kMsgEnter);
    // The equip prompt's reply goes to the packets, which is why the answers checked at the end
    // hold only the friend and star place prompts.
    EXPECT_EQ(prompts.packets, (std::vector<Bytes>{{0x98, 0x09, 0, 0, 0, 0, 0, 0}}));
    auto friendly = Make<UIJoinFriendAcceptWnd>();
    friendly->SendMsg(nullptr, UIWindow::kMsgEnter);
    auto star = Make<UIStarPlaceAcceptWnd>();
    star->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(prompts.answers, (std::vector<Answer>{{176, 0, 0, 1}, {191, 0, 0, 0}}));
}

TEST_F(RequestPromptsTest, EachPromptShowsItsQuestion) {
    struct Case {
        const char* name;
        std::unique_ptr<UIExchangeAcceptWnd> prompt;
        int message;
        intptr_t a, b, c;
        std::string expected;
    };
    const std::string corwen = std::string("(") + kCorwen + ")";
    // A name that looks like a format stays a name.
    const char trickyName[] = "%s%n%d";
    // Star place chooses its question by the low byte: 0x20A leaves 0x0A, which is 10 and shows
    // message 1263, while 3 shows message 1028.
    Case cases[] = {
        {"trade", Make<UIExchangeAcceptWnd>(), 50, Text(kCorwen), 0, 0, corwen + MsgStr(93)},
        {"party", Make<UIJoinPartyAcceptWnd>(), 56, 1, Text(kCorwen), 0, corwen + MsgStr(94)},
        {"guild", Make<UIJoinGuildAcceptWnd>(), 73, 1, Text(kCorwen), 0, corwen + MsgStr(377)},
        {"alliance", Make<UIAllyGuildAcceptWnd>(), 74, 1, Text(kCorwen), 0, corwen + MsgStr(393)},
        {"couple", Make<UICoupleAcceptWnd>(), 90, 1, Text(kCorwen), 0, corwen + MsgStr(737)},
        {"baby", Make<UIBabyAcceptWnd>(), 91, 1, Text(kCorwen), 0, corwen + MsgStr(794)},
        {"baby final", Make<UIBabyAcceptWnd2>(), 91, 1, 0, 0, MsgStr(888)},
        {"friend", Make<UIJoinFriendAcceptWnd>(), 95, 1, 2, Text(trickyName),
         text::CheckedFormat(MsgStr(818), {trickyName})},
        {"star place", Make<UIStarPlaceAcceptWnd>(), 91, 3, 0, 0, MsgStr(1028)},
        {"star place 10", Make<UIStarPlaceAcceptWnd>(), 91, 10, 0, 0, MsgStr(1263)},
        {"star place, low byte 10", Make<UIStarPlaceAcceptWnd>(), 91, 0x20A, 0, 0, MsgStr(1263)},
        {"hand-in", Make<UIMixAcceptWnd>(), 91, 0, 0, 0, MsgStr(1584)},
        {"equip", Make<UIYourItemWnd>(), 91, 4, 2, 0, MsgStr(1327)},
    };
    for (Case& c : cases) {
        // The placeholder must be there first; otherwise the check after the message could pass on
        // text that was already shown.
        EXPECT_EQ(Shown(*c.prompt), "deal") << c.name;
        c.prompt->SendMsg(nullptr, c.message, c.a, c.b, c.c);
        EXPECT_EQ(Shown(*c.prompt), WithoutBlanks(c.expected)) << c.name;
    }
    // The expected text above comes from the same formatter, so a name mangled on both sides would
    // compare equal. This looks for the raw name itself.
    EXPECT_NE(WithoutBlanks(text::CheckedFormat(MsgStr(818), {trickyName})).find(trickyName), std::string::npos);
    // Guards the table against missing texts: were an id without one, both sides of its comparison
    // could agree and prove nothing.
    for (int id : {93, 94, 377, 393, 737, 794, 818, 888, 1028, 1263, 1327, 1584})
        EXPECT_TRUE(BuiltInMessages::HasText(id)) << id;
}

// The second request must replace both the text and the stored id. The answer therefore carries 2,
// and nothing of the first name remains in the viewer.
TEST_F(RequestPromptsTest, AnotherRequestReusesTheOpenPrompt) {
    auto party = Make<UIJoinPartyAcceptWnd>();
    party->SendMsg(nullptr, 56, 1, Text("Ilse Varga"));
    party->SendMsg(nullptr, 56, 2, Text(kCorwen));
    EXPECT_EQ(Shown(*party), WithoutBlanks(std::string("(") + kCorwen + ")" + MsgStr(94)));
    party->SendMsg(nullptr, UIWindow::kMsgCommand, UIExchangeAcceptWnd::kOk);
    EXPECT_EQ(prompts.answers, (std::vector<Answer>{{60, 2, 1, 0}}));
}

TEST_F(RequestPromptsTest, TheTradeRequestsNumberLine) {
    struct Case {
        uint32_t number;
        int level, serviceType;
        std::string line;  // empty: one line only
    };
    // The line appears only for a number other than 0 and a level from 1 to 99. Each of the last
    // nine digits gives a letter, with leading zeros dropped. What stands above them counts as one
    // top digit: 4294967295 splits into 42 and 94967295, so 42 writes nothing and eight letters
    // follow.
    const Case cases[] = {
        {0, 50, 0, ""},
        {102, 0, 0, ""},
        {102, 100, 0, ""},
        {102, 40, 0, "ID : QKW     Lv.40"},  // the zero after the first digit is kept
        {102, 1, 6, "     Lv.1"},           // no number for service type 6
        {102, 99, 12, "ID : QKW     Nv.99"},
        {123456789, 7, 0, "ID : QWXZJVPYB     Lv.7"},
        {1000000000, 7, 0, "ID : KKKKKKKK     Lv.7"},  // a top digit of 10 writes no letter
        {4294967295u, 7, 0, "ID : BZBVPWBJ     Lv.7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TradeRequestNumberLine(c.number, c.level, c.serviceType), c.line) << c.number << " " << c.level;
        // The function above takes the service type as an argument, but the prompt asks its
        // neighbours for it, so the fake must be set before the opening message is sent.
        prompts.serviceType = c.serviceType;
        auto prompt = Make<UIExchangeAcceptWnd>();
        prompt->SendMsg(nullptr, 50, Text(kCorwen), intptr_t(c.number), c.level);
        const std::vector<std::string>& lines = prompt->m_textViewer->m_items;
        const std::string first = std::string("(") + kCorwen + ")" + MsgStr(93);
        if (c.line.empty()) {
            EXPECT_EQ(Shown(*prompt), WithoutBlanks(first)) << c.number << " " << c.level;
        } else {
            // Stops the test here, since back() on an empty list is undefined.
            ASSERT_FALSE(lines.empty());
            // Compared with its blanks, unlike the rest of the text, because the gap before the
            // level is part of what the function promises.
            EXPECT_EQ(lines.back(), c.line) << c.number;
            EXPECT_EQ(Shown(*prompt), WithoutBlanks(first + c.line)) << c.number;
        }
    }
}

TEST_F(RequestPromptsTest, TheTradePromptKeepsAUsablePlace) {
    struct Case {
        const char* name;
        LayoutRect entry;
        LayoutRect kept;
    };
    // The edges are inclusive on a 640 x 480 screen: 360 + 280 is 640 and 360 + 120 is 480, so
    // (360, 360) is kept, while 361 on either axis falls back to (200, 200). One wrong size is
    // enough to discard a good position too.
    const Case cases[] = {
        {"usable", {300, 250, 280, 120}, {300, 250, 280, 120}},
        {"other size", {300, 250, 281, 120}, {200, 200, 280, 120}},
        {"left of the screen", {-1, 250, 280, 120}, {200, 200, 280, 120}},
        {"past the right edge", {361, 250, 280, 120}, {200, 200, 280, 120}},
        {"past the bottom", {300, 361, 280, 120}, {200, 200, 280, 120}},
        {"in the far corner", {360, 360, 280, 120}, {360, 360, 280, 120}},
    };
    for (const Case& c : cases) {
        // Declared before the prompt so that it outlives it: the prompt holds on to the entry's
        // address after the layout message.
        EXCHANGEACCEPTWNDINFO entry;
        entry.Set(c.entry.x, c.entry.y, c.entry.w, c.entry.h);
        auto prompt = Make<UIExchangeAcceptWnd>();
        prompt->SendMsg(nullptr, UIExchangeAcceptWnd::kMsgLayout, reinterpret_cast<intptr_t>(&entry));
        EXPECT_EQ(prompt->m_x, c.kept.x) << c.name;
        EXPECT_EQ(prompt->m_y, c.kept.y) << c.name;
        // The entry itself is put right along with the prompt's position, so a width of 281 comes
        // back as 280.
        EXPECT_EQ(entry.w, c.kept.w) << c.name;
        EXPECT_EQ(entry.h, c.kept.h) << c.name;
    }
    EXCHANGEACCEPTWNDINFO entry;
    entry.Set(10, 20, 280, 120);
    auto prompt = Make<UIExchangeAcceptWnd>();
    prompt->SaveLayout();  // no entry yet: nothing to write
    prompt->SendMsg(nullptr, UIExchangeAcceptWnd::kMsgLayout, reinterpret_cast<intptr_t>(&entry));
    prompt->m_x = 120;
    prompt->m_y = 90;
    // Writes the prompt's present position into the entry received by the layout message,
    // replacing the fallback or loaded values.
    prompt->SaveLayout();
    EXPECT_EQ(entry.x, 120);
    EXPECT_EQ(entry.y, 90);
}

// --- Snapshots ---

Bytes List(uint16_t begin, const std::vector<std::pair<uint16_t, std::string>>& records) {
    // A list is framed by two empty records, the begin tag and the tag one above it. The prompts'
    // own data uses begin + 2: for 0x5492 the end is 0x5493 and the name 0x5494.
    Bytes list = MakeTaggedRecord(begin, nullptr, 0);
    for (const auto& [tag, data] : records) AppendTaggedRecord(list, tag, data.data(), uint32_t(data.size()));
    AppendTaggedRecord(list, uint16_t(begin + 1), nullptr, 0);
    return list;
}

// The bytes are gone soon after the call, so whatever a prompt shows later must come from its own
// copy.
void Restore(UIWindow& window, Bytes bytes) {
    // The buffer is exactly its size, so a read past it is caught.
    window.SendMsg(nullptr, UIChooseSellBuyWnd::kMsgRestore, reinterpret_cast<intptr_t>(bytes.data()),
                   intptr_t(bytes.size()));
}

TEST_F(RequestPromptsTest, SnapshotsHoldTheNameShown) {
    struct Case {
        const char* name;
        std::unique_ptr<UIExchangeAcceptWnd> prompt;
        std::function<void(UIExchangeAcceptWnd&)> open;
        Bytes expected;
    };
    const auto named = [](int message) {
        return [message](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, message, 1, Text(kCorwen)); };
    };
    // Ids, the trade number and the level are not saved. Prompts without a name still write an
    // empty name record, except the final baby question, which writes only its marks, and star
    // place, which saves the low byte of 0x10A as one byte.
    Case cases[] = {
        {"trade", Make<UIExchangeAcceptWnd>(),
         [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 50, Text(kCorwen), 9, 9); },
         List(0x5492, {{0x5494, kCorwen}})},
        {"party", Make<UIJoinPartyAcceptWnd>(), named(56), List(0x54F6, {{0x54F8, kCorwen}})},
        {"guild", Make<UIJoinGuildAcceptWnd>(), named(73), List(0x5528, {{0x552A, kCorwen}})},
        {"alliance", Make<UIAllyGuildAcceptWnd>(), named(74), List(0x5492, {{0x5494, kCorwen}})},
        {"couple", Make<UICoupleAcceptWnd>(), named(90), List(0x5492, {{0x5494, kCorwen}})},
        {"baby", Make<UIBabyAcceptWnd>(), named(91), List(0x53FC, {{0x53FE, kCorwen}})},
        {"baby final", Make<UIBabyAcceptWnd2>(), named(91), List(0x542E, {})},
        {"friend", Make<UIJoinFriendAcceptWnd>(),
         [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 95, 1, 2, Text(kCorwen)); },
         List(0x5460, {{0x5462, kCorwen}})},
        {"star place", Make<UIStarPlaceAcceptWnd>(), [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 91, 0x10A); },
         List(0x54C4, {{0x54C6, std::string(1, '\x0A')}})},
        {"hand-in", Make<UIMixAcceptWnd>(), [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 91, 5); },
         List(0x5492, {{0x5494, ""}})},
        {"equip", Make<UIYourItemWnd>(), [](UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, 91, 5, 6); },
         List(0x5492, {{0x5494, ""}})},
    };
    for (Case& c : cases) {
        c.open(*c.prompt);
        EXPECT_EQ(c.prompt->GetSnapshotData(), c.expected) << c.name;
    }
}

TEST_F(RequestPromptsTest, RestoresTakeOnlyWholeSoundLists) {
    // The two lengths on either side of the limit: the longest name is restored whole, and one
    // more byte rejects the list instead of cutting the name.
    const std::string longest(kTaggedRecordMaxText, 'w'), tooLong(kTaggedRecordMaxText + 1, 'w');
    struct Kind {
        const char* name;
        std::unique_ptr<UIExchangeAcceptWnd> (*make)();
        uint16_t begin;
    };
    const Kind kinds[] = {
        {"trade", &NewPrompt<UIExchangeAcceptWnd>, 0x5492},
        {"party", &NewPrompt<UIJoinPartyAcceptWnd>, 0x54F6},
        {"guild", &NewPrompt<UIJoinGuildAcceptWnd>, 0x5528},
        {"baby", &NewPrompt<UIBabyAcceptWnd>, 0x53FC},
        {"friend", &NewPrompt<UIJoinFriendAcceptWnd>, 0x5460},
    };
    for (const Kind& kind : kinds) {
        const uint16_t begin = kind.begin, nameTag = uint16_t(begin + 2);
        Bytes pastTheEnd = MakeTaggedRecord(begin, nullptr, 0);
        AppendTaggedRecord(pastTheEnd, nameTag, kCorwen, sizeof kCorwen - 1);
        // A record starts with a two-byte tag and a four-byte length. The begin mark fills bytes 0
        // to 5, so the name's tag is at 6 and its length at 8. That length was 12; as 40 it asks
        // for more than the 18 bytes that follow, the name and the end mark.
        pastTheEnd[8] = 40;  // the name's length runs past the end of the data
        AppendTaggedRecord(pastTheEnd, uint16_t(begin + 1), nullptr, 0);
        // The unknown tag 0x1234 stands before the name to show that a restore steps over records
        // it does not know.
        const Bytes whole = List(begin, {{0x1234, "skipped"}, {nameTag, kCorwen}});
        struct Case {
            const char* name;
            Bytes bytes;
            std::string restored;  // empty: nothing restored
        };
        // Cutting 6 bytes removes the whole end mark, and cutting 3 leaves half of its header.
        // Both must reject the list although the name before it is complete. The name with a zero
        // inside needs its length of 12 given, or the string would already stop at the zero.
        const Case cases[] = {
            {"whole", whole, kCorwen},
            {"longest name", List(begin, {{nameTag, longest}}), longest},
            {"name cut at a zero", List(begin, {{nameTag, std::string("Corwen\0Ashby", 12)}}), "Corwen"},
            {"name too long", List(begin, {{nameTag, tooLong}}), ""},
            {"no end", Bytes(whole.begin(), whole.end() - 6), ""},
            {"header cut", Bytes(whole.begin(), whole.end() - 3), ""},
            {"length past the end", pastTheEnd, ""},
            {"other begin", List(uint16_t(begin + 0x100), {{nameTag, kCorwen}}), ""},
            {"no name", List(begin, {}), ""},
            {"empty", {}, ""},
        };
        for (const Case& c : cases) {
            std::unique_ptr<UIExchangeAcceptWnd> prompt = kind.make();
            // Reset for every row, as an earlier trade row may have left a restored name here.
            prompts.partnerName = "nobody";
            Restore(*prompt, c.bytes);
            const std::string label = std::string(kind.name) + ", " + c.name;
            if (c.restored.empty()) {
                // A rejected list must leave no trace, neither in the viewer nor in the partner's
                // name.
                EXPECT_EQ(Shown(*prompt), "deal") << label;
                EXPECT_EQ(prompts.partnerName, "nobody") << label;
                continue;
            }
            EXPECT_EQ(prompt->m_shownName, c.restored) << label;
            EXPECT_NE(Shown(*prompt), "deal") << label;
            // Only the trade prompt is expected to hand its restored name on to the game mode.
            if (begin == UIExchangeAcceptWnd::kTagBegin) EXPECT_EQ(prompts.partnerName, c.restored) << label;
            // A restored prompt's answer carries id 0.
            Forget();
            prompt->SendMsg(nullptr, UIWindow::kMsgCommand, UIExchangeAcceptWnd::kCancel);
            // Cancel serves as the probe because all five kinds answer it. The size is asserted
            // first so that the index below is valid.
            ASSERT_EQ(prompts.answers.size(), 1u) << label;
            // In a trade answer this argument is the action, 4 for Cancel, and not an id, so
            // message 50 is exempt.
            EXPECT_EQ(prompts.answers[0].message == 50 ? 0 : prompts.answers[0].a, 0) << label;
        }
    }
}

TEST_F(RequestPromptsTest, StarPlaceRestoresOneByteExactly) {
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t kind;  // -1: nothing restored
    };
    // The length must be exactly one. The two-byte case gives its size explicitly, since a zero as
    // second byte would otherwise end the string and turn it into the valid one-byte case.
    const Bytes whole = List(0x54C4, {{0x54C6, "\x0A"}});
    const Case cases[] = {
        {"one byte", whole, 10},
        {"other kind", List(0x54C4, {{0x54C6, "\x03"}}), 3},
        {"two bytes", List(0x54C4, {{0x54C6, std::string("\x0A\x00", 2)}}), -1},
        {"no byte", List(0x54C4, {{0x54C6, ""}}), -1},
        {"no end", Bytes(whole.begin(), whole.end() - 6), -1},
    };
    for (const Case& c : cases) {
        auto star = Make<UIStarPlaceAcceptWnd>();
        Restore(*star, c.bytes);
        if (c.kind < 0) {
            EXPECT_EQ(Shown(*star), "deal") << c.name;
            continue;
        }
        EXPECT_EQ(star->m_placeKind, c.kind) << c.name;
        EXPECT_EQ(Shown(*star), WithoutBlanks(MsgStr(c.kind == 10 ? 1263 : 1028))) << c.name;
    }
    // The final baby question needs only its two marks; the prompts without
    // a restore of their own keep their placeholder.
    auto last = Make<UIBabyAcceptWnd2>();
    Restore(*last, List(0x542E, {}));
    EXPECT_EQ(Shown(*last), WithoutBlanks(MsgStr(888)));
    auto couple = Make<UICoupleAcceptWnd>();
    // The list is sound and equals what this prompt writes as its snapshot, yet a restore leaves
    // the prompt unchanged.
    Restore(*couple, List(0x5492, {{0x5494, kCorwen}}));
    EXPECT_EQ(Shown(*couple), "deal");
}

// --- Through a window manager, as the client opens them ---

class RequestPromptsManagerTest : public ::testing::Test {
protected:
    RequestPromptsManagerTest() {
        RegisterRequestPrompts();
        mgr.SetScreenSize(800, 600);
    }
    ~RequestPromptsManagerTest() override {
        // Done by hand while the fakes and services are still installed and the prompts still
        // registered; the members themselves are destroyed only after this body.
        mgr.DestroyAllWindows();
        UnregisterRequestPrompts();
    }

    BuiltInMessages messages;
    WindowHarness harness;
    FakePromptNeighbours prompts;
    shell::ScopedInstall<IRequestPromptNeighbours> installPrompts{&prompts};
    FakeWindowMgrModes modes;
    shell::ScopedInstall<IWindowMgrNeighbours> installModes{&modes};
    // Must come before the services below, which keep a reference to it, and after the neighbours,
    // so that those are in place for the manager's whole life.
    UIWindowMgr mgr;
    windows_test::ManagerWindowServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> installServices{&services};
};

TEST_F(RequestPromptsManagerTest, EachIdOpensItsPromptOnceInItsPlace) {
    const int ids[] = {32, 35, 70, 72, 104, 105, 109, 110, 119, 138, 163};
    for (int id : ids) {
        auto* prompt = dynamic_cast<UIExchangeAcceptWnd*>(mgr.OpenWindowById(id));
        ASSERT_NE(prompt, nullptr) << id;
        // Opening an id that is already open returns the same window, so a second request reaches
        // the existing prompt.
        EXPECT_EQ(mgr.OpenWindowById(id), prompt) << id;
        EXPECT_EQ(prompt->m_w, 280) << id;
        EXPECT_EQ(prompt->m_h, 120) << id;
        // (200, 200) on the 640 x 480 design, centred across and scaled
        // down; the trade prompt moves on to its layout entry, which starts
        // at (200, 200) itself.
        const bool trade = id == UIExchangeAcceptWnd::kWindowId;
        // On the 800 x 600 screen x is 200 + (800 - 640) / 2 = 280, and y is 200 * 600 / 480 =
        // 250. The trade prompt's entry is used as it stands, without this conversion.
        EXPECT_EQ(prompt->m_x, trade ? 200 : 280) << id;
        EXPECT_EQ(prompt->m_y, trade ? 200 : 250) << id;
        EXPECT_EQ(prompt->m_layoutInfo != nullptr, trade) << id;
    }
}

// The requester's id must pass from the first prompt to the second, because the game hears nothing
// until the final question is answered.
TEST_F(RequestPromptsManagerTest, TheBabyRequestsFirstYesOpensTheFinalQuestion) {
    mgr.OpenWindowById(UIBabyAcceptWnd::kWindowId)->SendMsg(nullptr, 91, kRequester, Text(kCorwen));
    mgr.FindWindowById(UIBabyAcceptWnd::kWindowId)->SendMsg(nullptr, UIWindow::kMsgCommand, UIExchangeAcceptWnd::kOk);
    EXPECT_EQ(mgr.FindWindowById(UIBabyAcceptWnd::kWindowId), nullptr);
    auto* last = dynamic_cast<UIBabyAcceptWnd2*>(mgr.FindWindowById(UIBabyAcceptWnd2::kWindowId));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Shown(*last), WithoutBlanks(MsgStr(888)));
    EXPECT_TRUE(prompts.answers.empty());
    last->SendMsg(nullptr, UIWindow::kMsgCommand, UIExchangeAcceptWnd::kOk);
    EXPECT_EQ(prompts.answers, (std::vector<Answer>{{174, kRequester, 1, 0}}));
    // Asked by id, since the pointer must not be used once the button has closed the window.
    EXPECT_EQ(mgr.FindWindowById(UIBabyAcceptWnd2::kWindowId), nullptr);
}

} // namespace
