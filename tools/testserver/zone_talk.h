#pragma once
// The conversation of an npc block of the zone script, in pages: the first
// page is sent when the client contacts the npc (0x0090), each next one on
// the client's next answer in that conversation (0x00B9 next, 0x00B8 menu
// choice, 0x0146 close). A contact starts the conversation again.
//   say "<text>"      0x00B4: the npc's dialogue text
//   next              0x00B5: the next button; the page ends here
//   menu "<a:b:c>"    0x00B7: a menu of ':'-separated items; the page ends here
//   close             0x00B6: the close button
//   quest-add <quest id> hunt <monster id> "<monster name>" <needed>
//                     0x02B3: a quest with one hunting entry, then 0x08FE
//                     with the number needed
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct ZoneTalk {
    uint32_t npc = 0;
    std::vector<std::vector<std::vector<uint8_t>>> pages;  // each page's packets, in order
    bool pageOpen = false;  // the last page takes more lines
};

// Takes one conversation line of the block of `npc` into `talks`: nothing
// when the line is none of these, else an empty text or its fault.
std::optional<std::string> ReadTalkLine(const std::vector<std::string>& words, uint32_t npc,
                                        std::vector<ZoneTalk>& talks);

class ZoneTalking {
public:
    explicit ZoneTalking(std::vector<ZoneTalk> talks) : m_talks(std::move(talks)) {}
    // The packets that answer one client packet (its id unmasked).
    std::vector<std::vector<uint8_t>> Answer(uint16_t id, const std::vector<uint8_t>& packet);

private:
    std::vector<ZoneTalk> m_talks;
    std::map<uint32_t, size_t> m_nextPage;  // by npc
};

} // namespace testserver
