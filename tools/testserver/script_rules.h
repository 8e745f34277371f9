#pragma once
// The lines every scripted server reads alike: packets it sends on its own
// clock, and its answers to the client's requests. Each carries one packet
// line.
//   at <ms> <packet line>               once, <ms> after the server's clock starts
//   every <ms> <packet line>            every <ms> (100 at least) from then on
//   every <ms> from <ms2> <packet line> the same, the first time <ms2> after the start
//   on <id> [<match>...] <packet line>  for each request <id> (hex, "0x" optional)
//                                       that matches; repeatable, sent in order
//   on-contact <npc id> <packet line>   for each contact request (0x0090) naming that NPC
//   on-say "<text>" <packet line>      for each spoken line (0x00F3) whose words after
//                                       the speaker's "name : " are <text>
//   on-say-effect <actor id>            for each spoken line whose words are "effect <n>":
//                                       0x01F3, effect n on that actor
// The clock starts when a plain scripted server accepts its client, and when
// the zone server accepts the zone entry (its answer to 0x958).
// A match (all of them must hold):
//   @<offset>=<hex bytes>               the request's bytes from <offset>
//   u8@<offset>=<n>  u16@<offset>=<n>  u32@<offset>=<n>
//                                       the little-endian field at <offset> is <n>
// A packet line:
//   send <hex bytes>                    these bytes (blanks may split them)
//   appear <kind> <id> <job> <x> <y> [<field> <n>]...   an appear packet (zone_appear.h)
//   say <actor id> "<text>"             0x008D: the actor speaks
//   say-own "<text>"                    0x008E: the user's own line
//   map-move "<map file>" <x> <y>        0x0091: the user moved to that map and cell
//   param <type> <value>                a parameter of the user's character: 0x00B1 for
//                                       the 32-bit ones (1, 2, 20, 22, 23), else 0x00B0
//   skill-use <skill> <source> <target> [level <n>] [result <n>] [wide]
//                                       0x011A (0x09CB with wide): a skill used (zone_skill_use.h)
//   actor-effect <actor id> <effect id> 0x01F3: an effect by id on an actor
//   skill-hit <skill> <source> <target> [damage <n>] [level <n>]
//                                       0x01DE: a skill's hit (zone_skill_notices.h)
//   recovery <kind> <amount>            0x013D: HP (5) or SP (7) recovered
//   status <type> <object> on <ms> [total <ms>] [value <n>] | status <type> <object> off
//                                       0x0983: a timed status starts or ends
//   item-gain <index> <item id> <count> [type <n>]
//                                       0x0990: an item added to the inventory
//   inventory [item <id> <type> <count>]... [worn <id> <type> <mask>]...
//                                       the user's items: 0x0991 and 0x0992 (zone_items.h)
//   boss-notice <kind> <x> <y> <hours> <minutes> "<name>"
//                                       0x0293: a named notice marking the minimap
//   actor-name <actor id> "<name>"      0x0095: the name an actor goes by
//   compass <npc id> <kind> <x> <y> <mark id> <colour>
//                                       0x0144: a blinking minimap mark (kind 0 for 15 s,
//                                       2 removes it, any other lasts)
//   navigate <map> <x> <y> kind <k> options <code>
//                                       0x08E2: the route finder guides the user there
//                                       (quiet; the option code read by its digits)
//   hunt-count <quest id> <monster id> <needed> <killed>
//                                       0x02B5: a hunting count with its notices
//   party-mark <actor id>  party-leave <id> "<member>"  party-join "<party>" <id> "<member>" "<map>"
//   invite <id> party "<name>"
//                                       0x0107, 0x0105, 0x0104, 0x02C6: the user's party and
//                                       an invitation into it (zone_party.h)
//   homun-hunger, skill-grant, skill-fail, homun-skills, inspect
//                                       the homunculus's hunger, a skill learned, a skill
//                                       use refused, the homunculus's skills, a monster
//                                       inspected (zone_companion.h)
//   skill-up  cooldown <ms>             on lines only: a skill raise answered with the
//                                       skill and the points left, a skill use with its
//                                       delay (zone_skill_points.h)
//   drop <object id> <item id> <x> <y>  0x00A1 then 0x009E: the item dropped anew (zone_units.h)
//   shortcuts <slot> <kind> <id> <level> ...
//                                       0x02B9: the user's shortcut slots (zone_shortcuts.h)
//   friend-state <id> <state>           0x0206: a friend goes off line (0) or comes on line (1)
//   whisper "<name>" "<text>"  broadcast "<text>"
//                                       0x0097, 0x009A: a whisper to the user, a broadcast
//                                       (zone_whispers.h, with whisper-reply)
//   chat-room, clan, clan-chat, ranking, sound, rates
//                                       a chat room's sign, the user's clan and its chat,
//                                       a ranking, a server sound, the user's rates (zone_signs.h)
//   booking-arrives "<name>" level <n> map <code> jobs <job>...
//                                       0x0809: a new party advertisement (zone_bookings.h,
//                                       with booking lines answering 0x0804 and
//                                       booking-registered answering 0x0950 and 0x0806)
//   craft-list <item id>...  refine-list <index> <item id> ...  repair-list <index> <item id> ...
//                                       0x018D, 0x0221, 0x01FC: what the user can make, refine
//                                       or repair (zone_crafting.h)
//   refine-result <index> <result> level <n>
//                                       0x0188: a refining's result and the item's new level
//                                       (zone_crafting.h)
// Guild and friend lines (zone_guilds.h): guild <id> "<name>" emblem <version> <file>
// answers 0x0151; friend <id> "<name>" joins the friend list sent at the start.
// The user's own guild: guild-found-refused, guild-invite, guild-joined, guild-info,
// guild-positions, guild-members, guild-position-rights, guild-expelled and
// guild-left (zone_guilds.h).
// NPC shop lines (zone_shops.h): shop <npc id> <item id> <price> ... answers the
// contact, the buy choice and the purchase.
// In an answer to 0xf3 "{line}" in a text stands for the line the user spoke.
// Texts are cut to the 255 bytes the client takes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct PacketLine {
    enum class Kind { Bytes, Say, SayOwn, SkillUp, Cooldown, SpokenEffect, GuildLeft, GuildEcho };
    Kind kind = Kind::Bytes;
    std::vector<uint8_t> bytes;  // Bytes
    uint32_t actor = 0;          // the actor the line names (appear, say), or 0
    std::string text;            // Say, SayOwn; GuildLeft: the name
    // A line whose packet changes each time it goes: the n-th sending is
    // series[n], the last one once the series has run out (Bytes).
    std::vector<std::vector<uint8_t>> series;
    uint32_t ms = 0;  // Cooldown: the delay; GuildEcho: the request it answers
    uint32_t value = 0;  // GuildEcho: the emblem version an upload is answered with
};

