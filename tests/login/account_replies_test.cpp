#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <cstring>
#include <string>
#include <vector>

#include "login/account_replies.h"

namespace {

using login::AccountNext;
using login::Packet;

struct RecordingBoxes : login::IAccountBoxes {
    // The ids listed get a real format, because the replies fill in arguments there and the tests
    // check the finished text. Any other id comes back as "T" plus its number.
    std::string MsgStr(int id) override {
        if (id == 449) return "blocked until %s";
        if (id == 726) return "%dd %dh %dm / %02d:%02d";
        if (id == 677) return "%dd %dh %dm";
        if (id == 679) return "%02d:%02d";
        if (id == 2348) return "shutdown at %d-%02d-%02d %02d:%02d:%02d";
        return "T" + std::to_string(id);
    }
    void ErrorMsg(const std::string& text) override { shown.push_back(text); }
    bool YesNoMsg(const std::string& text) override {
        asked.push_back(text);
        return answerYes;
    }
    void OpenWebPage(const std::string& url) override { pages.push_back(url); }
    std::vector<std::string> shown, asked, pages;
    // Questions are answered with yes unless a test changes this before handing over the packet.
    bool answerYes = true;
};

struct RecordingLink : login::IAccountLink {
    void Send(const Packet& p) override { sent.push_back(p); }
    void Disconnect() override { ++disconnects; }
    void RearmWait() override { ++rearms; }
    void AddShutdownWarning(int32_t shutdownTime, int32_t serverNow) override {
        shutdownWarnings.emplace_back(shutdownTime, serverNow);
    }
    std::vector<std::pair<int32_t, int32_t>> shutdownWarnings;
    int rearms = 0;
    std::vector<Packet> sent;
    int disconnects = 0;
};

// boxes and link must stay declared above replies, which is constructed with both; they are then
// also destroyed after it.
struct Replies {
    explicit Replies(int serviceType) : replies(boxes, link, serviceType) {}
    AccountNext Handle(const Packet& p) { return replies.Handle(p.data(), p.size()); }
    RecordingBoxes boxes;
    RecordingLink link;
    login::CAccountReplies replies;
};

// The text starts at byte 3 and has 20 bytes of room; a longer one would be copied past the end of
// the packet. The high byte of the id stays zero.
Packet Refusal6a(uint8_t code, const char* text = "") {
    Packet p(23, 0);
    p[0] = 0x6a;
    p[2] = code;
    std::memcpy(p.data() + 3, text, std::strlen(text));
    return p;
}

TEST(AccountReplies, AcceptedHoldsTheServerListAndDisconnects) {
    Replies r(3);
    Packet p(47 + 32, 0);
    // The size, 79, fits in one byte, so the high byte of the length can stay zero.
    p[0] = 0x69, p[2] = uint8_t(p.size());
    // The name lies 6 bytes into the first entry, and the zeros already there end it.
    std::memcpy(p.data() + 47 + 6, "Duskmere", 8);
    EXPECT_EQ(r.Handle(p), AccountNext::ServerList);
    ASSERT_EQ(r.replies.Accepted().servers.size(), 1u);
    EXPECT_EQ(r.replies.Accepted().servers[0].name, "Duskmere");
    EXPECT_EQ(r.link.disconnects, 1);
    EXPECT_TRUE(r.boxes.shown.empty());
}

TEST(AccountReplies, RefusalsShowTheirTextAndQuit) {
    // The code follows the text in brackets, also after a formatted one: code 6 puts the date into
    // text 449 and then adds "(6)".
    struct Case { Packet packet; std::string box; int disconnects; } cases[] = {
        {Refusal6a(0), "T6(0)", 1},
        {Refusal6a(6, "2027-03-01"), "blocked until 2027-03-01(6)", 1},
        {Refusal6a(6, "%n%n%s"), "blocked until %n%n%s(6)", 1},  // the server's text is no format
        {Refusal6a(18), "T1381(18)", 0},                       // code 18 keeps the line
        {Refusal6a(16), "", 1},                                // no text: no box
        {Packet{0xa5, 0x09, 104, 0, 0, 0, 0}, "T860(104)", 1},
    };
    for (const Case& c : cases) {
        // A new object per case, so disconnects and boxes count from zero.
        Replies r(3);
        EXPECT_EQ(r.Handle(c.packet), AccountNext::Quit);
        EXPECT_EQ(r.link.disconnects, c.disconnects);
        if (c.box.empty()) EXPECT_TRUE(r.boxes.shown.empty());
        else EXPECT_EQ(r.boxes.shown, std::vector<std::string>{c.box});
    }
}

// The count lives in the replies object, so all three refusals must go to the same one. The second
// still shows the ordinary text 267.
TEST(AccountReplies, ThirdWrongPasswordOfServiceZero) {
    Replies r(0);
    r.Handle(Refusal6a(1));
    r.Handle(Refusal6a(1));
    EXPECT_EQ(r.boxes.shown[1], "T267(1)");
    r.Handle(Refusal6a(1));
    // rfind with position 0 tests only the start of the string. The third box begins with these
    // bytes and no longer with a "T" text from MsgStr.
    EXPECT_EQ(r.boxes.shown[2].rfind("\xba\xf1\xb9\xd0", 0), 0u);
    EXPECT_EQ(r.replies.WrongPasswords(), 3);
}

TEST(AccountReplies, RefusalsAndDisconnectionsOpenThePublishersPages) {
    // Expected pages are taken from the default-made struct, so the cases follow its values.
    // "T2346" and "T528" are addresses that came through MsgStr instead.
    const login::PublisherPages pages;
    struct Case {
        int service;
        Packet packet;
        bool yes;
        std::vector<std::string> opened;
    } cases[] = {
        {0, Refusal6a(16), true, {pages.passwordChange}},
        {3, Refusal6a(16), true, {}},
        {3, Refusal6a(110), true, {"T2346"}},
        {3, Refusal6a(5), true, {}},
        {1, Packet{0x81, 0, 6}, true, {pages.signUp}},
        {2, Packet{0x81, 0, 6}, true, {}},
        {5, Packet{0x81, 0, 6}, true, {"T528"}},
        {5, Packet{0x81, 0, 6}, false, {}},
    };
    for (const Case& c : cases) {
        Replies r(c.service);
        // Set before the packet is handled, because the question is asked during Handle. With no
        // as the answer, service 5 opens nothing.
        r.boxes.answerYes = c.yes;
        EXPECT_EQ(r.Handle(c.packet), AccountNext::Quit);
        EXPECT_EQ(r.boxes.pages, c.opened) << "service " << c.service << " id " << int(c.packet[0]);
    }
    Replies third(0);
    for (int i = 0; i < 3; ++i) third.Handle(Refusal6a(1));
    // Comparing the whole list also shows that the first two wrong passwords opened no page.
    EXPECT_EQ(third.boxes.pages, std::vector<std::string>{pages.passwordHelp});
    Replies zero(0);
    zero.Handle(Refusal6a(16));
    EXPECT_EQ(zero.boxes.shown.size(), 1u);  // the password-change box of service type 0
}

TEST(AccountReplies, DisconnectCodesNoticesAndQuestions) {
    Replies r(3);
    EXPECT_EQ(r.Handle(Packet{0x81, 0, 2}), AccountNext::Quit);
    EXPECT_EQ(r.boxes.shown.back(), "T5(2)");
    EXPECT_EQ(r.Handle(Packet{0x81, 0, 6}), AccountNext::Quit);
    EXPECT_EQ(r.boxes.asked.back(), "T438(6)");

    // Length 8 is the four header bytes plus "busy".
    EXPECT_EQ(r.Handle(Packet{0xf1, 0x01, 8, 0, 'b', 'u', 's', 'y'}), AccountNext::StartScreen);
    EXPECT_EQ(r.boxes.shown.back(), "busy");

    EXPECT_EQ(r.Handle(Packet{0xbe, 0x01}), AccountNext::Stay);
    ASSERT_EQ(r.link.sent.size(), 1u);
    // A yes is sent back as packet 0x1bf with a 1, and the dialogue stays where it is.
    EXPECT_EQ(r.link.sent[0], (Packet{0xbf, 0x01, 0x01}));
    r.boxes.answerYes = false;
    // The quits above have already counted disconnects on this object, so only the difference is
    // checked.
    const int before = r.link.disconnects;
    EXPECT_EQ(r.Handle(Packet{0xbe, 0x01}), AccountNext::StartScreen);
    EXPECT_EQ(r.link.disconnects, before + 1);

    // Short and unknown replies change nothing.
    EXPECT_EQ(r.Handle(Packet{0x6a, 0x00, 1}), AccountNext::Stay);
    EXPECT_EQ(r.Handle(Packet{0x34, 0x12, 0}), AccountNext::Stay);
    EXPECT_EQ(r.Handle(Packet{0x69}), AccountNext::Stay);
}

TEST(AccountReplies, ShutdownWarningShowsTheLocalTimeAndSchedulesTheWarning) {
    const char* oldTz = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer getenv returned.
    const std::string keptTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    // The new zone has to be in force before Handle formats the time, or the expected text would
    // depend on the machine.
    tzset();
    Replies r(0);
    const uint32_t at = 1767225600u + 3723u;  // 2026-01-01 01:02:03 UTC
    const uint32_t serverNow = at - 600;
    Packet p{0x86, 0x09};
    // Both times are appended low byte first, which makes a packet of 10 bytes with the shutdown
    // time ahead of the server's clock.
    for (uint32_t v : {at, serverNow})
        for (int i = 0; i < 4; ++i) p.push_back(uint8_t(v >> (8 * i)));
    EXPECT_EQ(r.Handle(p), AccountNext::Stay);
    EXPECT_EQ(r.boxes.shown, std::vector<std::string>{"shutdown at 2026-01-01 01:02:03"});
    EXPECT_EQ(r.link.shutdownWarnings,
              (std::vector<std::pair<int32_t, int32_t>>{{int32_t(at), int32_t(serverNow)}}));

    p.pop_back();  // a short reply changes nothing
    EXPECT_EQ(r.Handle(p), AccountNext::Stay);
    EXPECT_EQ(r.boxes.shown.size(), 1u);
    EXPECT_EQ(r.link.shutdownWarnings.size(), 1u);
    // A variable that was not set is removed again and not set to an empty text, since an empty TZ
    // means UTC and not the system's zone.
    if (oldTz) setenv("TZ", keptTz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(AccountReplies, RemainingPlayTime) {
    // Negative pairs pick fixed texts. 1505 minutes are 1 day, 1 hour and 5 minutes, and 125
    // seconds are 02:05. If only one value is above zero, its own heading and format are used;
    // with both at zero just the line break remains.
    struct Case { int32_t minutes, seconds; std::string box; } cases[] = {
        {-2, -2, "T680\n"},
        {-3, -3, "T1052"},
        {-1, -1, "T725"},
        {1440 + 60 + 5, 125, "1d 1h 5m / 02:05"},
        {61, 0, "T533\n0d 1h 1m"},
        {0, 59, "T541\n00:59"},
        {0, 0, "\n"},
    };
    for (const Case& c : cases) {
        Replies r(3);
        Packet p(18, 0);
        p[0] = 0xb5, p[1] = 0x01;
        // Minutes lie at byte 2 and seconds at byte 6. They are copied in the machine's own byte
        // order, so the test expects a little-endian one.
        std::memcpy(p.data() + 2, &c.minutes, 4);
        std::memcpy(p.data() + 6, &c.seconds, 4);
        // Every case asks for the wait to be rearmed, the negative ones included.
        EXPECT_EQ(r.Handle(p), AccountNext::Rearm);
        EXPECT_EQ(r.boxes.shown, std::vector<std::string>{c.box}) << c.minutes << "/" << c.seconds;
    }
}

} // namespace
