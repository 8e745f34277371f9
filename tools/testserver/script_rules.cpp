/*
 * Turns the words of a script line into rules, and those rules into the packets a test server
 * sends. ReadRuleLine takes one split line, has ReadPacketLine or a helper from another zone file
 * read its packet part, and stores the result in ScriptRules as a timed entry or an answer.
 * Readers report through strings: an empty one means the line was read, other text is the fault to
 * show. At run time Answers matches a client request against the stored answers, while ScriptClock
 * hands out the timed packets once Start has fixed time zero. Both build their bytes through
 * PacketBytes, which fills in spoken text.
 */
#include "testserver/script_rules.h"

#include <algorithm>

#include "packets/actor_effect_packets.h"
#include "testserver/zone_party.h"  // the user's party
#include "packets/character_packets_map.h"  // map moves
#include "packets/character_packets_params.h"
#include "testserver/zone_items.h"  // the user's items
#include "testserver/zone_units.h"  // ground items dropped
#include "packets/chat_packets.h"
#include "packets/item_result_packets.h"
#include "packets/map_mark_packets.h"  // compass marks
#include "packets/name_answer_packets.h"  // actor names
#include "packets/notice_packets.h"  // boss notices
#include "packets/quest_packets.h"  // hunting counts
#include "packets/zone_list_packets.h"  // navigation requests
#include "packets/vanish_packets.h"  // actors leaving sight
#include "testserver/script_words.h"
#include "testserver/zone_appear.h"
#include "testserver/zone_companion.h"
#include "testserver/zone_guilds.h"  // guild emblems and friends
#include "testserver/zone_mail.h"  // letters and guild members on line
#include "testserver/zone_whispers.h"  // whispers and broadcasts
#include "testserver/zone_bookings.h"  // party booking advertisements
#include "testserver/zone_signs.h"  // chat-room signs, the clan, rankings, sounds and rates
#include "testserver/zone_crafting.h"  // crafting, refine and repair lists
#include "testserver/zone_skill_use.h"
#include "testserver/zone_skill_notices.h"
#include "testserver/zone_skill_points.h"  // skill raises and delays
#include "testserver/zone_shortcuts.h"  // the shortcut bar
#include "testserver/zone_merge.h"  // item merging