struct ScriptMatch {
    size_t offset = 0;
    std::vector<uint8_t> bytes;
};

struct ScriptAnswer {
    uint16_t id = 0;
    std::vector<ScriptMatch> matches;
    PacketLine packet;
    std::string said;  // on-say: the words of the spoken line; empty for any
    uint32_t character = 0;  // char=<id>: only while that character is in the zone; 0 for any
};

struct ScriptTimed {
    uint32_t ms = 0;
    bool repeats = false;  // every, not at
    PacketLine packet;
    uint32_t firstMs = 0;  // when it goes first: ms, or an every line's "from"
};

struct ScriptRules {
    std::vector<ScriptTimed> timed;
    std::vector<ScriptAnswer> answers;
};

// Bytes written in hex, blanks allowed between them ("7300 0102 03").
std::optional<std::vector<uint8_t>> HexBytes(const std::vector<std::string>& words, size_t from);
// Takes an at, every or on line (its words) into `rules`: nothing when the
// line is none of these, else an empty text or what is wrong with it.
std::optional<std::string> ReadRuleLine(const std::vector<std::string>& words, ScriptRules& rules);
// The packet line in words[from...]; an empty text or the fault. `spoken`:
// texts may hold {line}.
std::string ReadPacketLine(const std::vector<std::string>& words, size_t from, bool spoken, PacketLine& out);

// The text of a spoken line 0x00F3 (the packet's bytes); empty for any other.
std::string SpokenLine(const std::vector<uint8_t>& packet);
// The words of a spoken line after the speaker's "<name> : " (all of it
// without one).
std::string SaidWords(const std::string& spoken);
// The effect id of said words "effect <n>" (n 0..99999, digits only).
std::optional<int32_t> SaidEffect(const std::string& said);
// The bytes of a packet line; `spoken` stands for {line}; `sent`: how
// often the line went before.
std::vector<uint8_t> PacketBytes(const PacketLine& line, const std::string& spoken = {}, size_t sent = 0);
// The answers to one request (its id unmasked), in the lines' order;
// `raise` answers the skill-up lines (none without it).
using RaiseAnswer = std::function<std::vector<std::vector<uint8_t>>(const std::vector<uint8_t>& request)>;
// `character`: the character in the zone (0: none known), for the char=
// lines.
std::vector<std::vector<uint8_t>> Answers(const ScriptRules& rules, const std::vector<uint8_t>& request,
                                          const RaiseAnswer& raise = {}, uint32_t character = 0);

// The at and every lines on the server's clock.
class ScriptClock {
public:
    explicit ScriptClock(std::vector<ScriptTimed> timed)
        : m_timed(std::move(timed)), m_next(m_timed.size()), m_sent(m_timed.size(), 0) {}
    // The clock starts at `nowMs`; later calls change nothing.
    void Start(uint32_t nowMs);
    bool Started() const { return m_started; }
    // The packets due at `nowMs`, one at most per line (a late step does not
    // send a burst of repeats).
    std::vector<std::vector<uint8_t>> Due(uint32_t nowMs);

private:
    std::vector<ScriptTimed> m_timed;
    std::vector<std::optional<uint32_t>> m_next;  // ms since the start; nothing once an at line went
    std::vector<size_t> m_sent;  // how often each line went
    bool m_started = false;
    uint32_t m_startMs = 0;
};

} // namespace testserver
