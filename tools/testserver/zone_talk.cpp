/*
 * Builds NPC conversations from script lines and plays them back to the client. ReadTalkLine and
 * ReadShopTalkLine store ready-made packets in pages, grouped under the path of answers that leads
 * to them. ZoneTalking keeps a place for each NPC, made of that path, the next page and whether
 * the talk is over. Answer moves the place on with each client packet and returns one page at a
 * time, so a page must hold everything the client needs up to its next reply.
 */
#include "testserver/zone_talk.h"

#include <algorithm>

#include "packets/npc_packets.h"
#include "packets/quest_packets.h"
#include "packets/shop_packets.h"
#include "testserver/script_rules.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr uint16_t kContact = 0x0090, kMenuAnswer = 0x00B8, kNextAnswer = 0x00B9, kCloseAnswer = 0x0146,
                   kNumberAnswer = 0x0143, kTextAnswer = 0x01D5;
constexpr uint8_t kMenuCancel = 255;
constexpr uint16_t kLongIllustration = 0x01B3;
constexpr uint8_t kNoPlace = 255;  // the illustration taken away
// Paths longer than this are refused: a conversation is a few questions deep.
constexpr size_t kMostAnswers = 8;

// Finds the NPC's conversation or starts an empty one. The reference holds only until `talks`
// grows again.
ZoneTalk& TalkOf(std::vector<ZoneTalk>& talks, uint32_t npc) {
    const auto found = std::find_if(talks.begin(), talks.end(), [npc](const ZoneTalk& t) { return t.npc == npc; });
    if (found != talks.end()) return *found;
    talks.push_back({npc, {}, false, {}, {}, {}});
    return talks.back();
}

void Add(ZoneTalk& talk, std::vector<uint8_t> packet, bool endsPage) {
    // Lines before the first branch line belong to the opening pages, later ones to the branch
    // being read.
    TalkPages& pages = talk.reading.empty() ? talk.pages : talk.branches[talk.reading];
    // A page is begun only when a packet needs it, so a closing `next` leaves no empty page
    // behind. The lines say, next, say give two pages: the first say with the next, then the
    // second say.
    if (!talk.pageOpen) pages.emplace_back();
    pages.back().push_back(std::move(packet));
    talk.pageOpen = !endsPage;
}

// "on" and one or more plain decimal numbers: a branch, not a packet rule.
bool IsBranchLine(const std::vector<std::string>& w) {
    if (w[0] != "on" || w.size() < 2) return false;
    // Words that are not plain digits make it another kind of `on` line, which is left to other
    // readers.
    for (size_t i = 1; i < w.size(); ++i)
        if (w[i].empty() || w[i].find_first_not_of("0123456789") != std::string::npos) return false;
    return true;
}

uint32_t U32At(const std::vector<uint8_t>& p, size_t at) {
    // A packet too short for the field reads as 0.
    if (p.size() < at + 4) return 0;
    return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 3]) << 24;
}

} // namespace

