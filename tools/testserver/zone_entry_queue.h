#pragma once
// The zone script's battleground queues:
//   entry-queue "<battleground>" <place> "<call>" "<map file>" <x> <y>
//       a battleground the user may queue for, by the name the client's list
//       sends (23 bytes at most, then the field's zero), the user's place in
//       its queue (1..32767), the name the server calls the user in with
//       (23 bytes at most) and the map and cell (0..1023) entering takes the
//       user to (the map's name 15 bytes at most); 16 battlegrounds at most.
// The queue's requests are answered:
//   an application (0x08D7) for a listed battleground, alone, as a party or
//       as a guild, takes the user into its queue (0x08D8 result 1, then the
//       place, 0x08D9); one for another name is refused (result 3), of
//       another kind too (4), and one while the user waits (7)
//   the status asked (0x090A) while waiting: the place again (0x08D9), and
//       the call in (0x08DF)
//   leaving the queue (0x08DA) is granted (0x08DB result 1)
//   the answer to the call (0x08E0): accepting moves the user forward
//       (0x08E1 result 1), to the map and cell (0x0091), out of the queue
//       (0x090E); declining leaves the queue (0x090E); an answer before the
//       call, or giving back another name than the call's, is refused
//       (0x08DE result 3)
// A request naming another battleground than the one waited for is refused
// with result 3 (0x08DB, or 0x08DE for the status and the answer), one while
// the user waits for none with 11.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct ZoneEntryQueue {
    std::string name;  // as the client's list sends it
    uint32_t place = 0;
    std::string call;  // the name the call in gives, and the answer gives back
    std::string map;
    uint16_t x = 0, y = 0;
};

// Takes an entry-queue line; nothing for another line, else an empty text
// or the fault.
std::optional<std::string> ReadEntryQueueLine(const std::vector<std::string>& words,
                                              std::vector<ZoneEntryQueue>& queues);

class ZoneEntryQueues {
public:
    explicit ZoneEntryQueues(std::vector<ZoneEntryQueue> queues) : m_queues(std::move(queues)) {}
    std::vector<std::vector<uint8_t>> Answer(const std::vector<uint8_t>& packet);
    // The battleground the user waits for, or none.
    const ZoneEntryQueue* Waiting() const { return m_waiting ? &m_queues[*m_waiting] : nullptr; }

private:
    std::vector<ZoneEntryQueue> m_queues;
    std::optional<size_t> m_waiting;  // an index into m_queues
    bool m_called = false;  // the call in went since the user was taken in
};

} // namespace testserver
