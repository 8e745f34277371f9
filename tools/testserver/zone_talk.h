#pragma once
// The conversation of an npc block of the zone script, in pages: the first
// page is sent when the client contacts the npc (0x0090), each next one on
// the client's next answer in that conversation (0x00B9 next, 0x00B8 menu
// choice, 0x0146 close). A contact starts the conversation again.
//   say "<text>"      0x00B4: the npc's dialogue text
//   next              0x00B5: the next button; the page ends here
//   menu "<a:b:c>"    0x00B7: a menu of ':'-separated items; the page ends here
//   close             0x00B6: the close button
//   ask-number        0x0142: the number input; the page ends here
//   ask-text          0x01D4: the text input; the page ends here
//   on <n> [<n>...]   the lines after it are the branch that answers that
//                     path of answers (menu choices, 1 for the first, and
//                     numbers), each answer choosing a branch inside the
//                     one before; an answer without a branch of its own
//                     (and every text) goes on to the next page where it is
//   quest-add <quest id> hunt <monster id> "<monster name>" <needed>
//                     0x02B3: a quest with one hunting entry, then 0x08FE
//                     with the number needed
//   item-gain ..., craft-list ..., refine-list ..., repair-list ...
//                     those packet lines (script_rules.h), sent with the page
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

using TalkPages = std::vector<std::vector<std::vector<uint8_t>>>;  // each page's packets, in order
using TalkPath = std::vector<uint32_t>;  // the answers given from the conversation's start

struct ZoneTalk {
    uint32_t npc = 0;
    TalkPages pages;        // the conversation's start
    bool pageOpen = false;  // the last page being read takes more lines
    std::map<TalkPath, TalkPages> branches;  // what answers a path of answers
    TalkPath reading;       // the branch the next lines go to (empty: the start)
    // Sent when the conversation is closed or cancelled (the illustration taken away).
    std::vector<std::vector<uint8_t>> atEnd;
};

// Takes one conversation line of the block of `npc` into `talks`: nothing
// when the line is none of these, else an empty text or its fault.
std::optional<std::string> ReadTalkLine(const std::vector<std::string>& words, uint32_t npc,
                                        std::vector<ZoneTalk>& talks);

// Takes a talk line (its words, "talk" first), the greeting of an NPC that
// keeps a shop (`keepsShop`: an earlier shop line names it):
//   talk <npc id> "<page>" menu "<a>" "<b>"
// Talked to, the NPC says the page with a menu of the two items; the first
// closes the dialogue (0x00B6) and opens the shop's buy or sell choice
// (0x00C4), the second only closes it. The fault, or an empty text.
std::string ReadShopTalkLine(const std::vector<std::string>& words, bool keepsShop, std::vector<ZoneTalk>& talks);

class ZoneTalking {
public:
    explicit ZoneTalking(std::vector<ZoneTalk> talks) : m_talks(std::move(talks)) {}
    // The packets that answer one client packet (its id unmasked).
    std::vector<std::vector<uint8_t>> Answer(uint16_t id, const std::vector<uint8_t>& packet);

private:
    struct Place {
        TalkPath path;
        size_t nextPage = 0;
        bool over = false;  // closed or cancelled: only a new contact starts again
    };
    // The next page of the branch the conversation is in, or none.
    std::vector<std::vector<uint8_t>> NextPage(const ZoneTalk& talk, Place& place);
    // An answer: into its branch when it has one, else on in order.
    std::vector<std::vector<uint8_t>> Answered(const ZoneTalk& talk, Place& place, std::optional<uint32_t> value);

    std::vector<ZoneTalk> m_talks;
    std::map<uint32_t, Place> m_places;  // by npc
};

} // namespace testserver