// Returns an empty text for a line it took, a fault for a bad one, and no value for a word it does
// not know, so the caller can tell the three apart.
std::optional<std::string> ReadTalkLine(const std::vector<std::string>& w, uint32_t npc, std::vector<ZoneTalk>& talks) {
    const std::string& what = w[0];
    if (what == "say") {
        if (w.size() != 2) return "expected: say \"<text>\"";
        // Text beyond 2000 bytes is cut off without a fault.
        Add(TalkOf(talks, npc), packets::NpcSay(npc, w[1].substr(0, 2000)), false);
        return std::string();
    }
    if (what == "menu") {
        if (w.size() != 2) return "expected: menu \"<a:b:c>\"";
        // The menu ends its page, because what follows depends on the user's choice.
        Add(TalkOf(talks, npc), packets::NpcMenu(npc, w[1].substr(0, 2000)), true);
        return std::string();
    }
    if (IsBranchLine(w)) {
        if (w.size() - 1 > kMostAnswers) return "expected: on <answer> ... (at most 8 answers)";
        TalkPath path;
        for (size_t i = 1; i < w.size(); ++i) {
            const std::optional<uint32_t> answer = Number(w[i]);
            if (!answer) return "expected: on <answer> ...";
            path.push_back(*answer);
        }
        ZoneTalk& talk = TalkOf(talks, npc);
        if (talk.branches.count(path)) return "a second branch for the same answers";
        // Naming the path creates the branch even if no lines follow. It is then found as a
        // duplicate, and an answer leading to it gets no packets.
        talk.branches[path];
        talk.reading = std::move(path);
        // The branch has no pages yet, so Add has to begin one. With the flag still set from the
        // lines before, it would reach for the last page of an empty list.
        talk.pageOpen = false;
        return std::string();
    }
    if (what == "illust") {
        // A picture beside the conversation (places 0 to 4), taken away when it ends.
        const char* usage = "expected: illust \"<picture>\" <place 0..4>";
        if (w.size() != 3 || w[1].empty() || w[1].size() > 63) return usage;
        const std::optional<uint32_t> place = Number(w[2]);
        if (!place || *place > 4) return usage;
        ZoneTalk& talk = TalkOf(talks, npc);
        Add(talk, packets::NpcIllustration(kLongIllustration, w[1], uint8_t(*place)), false);
        // Assigned rather than appended: several pictures in one conversation still give a single
        // removal at its end.
        talk.atEnd = {packets::NpcIllustration(kLongIllustration, "", kNoPlace)};
        return std::string();
    }
    if (what == "ask-number" || what == "ask-text") {
        if (w.size() != 1) return "expected: " + what;
        Add(TalkOf(talks, npc), what == "ask-number" ? packets::NpcNumberInput(npc) : packets::NpcTextInput(npc), true);
        return std::string();
    }
    if (what == "next" || what == "close") {
        if (w.size() != 1) return "expected: " + what;
        // Only `next` ends the page. Lines after a `close` join its page and go out together with
        // it.
        Add(TalkOf(talks, npc), what == "next" ? packets::NpcNext(npc) : packets::NpcClose(npc), what == "next");
        return std::string();
    }
    if (what == "item-gain" || what == "craft-list" || what == "refine-list" || what == "repair-list" ||
        what == "send") {
        // Packet lines of the script's own grammar (or raw bytes), sent with the page.
        PacketLine line;
        const std::string fault = ReadPacketLine(w, 0, false, line);
        if (!fault.empty()) return fault;
        Add(TalkOf(talks, npc), line.bytes, false);
        return std::string();
    }
    if (what != "quest-add") return std::nullopt;
    const char* usage = "expected: quest-add <quest id> hunt <monster id> \"<monster name>\" <needed>";
    if (w.size() != 6 || w[2] != "hunt") return usage;
    const std::optional<uint32_t> quest = Number(w[1]), mob = Number(w[3]), needed = Number(w[5]);
    // The needed count is sent as a signed 16-bit number, hence the limit.
    if (!quest || !mob || !needed || *needed > 0x7fff) return usage;
    const uint32_t questId = *quest, mobId = *mob;
    const int16_t count = int16_t(*needed);
    packets::QuestLimit added{questId, 0, 0, 1, {{mobId, 0, w[4]}}};
    ZoneTalk& talk = TalkOf(talks, npc);
    // The quest goes out before the hunt count that refers to it, both in the page being built.
    Add(talk, packets::QuestAdded(added, 1), false);
    Add(talk, packets::HuntCounts(0x08FE, {{questId, mobId, count, 0}}), false);
    return std::string();
}

