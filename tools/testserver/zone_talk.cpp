#include "testserver/zone_talk.h"

#include <algorithm>

#include "packets/npc_packets.h"
#include "packets/quest_packets.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr uint16_t kContact = 0x0090, kMenuAnswer = 0x00B8, kNextAnswer = 0x00B9, kCloseAnswer = 0x0146;

ZoneTalk& TalkOf(std::vector<ZoneTalk>& talks, uint32_t npc) {
    const auto found = std::find_if(talks.begin(), talks.end(), [npc](const ZoneTalk& t) { return t.npc == npc; });
    if (found != talks.end()) return *found;
    talks.push_back({npc, {}, false});
    return talks.back();
}

void Add(ZoneTalk& talk, std::vector<uint8_t> packet, bool endsPage) {
    if (!talk.pageOpen) talk.pages.emplace_back();
    talk.pages.back().push_back(std::move(packet));
    talk.pageOpen = !endsPage;
}

uint32_t U32At(const std::vector<uint8_t>& p, size_t at) {
    if (p.size() < at + 4) return 0;
    return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 3]) << 24;
}

} // namespace

std::optional<std::string> ReadTalkLine(const std::vector<std::string>& w, uint32_t npc, std::vector<ZoneTalk>& talks) {
    const std::string& what = w[0];
    if (what == "say") {
        if (w.size() != 2) return "expected: say \"<text>\"";
        Add(TalkOf(talks, npc), packets::NpcSay(npc, w[1].substr(0, 2000)), false);
        return std::string();
    }
    if (what == "menu") {
        if (w.size() != 2) return "expected: menu \"<a:b:c>\"";
        Add(TalkOf(talks, npc), packets::NpcMenu(npc, w[1].substr(0, 2000)), true);
        return std::string();
    }
    if (what == "next" || what == "close") {
        if (w.size() != 1) return "expected: " + what;
        Add(TalkOf(talks, npc), what == "next" ? packets::NpcNext(npc) : packets::NpcClose(npc), what == "next");
        return std::string();
    }
    if (what != "quest-add") return std::nullopt;
    const char* usage = "expected: quest-add <quest id> hunt <monster id> \"<monster name>\" <needed>";
    if (w.size() != 6 || w[2] != "hunt") return usage;
    const std::optional<uint32_t> quest = Number(w[1]), mob = Number(w[3]), needed = Number(w[5]);
    if (!quest || !mob || !needed || *needed > 0x7fff) return usage;
    const uint32_t questId = *quest, mobId = *mob;
    const int16_t count = int16_t(*needed);
    packets::QuestLimit added{questId, 0, 0, 1, {{mobId, 0, w[4]}}};
    ZoneTalk& talk = TalkOf(talks, npc);
    Add(talk, packets::QuestAdded(added, 1), false);
    Add(talk, packets::HuntCounts(0x08FE, {{questId, mobId, count, 0}}), false);
    return std::string();
}

std::vector<std::vector<uint8_t>> ZoneTalking::Answer(uint16_t id, const std::vector<uint8_t>& packet) {
    if (id != kContact && id != kMenuAnswer && id != kNextAnswer && id != kCloseAnswer) return {};
    const uint32_t npc = U32At(packet, 2);
    const auto talk = std::find_if(m_talks.begin(), m_talks.end(), [npc](const ZoneTalk& t) { return t.npc == npc; });
    if (talk == m_talks.end()) return {};
    size_t& page = m_nextPage[npc];
    if (id == kContact) page = 0;
    if (page >= talk->pages.size()) return {};
    return talk->pages[page++];
}

} // namespace testserver