namespace testserver {
namespace {

// A spoken line is "<name> : <words>".
constexpr char kSpeakerMark[] = " : ";
constexpr uint16_t kSpoken = 0x00F3, kNpcContact = 0x0090, kItemGained = 0x0990;
constexpr uint16_t kGuildLeave = 0x0159;  // the only request guild-left answers
// Fault text shared by the rule forms below, since each of them has to refuse a guild-left line
// that is not tied to kGuildLeave.
constexpr const char* kGuildLeftOnly = "guild-left stands only in an answer to 0x159";
// The longest text of 0x008D and 0x008E the client shows, without its zero.
constexpr size_t kMostText = 255;
// Limits in milliseconds for timed rules: a repeat may not be shorter than a tenth of a second,
// and 86400000 is 24 hours. A one-time rule may start at 0.
constexpr uint32_t kFewestEveryMs = 100, kMostMs = 86400000;
// Placeholder that Filled replaces with the line the user spoke. ReadPacketLine refuses it where
// no spoken line exists to put in.
constexpr const char* kSpokenMark = "{line}";

// Reads a packet id as hexadecimal with or without its prefix: "F3", "0xF3" and "0XF3" all end up
// as "0xF3" before Number sees them. The empty check makes a bare "0x" fail here.
std::optional<uint32_t> Hex(std::string word) {
    if (word.rfind("0x", 0) == 0 || word.rfind("0X", 0) == 0) word.erase(0, 2);
    if (word.empty()) return std::nullopt;
    return Number("0x" + word);
}

// "@4=0a0b", "u16@2=7": the bytes a request must hold at an offset.
std::optional<ScriptMatch> ReadMatch(const std::string& word) {
    // The '@' must come before the '=': the text before '@' is the width, the text between them
    // the offset, and the rest the value.
    const size_t at = word.find('@'), equals = word.find('=');
    if (at == std::string::npos || equals == std::string::npos || equals < at) return std::nullopt;
    const std::string width = word.substr(0, at), value = word.substr(equals + 1);
    // The offset counts from the start of the packet, so the two id bytes are offsets 0 and 1 and
    // the first byte after them is 2.
    const auto offset = Number(word.substr(at + 1, equals - at - 1));
    if (!offset || *offset > 0xffff || value.empty()) return std::nullopt;
    ScriptMatch match{*offset, {}};
    // Without a width the value is raw hex, compared byte for byte in the order written.
    if (width.empty()) {
        const auto bytes = HexBytes({value}, 0);
        if (!bytes) return std::nullopt;
        match.bytes = *bytes;
        return match;
    }
    // An unknown width gives size 0, which is refused below. The range test applies only under
    // four bytes, because shifting a 32-bit value by 32 is undefined. As an example, u16 with
    // 65536 leaves 1 after the shift by 16 and is refused.
    const size_t size = width == "u8" ? 1 : width == "u16" ? 2 : width == "u32" ? 4 : 0;
    const auto v = Number(value);
    if (size == 0 || !v || (size < 4 && *v >> (8 * size) != 0)) return std::nullopt;
    // Numbers are laid out low byte first, as in the packets: "u16@2=7" becomes the bytes 07 00 at
    // offset 2.
    for (size_t i = 0; i < size; ++i) match.bytes.push_back(uint8_t(*v >> (8 * i)));
    return match;
}

// Tests one match against a request. The length is checked first, so a request too short to hold
// the bytes is simply no match and std::equal does not read past its end.
bool Holds(const std::vector<uint8_t>& request, const ScriptMatch& match) {
    return match.offset + match.bytes.size() <= request.size() &&
           std::equal(match.bytes.begin(), match.bytes.end(), request.begin() + long(match.offset));
}

std::string Filled(std::string text, const std::string& spoken) {
    // The search resumes after the inserted text, so a user who speaks "{line}" does not make the
    // loop replace its own insertion again and run without end.
    for (size_t at = text.find(kSpokenMark); at != std::string::npos; at = text.find(kSpokenMark, at + spoken.size()))
        text.replace(at, std::string(kSpokenMark).size(), spoken);
    // The cut comes after filling because the spoken line can push a short script text over the
    // limit. It counts bytes, not characters.
    if (text.size() > kMostText) text.resize(kMostText);
    return text;
}

} // namespace

// Joins the words from the given index before pairing digits, so "0a 0b" and "0a0b" give the same
// two bytes. No digits, an odd number of them, or a pair Number cannot read gives no result, not a
// partial one.
std::optional<std::vector<uint8_t>> HexBytes(const std::vector<std::string>& words, size_t from) {
    std::string digits;
    for (size_t i = from; i < words.size(); ++i) digits += words[i];
    if (digits.empty() || digits.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < digits.size(); i += 2) {
        const auto v = Number("0x" + digits.substr(i, 2));
        if (!v) return std::nullopt;
        out.push_back(uint8_t(*v));
    }
    return out;
}

// Reads the packet part of a line, starting at w[from], into out. The spoken flag says whether the
// rule answers a spoken line, and so whether "{line}" may appear. Most fixed packets are built to
// bytes here and now; speech keeps its text, because PacketBytes can fill it only when a request
// arrives.
std::string ReadPacketLine(const std::vector<std::string>& w, size_t from, bool spoken, PacketLine& out) {
    // Clearing out first keeps fields of an earlier read from leaking into this line.
    out = PacketLine{};
    const std::string helper = from < w.size() ? w[from] : "";
    // Counts the words after the helper name: five words with from at 2 leave 2. The min keeps the
    // unsigned subtraction from wrapping when the line ends before the helper, which gives 0.
    const size_t args = w.size() - std::min(from + 1, w.size());
    auto textOk = [&](const std::string& text) { return spoken || text.find(kSpokenMark) == std::string::npos; };
    if (helper == "send") {
        const auto bytes = HexBytes(w, from + 1);
        if (!bytes) return "expected: send <hex bytes>";
        out.bytes = *bytes;
        return {};
    }
    if (helper == "map-move") {
        // Arguments are read only when the count is right. The same pattern runs through the
        // branches below: a wrong count leaves the values empty, and the test that follows stops
        // at them before it indexes a word that may not exist.
        const auto x = args == 3 ? Number(w[from + 2]) : std::nullopt;
        const auto y = args == 3 ? Number(w[from + 3]) : std::nullopt;
        if (!x || !y || *x > 0xffff || *y > 0xffff || w[from + 1].empty())
            return "expected: map-move \"<map file>\" <x> <y>";
        out.bytes = packets::MapChange(w[from + 1], int(*x), int(*y));
        return {};
    }
    if (helper == "appear") {
        std::vector<ZoneAppear> appear;
        const std::string fault = ReadAppearLine({w.begin() + long(from), w.end()}, appear);
        if (!fault.empty()) return fault;
        out.bytes = AppearStream(appear);
        // One line may describe several appearances, yet out.actor keeps only the first one's id.
        // This relies on ReadAppearLine leaving at least one entry whenever it reports no fault.
        out.actor = appear[0].args.id;
        return {};
    }
    if (helper == "say") {
        const auto actor = args == 2 ? Number(w[from + 1]) : std::nullopt;
        if (!actor || *actor == 0) return "expected: say <actor id> \"<text>\"";
        if (!textOk(w[from + 2])) return "{line} stands only in an answer to 0xf3";
        // The kind tells PacketBytes to build the speech later from actor and text; out.bytes
        // stays empty.
        out.kind = PacketLine::Kind::Say, out.actor = *actor, out.text = w[from + 2];
        return {};
    }
    if (helper == "say-own") {
        if (args != 1) return "expected: say-own \"<text>\"";
        if (!textOk(w[from + 1])) return "{line} stands only in an answer to 0xf3";
        out.kind = PacketLine::Kind::SayOwn, out.text = w[from + 1];
        return {};
    }
    if (helper == "param") {
        // A value may be negative: "-61".
        const bool negative = args == 2 && !w[from + 2].empty() && w[from + 2][0] == '-';
        const auto type = args == 2 ? Number(w[from + 1]) : std::nullopt;
        // The sign is cut off before Number reads the digits and put back afterwards: "-61" is
        // read as 61 and negated when the packet is built.
        const auto value = args == 2 ? Number(w[from + 2].substr(negative ? 1 : 0)) : std::nullopt;
        if (!type || *type > 0xffff || !value) return "expected: param <type> <value>";
        out.bytes = packets::ParamLine(int(*type), negative ? -int32_t(*value) : int32_t(*value));
        return {};
    }
    // Readers that return an optional sort out their own helper names: no value means the line is
    // not theirs and the search goes on, while a string, even an empty one, ends it. The false
    // marks a line read outside the plain "on" rule, which calls this reader itself with true.
    if (auto skill = ReadSkillAnswerLine(w, from, false, out)) return *skill;  // skill raises and delays
    if (helper == "skill-use") return ReadSkillUseLine({w.begin() + long(from), w.end()}, out.bytes);
    if (auto notice = ReadSkillNoticeLine({w.begin() + long(from), w.end()}, out.bytes)) return *notice;
    if (helper == "skill-cast") return ReadSkillCastLine({w.begin() + long(from), w.end()}, out.bytes);
    if (helper == "actor-effect") {
        // actor-effect <actor id> <effect id>: an effect by id on an actor (0x01F3).
        const auto actor = args == 2 ? Number(w[from + 1]) : std::nullopt;
        const auto effect = args == 2 ? Number(w[from + 2]) : std::nullopt;
        // The id is stored as a signed 32-bit number, hence the upper limit of 0x7fffffff.
        if (!actor || !effect || *effect > 0x7fffffff) return "expected: actor-effect <actor id> <effect id>";
        out.bytes = packets::ActorEffect(*actor, int32_t(*effect));
        out.actor = *actor;
        return {};
    }
    if (helper == "vanish") {
        // vanish <actor id> <reason>: the actor leaves sight (0x0080): 0 out of
        // sight, 1 died, 2 logged out, 3 teleported.
        const auto actor = args == 2 ? Number(w[from + 1]) : std::nullopt;
        const auto reason = args == 2 ? Number(w[from + 2]) : std::nullopt;
        if (!actor || !reason || *reason > 0xff) return "expected: vanish <actor id> <reason>";
        out.bytes = packets::ActorVanished(*actor, uint8_t(*reason));
        out.actor = *actor;
        return {};
    }
    if (helper == "item-gain") {
        // item-gain <index> <item id> <count> [type <n>]: added to the inventory.
        const bool typed = args == 5 && w[from + 4] == "type";
        // The three numbers are read for any count of three or more; the test below then accepts
        // exactly three words, or five with "type" in fourth place.
        const auto index = args >= 3 ? Number(w[from + 1]) : std::nullopt;
        const auto item = args >= 3 ? Number(w[from + 2]) : std::nullopt;
        const auto count = args >= 3 ? Number(w[from + 3]) : std::nullopt;
        // Without "type" the value is 0. With it, an unreadable number leaves this empty, so the
        // line is refused and does not fall back to 0.
        const auto type = typed ? Number(w[from + 5]) : std::optional<uint32_t>(0);
        if ((args != 3 && !typed) || !index || !item || !count || !type || *index > 0xffff || *item > 0xffff ||
            *count > 0xffff || *type > 0xff)
            return "expected: item-gain <index> <item id> <count> [type <n>]";
        packets::GainedItem gained;
        gained.index = uint16_t(*index);
        gained.itemId = uint16_t(*item);
        gained.count = uint16_t(*count);
        gained.type = uint8_t(*type);
        out.bytes = packets::ItemGained(kItemGained, gained);
        return {};
    }
    if (helper == "inventory") return ReadInventoryLine(w, from, out.bytes);  // the user's items
    if (auto companion = ReadCompanionPacketLine(w, from, out)) return *companion;  // homunculus and skills
    if (helper == "drop") return ReadDropLine(w, from, out.bytes);  // an item dropped on the ground
    if (auto bar = ReadShortcutsLine(w, from, out.bytes)) return *bar;  // the shortcut bar
    if (auto merge = ReadMergeLine(w, from, out.bytes)) return *merge;  // item merging
    if (helper == "friend-state") return ReadFriendStateLine({w.begin() + long(from), w.end()}, out.bytes);
    if (auto guild = ReadGuildPacketLine({w.begin() + long(from), w.end()}, out)) return *guild;  // the user's guild
    if (auto mail = ReadMailPacketLine({w.begin() + long(from), w.end()}, out.bytes)) return *mail;
    if (helper == "boss-notice") {
        std::optional<uint32_t> v[5];
        // The count sits in the loop condition, so no word is touched unless all six arguments are
        // there. The sixth, the name, is taken as text below.
        for (size_t i = 0; i < 5 && args == 6; ++i) v[i] = Number(w[from + 1 + i]);
        if (args != 6 || !v[0] || !v[1] || !v[2] || !v[3] || !v[4] || *v[0] > 3 || *v[3] > 0xffff || *v[4] > 0xffff)
            return "expected: boss-notice <kind> <x> <y> <hours> <minutes> \"<name>\"";
        out.bytes = packets::BossNotice(uint8_t(*v[0]), int32_t(*v[1]), int32_t(*v[2]), uint16_t(*v[3]), uint16_t(*v[4]),
                                        w[from + 6]);
        return {};
    }
    if (helper == "actor-name") {
        // actor-name <actor id> "<name>": the name an actor goes by (0x0095).
        const auto actor = args == 2 ? Number(w[from + 1]) : std::nullopt;
        if (!actor || w[from + 2].empty() || w[from + 2].size() > 23) return "expected: actor-name <actor id> \"<name>\" (23 bytes at most)";
        out.bytes = packets::ActorName(*actor, w[from + 2]);
        return {};
    }
    if (helper == "compass") {
        // compass <npc id> <kind> <x> <y> <mark id> <colour>: a mark on the minimap (0x0144).
        std::optional<uint32_t> v[6];
        for (size_t i = 0; i < 6 && args == 6; ++i) v[i] = Number(w[from + 1 + i]);
        if (args != 6 || !v[0] || !v[1] || !v[2] || !v[3] || !v[4] || !v[5] || *v[4] > 0xff)
            return "expected: compass <npc id> <kind> <x> <y> <mark id> <colour>";
        out.bytes = packets::CompassMark(*v[0], *v[1], *v[2], *v[3], uint8_t(*v[4]), *v[5]);
        return {};
    }
    if (helper == "navigate") {
        // navigate <map> <x> <y> kind <k> options <code>: the server asks the
        // route finder to guide the user (0x08E2, quiet, goal id 1002).
        std::optional<uint32_t> v[4];
        const bool shaped = args == 7 && w[from + 4] == "kind" && w[from + 6] == "options";
        if (shaped) {
            v[0] = Number(w[from + 2]);
            v[1] = Number(w[from + 3]);
            v[2] = Number(w[from + 5]);
            v[3] = Number(w[from + 7]);
        }
        // When the shape is wrong this refers to the helper word itself, an index known to exist;
        // the test below stops at the shape before it looks at the map.
        const std::string& map = w[from + (shaped ? 1 : 0)];
        // Coordinates end at 0x7fff because they are passed on as signed 16-bit numbers, and kind
        // and options must each fit one byte.
        if (!shaped || map.empty() || map.size() > 15 || !v[0] || !v[1] || !v[2] || !v[3] || *v[0] > 0x7fff ||
            *v[1] > 0x7fff || *v[2] > 0xff || *v[3] > 0xff)
            return "expected: navigate <map> <x> <y> kind <k> options <code> (a map of 15 bytes at most)";
        out.bytes = packets::NavigateTo(uint8_t(*v[2]), uint8_t(*v[3]), 1, map, int16_t(*v[0]), int16_t(*v[1]), 1002);
        return {};
    }
    if (helper == "hunt-count") {
        std::optional<uint32_t> v[4];
        for (size_t i = 0; i < 4 && args == 4; ++i) v[i] = Number(w[from + 1 + i]);
        // The needed and killed counts become signed 16-bit numbers, so anything above 0x7fff
        // would turn negative.
        if (args != 4 || !v[0] || !v[1] || !v[2] || !v[3] || *v[2] > 0x7fff || *v[3] > 0x7fff)
            return "expected: hunt-count <quest id> <monster id> <needed> <killed>";
        out.bytes = packets::HuntCounts(0x02B5, {{*v[0], *v[1], int16_t(*v[2]), int16_t(*v[3])}});
        return {};
    }
    if (auto party = ReadPartyPacketLine(w, from, out.bytes, out.actor)) return *party;  // the user's party
    if (auto whisper = ReadWhisperPacketLine(w, from, out.bytes)) return *whisper;  // whispers and broadcasts
    if (auto sign = ReadSignPacketLine(w, from, out.bytes)) return *sign;  // signs, clan, rankings, sounds, rates
    if (auto booking = ReadBookingPacketLine(w, from, out.bytes)) return *booking;  // a new party advertisement
    if (auto craft = ReadCraftingPacketLine({w.begin() + long(from), w.end()}, out.bytes)) return *craft;  // crafting lists
    // Reached when no reader claimed the line. An empty helper means the rule stopped before its
    // packet part, or that the word there was empty.
    return helper.empty() ? "a packet line must follow" : "unknown packet line " + helper;
}

// Reads one rule line; w must hold at least one word. No value means the line is not a rule known
// here, so the caller can try elsewhere; an empty string means it was read; other text is the
// fault. The branches in this function store a rule only when there is no fault, so a bad line
// adds nothing.
std::optional<std::string> ReadRuleLine(const std::vector<std::string>& w, ScriptRules& rules) {
    const std::string& what = w[0];
    if (auto social = ReadSocialLine(w, rules)) return social;  // guild emblems and friends
    if (auto mail = ReadMailLine(w, rules)) return mail;  // letters for the user
    if (auto whisper = ReadWhisperLine(w, rules)) return whisper;  // scripted players' whisper replies
    if (auto booking = ReadBookingLine(w, rules)) return booking;  // the answer to a party search
    if (what == "at" || what == "every") {
        const auto ms = w.size() > 1 ? Number(w[1]) : std::nullopt;
        const uint32_t fewest = what == "every" ? kFewestEveryMs : 0;
        if (!ms) return "expected: " + what + " <ms> <packet line>";
        if (*ms < fewest || *ms > kMostMs)
            return what + " takes " + std::to_string(fewest) + " to " + std::to_string(kMostMs) + " ms";
        // The last field is the time of the first sending. It starts as the period itself, so
        // "every 5000" first fires at 5000 ms, while "every 5000 from 0" fires as soon as the
        // clock is asked.
        ScriptTimed timed{*ms, what == "every", {}, *ms};
        // "every <ms> from <ms>": the first beat at the second time.
        size_t from = 2;
        if (what == "every" && w.size() > 3 && w[2] == "from") {
            const auto first = Number(w[3]);
            if (!first || *first > kMostMs) return "every: expected from <ms> (0 to " + std::to_string(kMostMs) + ")";
            timed.firstMs = *first;
            from = 4;
        }
        std::string fault = ReadPacketLine(w, from, false, timed.packet);
        // A timed packet has no request behind it, so the kinds that are built from a request are
        // refused here.
        if (fault.empty() && timed.packet.kind == PacketLine::Kind::GuildLeft) fault = kGuildLeftOnly;
        if (fault.empty() && timed.packet.kind == PacketLine::Kind::GuildEcho) fault = GuildEchoOnly(timed.packet);
        if (fault.empty()) rules.timed.push_back(timed);
        return fault;
    }
    if (what == "on-contact") {
        // The client's contact request (0x0090) naming that NPC.
        const auto npc = w.size() > 1 ? Number(w[1]) : std::nullopt;
        if (!npc || *npc == 0) return "expected: on-contact <npc id> <packet line>";
        // The match sits at offset 2, right behind the packet id.
        ScriptAnswer answer{kNpcContact, {ScriptMatch{2, {}}}, {}, {}};
        // The id is spread over four bytes, low byte first: NPC 300 becomes 2c 01 00 00.
        for (size_t i = 0; i < 4; ++i) answer.matches[0].bytes.push_back(uint8_t(*npc >> (8 * i)));
        std::string fault = ReadPacketLine(w, 2, false, answer.packet);
        if (fault.empty() && answer.packet.kind == PacketLine::Kind::GuildLeft) fault = kGuildLeftOnly;
        if (fault.empty() && answer.packet.kind == PacketLine::Kind::GuildEcho) fault = GuildEchoOnly(answer.packet);
        if (fault.empty()) rules.answers.push_back(answer);
        return fault;
    }
    if (what == "on-say-effect") {
        // A spoken "effect <n>" answered with that effect on the actor.
        const auto actor = w.size() == 2 ? Number(w[1]) : std::nullopt;
        if (!actor || *actor == 0) return "expected: on-say-effect <actor id>";
        // The said text stays empty, so this rule matches every spoken line. Answers then skips
        // the lines that do not hold an effect number.
        ScriptAnswer answer{kSpoken, {}, {}, {}};
        answer.packet.kind = PacketLine::Kind::SpokenEffect;
        answer.packet.actor = *actor;
        rules.answers.push_back(answer);
        return std::string();
    }
    if (what == "on-say") {
        if (w.size() < 2 || w[1].empty()) return "expected: on-say \"<text>\" <packet line>";
        // The last field is the text the user must say. It is compared with the whole of the words
        // after the speaker's name, so "hi" does not answer "hi there".
        ScriptAnswer answer{kSpoken, {}, {}, w[1]};
        std::string fault = ReadPacketLine(w, 2, true, answer.packet);
        if (fault.empty() && answer.packet.kind == PacketLine::Kind::GuildLeft) fault = kGuildLeftOnly;
        if (fault.empty() && answer.packet.kind == PacketLine::Kind::GuildEcho) fault = GuildEchoOnly(answer.packet);
        if (fault.empty()) rules.answers.push_back(answer);
        return fault;
    }
    if (what != "on") return std::nullopt;
    const auto id = w.size() > 1 ? Hex(w[1]) : std::nullopt;
    if (!id || *id > 0xffff) return "expected: on <id> [<match>...] <packet line>";
    ScriptAnswer answer{uint16_t(*id), {}, {}, {}};
    size_t i = 2;
    // Match words end at the first word that has no '@' and does not begin with "char=". That word
    // is the helper, so an '@' in its later arguments, such as a spoken text, is left alone.
    for (; i < w.size() && (w[i].find('@') != std::string::npos || w[i].rfind("char=", 0) == 0); ++i) {
        if (w[i].rfind("char=", 0) == 0) {
            const auto character = Number(w[i].substr(5));
            // Zero is refused because a stored 0 means any character, and that same 0 shows that
            // no "char=" has been read yet, which is how a second one is caught.
            if (!character || *character == 0 || *character > 0x7fffffff || answer.character != 0)
                return "bad match " + w[i] + " (char=<character id>, once)";
            answer.character = uint32_t(*character);
            continue;
        }
        const auto match = ReadMatch(w[i]);
        if (!match) return "bad match " + w[i] + " (@<offset>=<hex bytes> or u8|u16|u32@<offset>=<n>)";
        answer.matches.push_back(*match);
    }
    std::string fault;
    // Tried first and with true, since the skill kinds that need the request are read for an
    // answer here. ReadPacketLine would call the same reader with false.
    if (auto skill = ReadSkillAnswerLine(w, i, true, answer.packet)) fault = *skill;  // skill raises and delays
    else fault = ReadPacketLine(w, i, answer.id == kSpoken, answer.packet);
    if (fault.empty() && answer.packet.kind == PacketLine::Kind::GuildLeft && answer.id != kGuildLeave)
        fault = kGuildLeftOnly;
    // For a GuildEcho packet the ms field holds the id of the request it belongs to, not a time,
    // and the rule must be for that id.
    if (fault.empty() && answer.packet.kind == PacketLine::Kind::GuildEcho && answer.id != answer.packet.ms)
        fault = GuildEchoOnly(answer.packet);
    if (fault.empty()) rules.answers.push_back(answer);
    return fault;
}

// Takes the text out of a spoken-line request: it starts after four header bytes and ends at the
// first zero, or at the end of the packet if there is none. Other packets, and those without a
// byte of text, give an empty string.
std::string SpokenLine(const std::vector<uint8_t>& packet) {
    if (packet.size() <= 4 || (packet[0] | packet[1] << 8) != kSpoken) return {};
    const auto begin = packet.begin() + 4;
    return std::string(begin, std::find(begin, packet.end(), uint8_t(0)));
}

// Drops the speaker's name: "Name : hello" gives "hello". Only the first mark counts, so a later "
// : " stays part of the words, and a line without a mark is returned whole.
std::string SaidWords(const std::string& spoken) {
    const size_t colon = spoken.find(kSpeakerMark);
    return colon == std::string::npos ? spoken : spoken.substr(colon + std::string(kSpeakerMark).size());
}

// Reads "effect 12" as 12. The prefix must match exactly and only digits may follow, so a sign or
// a trailing space gives no value.
std::optional<int32_t> SaidEffect(const std::string& said) {
    constexpr const char* kWord = "effect ";
    constexpr size_t kMostDigits = 5;
    if (said.rfind(kWord, 0) != 0) return std::nullopt;
    const std::string digits = said.substr(std::string(kWord).size());
    // At most five digits keeps the number at 99999 or below, so std::stoi cannot throw for being
    // out of range.
    if (digits.empty() || digits.size() > kMostDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return int32_t(std::stoi(digits));
}

// Builds the bytes of one packet line at the moment of sending. An empty result means there is
// nothing to send. The spoken line is used by speech and by SpokenEffect; sent is how often this
// line has gone out before and matters only for a series.
std::vector<uint8_t> PacketBytes(const PacketLine& line, const std::string& spoken, size_t sent) {
    switch (line.kind) {
    case PacketLine::Kind::Say: return packets::ActorSpeech(line.actor, Filled(line.text, spoken));
    case PacketLine::Kind::SayOwn: return packets::OwnSpeech(Filled(line.text, spoken));
    case PacketLine::Kind::SpokenEffect: {
        const auto effect = SaidEffect(SaidWords(spoken));
        return effect ? packets::ActorEffect(line.actor, *effect) : std::vector<uint8_t>{};
    }
    // These kinds need the request itself, which is not passed here, so Answers handles them
    // before it calls this function.
    case PacketLine::Kind::SkillUp:
    case PacketLine::Kind::Cooldown:
    case PacketLine::Kind::GuildLeft:
    case PacketLine::Kind::GuildEcho: return {};  // answers only (Answers)
    case PacketLine::Kind::Bytes: break;
    }
    // A series steps through its packets and then stays on the last: with three packets, sendings
    // 0, 1, 2 and 3 use entries 0, 1, 2 and 2.
    if (!line.series.empty()) return line.series[std::min(sent, line.series.size() - 1)];
    return line.bytes;
}

// Collects the packets for one request. Every rule that fits adds its own, in the order the rules
// were stored, so several rules for one id all answer. The caller supplies raise for skill raises
// and the id of the user's character for rules limited by "char=".
std::vector<std::vector<uint8_t>> Answers(const ScriptRules& rules, const std::vector<uint8_t>& request,
                                          const RaiseAnswer& raise, uint32_t character) {
    std::vector<std::vector<uint8_t>> out;
    if (request.size() < 2) return out;
    // The id is the first two bytes, low byte first, which is why a shorter request gets no
    // answer.
    const uint16_t id = uint16_t(request[0] | request[1] << 8);
    const std::string spoken = SpokenLine(request);
    for (const ScriptAnswer& answer : rules.answers)
        if (answer.id == id && (answer.character == 0 || answer.character == character) && (answer.said.empty() || SaidWords(spoken) == answer.said) && std::all_of(answer.matches.begin(), answer.matches.end(),
                                           [&](const ScriptMatch& m) { return Holds(request, m); })) {
            // --- skill raises and delays ---
            if (answer.packet.kind == PacketLine::Kind::Cooldown) {
                // An empty delay is dropped, so a request that CooldownAnswer makes nothing of
                // does not put an empty packet in the list.
                if (auto delay = CooldownAnswer(answer.packet.ms, request); !delay.empty()) out.push_back(delay);
                continue;
            }
            if (answer.packet.kind == PacketLine::Kind::SkillUp) {
                // raise may be unset, in which case the rule stays silent. It can also return
                // several packets, and their order is kept.
                if (raise)
                    for (auto& bytes : raise(request)) out.push_back(std::move(bytes));
                continue;
            }
            // --- end of skill raises and delays ---
            if (answer.packet.kind == PacketLine::Kind::GuildEcho) {
                if (auto echo = GuildEchoAnswer(answer.packet, request); !echo.empty()) out.push_back(echo);
                continue;
            }
            if (answer.packet.kind == PacketLine::Kind::GuildLeft) {
                if (auto left = GuildLeftAnswer(request, answer.packet.text); !left.empty()) out.push_back(left);
                continue;
            }
            // PacketBytes would return no bytes for speech without an effect number, and an empty
            // packet would then be queued.
            if (answer.packet.kind == PacketLine::Kind::SpokenEffect && !SaidEffect(SaidWords(spoken))) continue;
            out.push_back(PacketBytes(answer.packet, spoken));
        }
    return out;
}

// Fixes time zero and the first due time of each entry. Later calls do nothing, so a repeated
// Start does not set the schedule back or send one-time packets again.
void ScriptClock::Start(uint32_t nowMs) {
    if (m_started) return;
    m_started = true;
    m_startMs = nowMs;
    for (size_t i = 0; i < m_timed.size(); ++i) m_next[i] = m_timed[i].firstMs;
}

// Returns the packets due by now, at most one per entry in a call, and moves each of those entries
// on. Before Start it returns nothing, so it may be called early.
std::vector<std::vector<uint8_t>> ScriptClock::Due(uint32_t nowMs) {
    std::vector<std::vector<uint8_t>> out;
    if (!m_started) return out;
    // Unsigned subtraction gives the right span even when the millisecond counter passes its top:
    // a start at 0xFFFFFF00 and a now of 0x100 make 512.
    const uint32_t elapsed = nowMs - m_startMs;
    for (size_t i = 0; i < m_timed.size(); ++i) {
        // An empty next time marks a one-time entry that has already been sent.
        if (!m_next[i] || elapsed < *m_next[i]) continue;
        // The count is raised after use, so the first sending gets 0 and picks the first packet of
        // a series.
        out.push_back(PacketBytes(m_timed[i].packet, {}, m_sent[i]++));
        if (!m_timed[i].repeats) m_next[i].reset();
        else {
            // A step later than a whole period skips the missed ones.
            const uint32_t next = *m_next[i] + m_timed[i].ms;
            // Normally the next time is counted from the due time, so small delays do not add up:
            // due at 1000 with a period of 1000 and called at 1200, it is next due at 2000. Called
            // at 3500, 2000 has passed already, so it becomes 4500 and the beat shifts.
            m_next[i] = next > elapsed ? next : elapsed + m_timed[i].ms;
        }
    }
    return out;
}

} // namespace testserver