std::string ReadShopTalkLine(const std::vector<std::string>& w, bool keepsShop, std::vector<ZoneTalk>& talks) {
    constexpr const char* kUsage = "expected: talk <npc id> \"<page>\" menu \"<a>\" \"<b>\"";
    // Six words are required: talk, the id, the page, menu and the two choices.
    const auto npc = w.size() == 6 && w[3] == "menu" ? Number(w[1]) : std::nullopt;
    // The menu's items are separated by ':' on the wire.
    const auto item = [](const std::string& text) { return !text.empty() && text.find(':') == std::string::npos; };
    if (!npc || *npc == 0 || w[2].empty() || !item(w[4]) || !item(w[5])) return kUsage;
    if (!keepsShop) return "no shop line before this one names npc " + w[1];
    if (std::any_of(talks.begin(), talks.end(), [&](const ZoneTalk& t) { return t.npc == *npc; }))
        return "npc " + w[1] + " has a conversation already";
    ZoneTalk talk;
    talk.npc = *npc;
    // The opening is one page with the text and the menu. The choices are numbered from 1, which
    // gives the paths {1} and {2} below.
    talk.pages.push_back({packets::NpcSay(*npc, w[2].substr(0, 2000)), packets::NpcMenu(*npc, w[4] + ":" + w[5])});
    // Both choices close the dialogue; the first opens the shop's buy or sell choice.
    talk.branches[{1}] = {{packets::NpcClose(*npc), packets::ShopChoice(*npc)}};
    talk.branches[{2}] = {{packets::NpcClose(*npc)}};
    talks.push_back(std::move(talk));
    return {};
}

std::vector<std::vector<uint8_t>> ZoneTalking::Answer(uint16_t id, const std::vector<uint8_t>& packet) {
    if (id != kContact && id != kMenuAnswer && id != kNextAnswer && id != kCloseAnswer && id != kNumberAnswer &&
        id != kTextAnswer)
        return {};
    // The text answer carries its length before the npc.
    const uint32_t npc = U32At(packet, id == kTextAnswer ? 4 : 2);
    const auto talk = std::find_if(m_talks.begin(), m_talks.end(), [npc](const ZoneTalk& t) { return t.npc == npc; });
    if (talk == m_talks.end()) return {};
    // The first packet for an NPC creates its place at the opening page.
    Place& place = m_places[npc];
    // A contact always starts over, which also clears `over`. After an end it is the only packet
    // that passes the next check.
    if (id == kContact) place = Place{};
    if (place.over) return {};
    switch (id) {
    case kContact:
    case kNextAnswer: return NextPage(*talk, place);
    case kMenuAnswer: {
        // A menu answer without its choice byte counts as a cancel.
        const uint8_t choice = packet.size() > 6 ? packet[6] : kMenuCancel;
        if (choice == kMenuCancel) break;
        return Answered(*talk, place, choice);
    }
    case kNumberAnswer: return Answered(*talk, place, U32At(packet, 6));
    // A typed text picks no branch; the conversation just goes on to its next page.
    case kTextAnswer: return Answered(*talk, place, std::nullopt);
    default: break;
    }
    // Closed or cancelled: the conversation is over until the next contact.
    place.over = true;
    return talk->atEnd;
}

std::vector<std::vector<uint8_t>> ZoneTalking::NextPage(const ZoneTalk& talk, Place& place) {
    // An empty path means the opening pages, and so does a path without a branch.
    const auto branch = talk.branches.find(place.path);
    const TalkPages& pages = place.path.empty() || branch == talk.branches.end() ? talk.pages : branch->second;
    if (place.nextPage >= pages.size()) return {};
    // The place moves on as the page is handed out. After the last page the check above answers
    // with nothing.
    return pages[place.nextPage++];
}

std::vector<std::vector<uint8_t>> ZoneTalking::Answered(const ZoneTalk& talk, Place& place,
                                                         std::optional<uint32_t> value) {
    // Branch lines have at most 8 answers, so a longer path could not match one.
    if (value && place.path.size() < kMostAnswers) {
        TalkPath path = place.path;
        path.push_back(*value);
        // With branches {1} and {1, 2}, a user at {1} who answers 2 moves to the first page of {1,
        // 2}. Answering 3 matches no branch, so the path stays {1} and its next page follows.
        if (talk.branches.count(path)) {
            place = Place{std::move(path), 0, false};
            return NextPage(talk, place);
        }
    }
    return NextPage(talk, place);
}

} // namespace testserver
