/*
 * Turns the text of a test script into a CharScript or ZoneScript, one directive a line, or into
 * nothing and one fault with its line number. ReadLines splits the text into words and hands each
 * line that has any to a reader, which fills the script in place and returns an empty text when it
 * took the line. The character reader works on the whole script or, after an account line, on that
 * account's own. The zone reader passes through ZoneBlockLine, which keeps the state of an open
 * npc block, before ZoneLine. Lines act in the order written, so several refer only to what stands
 * above them.
 */
#include "testserver/char_script.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "testserver/script_words.h"

namespace testserver {
namespace {

using Line = std::vector<std::string>;
// Returns an empty text when the line (of that number) was taken, else what
// is wrong with it.
using LineReader = std::function<std::string(const Line&, int number)>;

std::string LineFault(int number, const std::string& fault) { return "line " + std::to_string(number) + ": " + fault; }

// Stops at the first fault. What the lines above it stored stays in the caller's script, so both
// parsers return nothing then instead of the half-filled script.
bool ReadLines(const std::string& text, const LineReader& read, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto words = Words(line);
        // Blank lines are skipped but still counted, so the number in a fault matches the text.
        // Readers never get an empty line, which is why they may use w[0] unchecked.
        std::string fault = !words ? "unclosed quote" : words->empty() ? "" : read(*words, number);
        if (!fault.empty()) {
            if (error) *error = LineFault(number, fault);
            return false;
        }
    }
    return true;
}

// The number of word `i`, held to `most`.
std::optional<uint32_t> At(const Line& w, size_t i, uint32_t most = 0xffffffffu) {
    // A word past the end, a word that is no number and a number above `most` all give nothing.
    // Callers can therefore ask for a word before they have checked the line's length.
    const auto v = i < w.size() ? Number(w[i]) : std::nullopt;
    if (!v || *v > most) return std::nullopt;
    return v;
}

// The character joins the list only after its last field was read, so a faulty line adds none.
std::string Char(const Line& w, CharScript& s) {
    const auto id = At(w, 1), slot = At(w, 2, 255);
    if (w.size() < 5 || !id || !slot) return "expected: char <id> <slot> \"<name>\" \"<map>\"";
    CharRecord c;
    c.id = *id, c.slot = uint8_t(*slot), c.name = w[3], c.map = w[4];
    // Fields come as a name and one number, hence the step of two; stats is the exception and
    // moves `i` on itself.
    for (size_t i = 5; i < w.size(); i += 2) {
        if (w[i] == "stats") {  // six statistics, Str to Luk
            for (size_t k = 0; k < c.stats.size(); ++k) {
                const auto stat = At(w, i + 1 + k, 255);
                if (!stat) return "stats: six numbers up to 255 must follow";
                c.stats[k] = uint8_t(*stat);
            }
            // With stats at word 5 the six numbers are words 6 to 11. Adding 5 here and 2 in the
            // loop header gives 12, the next field's name.
            i += c.stats.size() - 1;
            continue;
        }
        const auto v = At(w, i + 1);
        if (!v) return "a number must follow " + w[i];
        // The number is read twice, at full width and held to 16 bits, to tell a missing number
        // from one that is too large. For "level 70000" `v` holds 70000 and `small` is empty, so
        // the line falls through to the "is too large" fault; exp and delete take the full 32
        // bits.
        const auto small = At(w, i + 1, 0xffff);
        if (w[i] == "job" && small) c.job = uint16_t(*v);
        else if (w[i] == "level" && small) c.level = uint16_t(*v);
        else if (w[i] == "job-level" && small) c.jobLevel = uint16_t(*v);
        else if (w[i] == "exp") c.exp = *v;
        else if (w[i] == "hp" && *v <= 0x7fffffffu) c.hp = *v;
        else if (w[i] == "sp" && small) c.sp = uint16_t(*v);
        else if (w[i] == "delete") c.deleteSeconds = *v;
        else if (w[i] == "job" || w[i] == "level" || w[i] == "job-level" || w[i] == "hp" || w[i] == "sp")
            return w[i] + " " + w[i + 1] + " is too large";
        else return "unknown field " + w[i];
    }
    s.chars.push_back(c);
    return {};
}

// rename <character id> allowed [answer <code>] | rename <character id> answer <code>
std::string RenameLine(const Line& w, CharScript& s) {
    const char* usage = "expected: rename <character id> allowed [answer <code>] | rename <result>";
    const auto id = At(w, 1);
    CharRecord* c = nullptr;
    // Only characters already read into `s` are found, so the char line must come first, and
    // inside an account block it must be one of that account's. If two share the id, the later one
    // is taken.
    for (CharRecord& r : s.chars)
        if (id && r.id == *id) c = &r;
    if (!c) return id ? "rename: no char " + w[1] + " above" : usage;
    for (size_t i = 2; i < w.size(); ++i) {
        // Each "allowed" sets the count to 1, it does not add up. The "answer" branch steps `i`
        // over its code, so "rename 150000 answer 4" reads word 3 as the code and the loop ends.
        if (w[i] == "allowed") c->renamesLeft = 1;
        else if (w[i] == "answer" && At(w, i + 1, 0xffff)) c->renameAnswer = uint16_t(*At(w, ++i));
        else return usage;
    }
    // Two words get here only when the number does not fit a 16-bit result, as in "rename 150000";
    // an id with nothing after it is a fault.
    return w.size() > 2 ? "" : usage;
}

// The one-line returns use the comma operator: the value is stored first, then the empty text
// reports success. A known word with an unfit value matches no branch and ends at "cannot read".
std::string CharLine(const Line& w, CharScript& s) {
    const std::string& what = w[0];
    if (what == "char") return Char(w, s);
    if (what == "account-id" && At(w, 1)) return s.accountId = *At(w, 1), "";
    if (what == "pin-state" && At(w, 1, 0xffff)) return s.pinState = uint16_t(*At(w, 1)), "";
    if (what == "pin-seed" && At(w, 1)) return s.pinSeed = *At(w, 1), "";
    if (what == "pin") {
        if (w.size() != 2 || w[1].size() != 4 || w[1].find_first_not_of("0123456789") != std::string::npos)
            return "expected: pin <four digits>";
        // The PIN stays text so that leading zeros count: "0042" keeps its four digits for
        // PinMatches, which compares them one by one.
        return s.pin = w[1], "";
    }
    // Must stand before the general rename branch, since RenameLine would take this number for a
    // character id.
    if (what == "rename" && w.size() == 2 && At(w, 1, 0xffff)) return s.renameResult = uint16_t(*At(w, 1)), "";
    if (what == "rename") return RenameLine(w, s);
    if (what == "zone-map" && w.size() == 2) return s.zoneMap = w[1], "";
    if (what == "list" && w.size() == 2) {
        using F = CharScript::ListForm;
        if (w[1] == "classic") s.form = F::Classic;
        else if (w[1] == "plain") s.form = F::Plain;
        else if (w[1] == "paged") s.form = F::Paged;
        else if (w[1] == "unified") s.form = F::Unified;
        else return "unknown list form " + w[1];
        return {};
    }
    if (what == "zone" && w.size() == 3) {
        const auto ip = Address(w[1]);
        const auto port = At(w, 2, 0xffff);
        if (!ip || !port) return "expected: zone <a.b.c.d> <port>";
        std::copy(ip->begin(), ip->end(), s.zoneIp);
        s.zonePort = uint16_t(*port);
        return {};
    }
    if (what == "map-state" && w.size() == 3 && At(w, 1)) return s.mapStates.push_back({*At(w, 1), w[2]}), "";
    // CharServer refuses for values from 0 up, so code 0 is a refusal as well. The limit of 255 is
    // the single byte the reply has for it.
    if ((what == "create" || what == "delete") && w.size() == 3 && w[1] == "refuse" && At(w, 2, 255))
        return (what == "create" ? s.createRefusal : s.deleteRefusal) = int(*At(w, 2)), "";
    return "cannot read: " + what;
}

// Readers that return an optional are asked in turn: nothing means the line is not theirs and the
// search goes on, while a text ends it, empty for taken or else the fault.
std::string ZoneLine(const Line& w, ZoneScript& s) {
    const std::string& what = w[0];
    if (what == "accept" && w.size() >= 2 && (w[1] == "0x73" || w[1] == "0x2eb")) {
        s.withBalloon = w[1] == "0x2eb";
        if (w.size() == 4 && w[2] == "balloon" && At(w, 3, 255)) s.balloon = uint8_t(*At(w, 3));
        else if (w.size() != 2) return "expected: accept 0x73|0x2eb [balloon <n>]";
        return {};
    }
    if (what == "tick" && At(w, 1)) return s.tick = *At(w, 1), "";
    if (what == "appear") {  // actors appearing, on the map of the grid line above (maps and warps)
        std::string fault = ReadAppearLine(w, s.appears);
        // The new actor is the last in the list, and it gets the map in force at this line. A grid
        // line further down does not move it.
        if (fault.empty()) s.appears.back().map = s.moves.maps.lineMap;
        return fault;
    }
    if (what == "unit") {  // skill units on the ground, on the map of the grid line above
        std::string fault = ReadUnitLine(w, s.units);
        if (fault.empty()) s.units.back().map = s.moves.maps.lineMap;
        return fault;
    }
    if (what == "expect" && At(w, 1, 0xffff)) return s.expected.push_back(uint16_t(*At(w, 1))), "";
    // The limits are the bits ZoneAccept has: ten each for x and y, four for the direction, packed
    // into three bytes. Cell 150 100 4 becomes 37, 134, 68; larger values would spill or be cut.
    if (what == "cell" && At(w, 1, 1023) && At(w, 2, 1023) && At(w, 3, 15)) {
        s.x = int(*At(w, 1)), s.y = int(*At(w, 2)), s.dir = int(*At(w, 3));
        return {};
    }
    if (auto moves = ReadZoneMoveLine(w, s.moves)) return *moves;  // --- walking lines ---
    // --- the local world's walking actors and answers ---
    if (what == "wander") {
        std::string fault = ReadWanderLine(w, s.appears, s.moves.grid != nullptr, s.wanderers);
        if (fault.empty()) s.wanderers.back().map = s.moves.maps.lineMap;  // maps and warps
        return fault;
    }
    if (what == "fight") return ReadFightLine(w, s.appears, s.fighters);
    if (what == "heal") return ReadHealLine(w, s.heals);  // healing items
    if (what == "face-user") return ReadFaceUserLine(w, s.appears, s.moves);
    if (what == "party") return ReadPartyLine(w, s.party);  // the user's party
    if (what == "booking-party") {  // a party found on the booking board
        // ZoneServer looks parties up by name, so a booked party must not share the user's party
        // name. The check sees only a party line above this one.
        if (s.party && w.size() > 1 && w[1] == s.party->name) return "booking-party: \"" + w[1] + "\" is the user's party";
        return ReadBookingPartyLine(w, s.bookedParties, s.rules.answers);
    }
    if (what == "trader") return ReadTraderLine(w, s.appears, s.traders);  // the trader
    if (what == "shop") return ReadShopLine(w, s.appears, s.shops);  // the NPC shops
    if (what == "stock-shop") return ReadStockShopLine(w, s.appears, s.stockShops);
    if (what == "talk") {  // a shop keeper's greeting
        const auto npc = w.size() > 1 ? At(w, 1) : std::nullopt;
        // Only shops from shop lines above count here; those of stock-shop are kept in another
        // list.
        const bool keepsShop = npc && std::any_of(s.shops.begin(), s.shops.end(),
                                                  [&](const ZoneShop& shop) { return shop.npcId == *npc; });
        return ReadShopTalkLine(w, keepsShop, s.talks);
    }
    if (what == "buys") return ReadBuysLine(w, s.buyers);  // npcs buying the user's items
    if (auto post = ReadPostLine(w, s.post)) return *post;  // the mail box and the cash shop
    if (auto auction = ReadAuctionLine(w, s.auction)) return *auction;  // the auction house and the bank
    if (auto queue = ReadEntryQueueLine(w, s.entryQueues)) return *queue;  // the battleground queues
    if (what == "storage") return ReadStorageLine(w, s.appears, s.storages);  // the storage keepers
    if (what == "cart" || what == "vending-slots" || what == "shop-buyer")
        return ReadCartLine(w, s.cart);  // the cart, the vending shop and its buyers
    // --- end of the local world's walking actors and answers ---
    if (what == "companion") return ReadCompanionLine(w, s.companions);
    if (what == "stats") return ReadStatsLine(w, s.stats);  // the user's statistics
    if (what == "companion-walk") return ReadCompanionWalkLine(w, s.companions);
    // ReadRuleLine does not say which list it added to, so the sizes from before the call tell
    // whether the new rule is a timed one or an answer.
    const size_t timed = s.rules.timed.size(), answers = s.rules.answers.size();
    if (auto rule = ReadRuleLine(w, s.rules)) {
        if (!rule->empty()) return *rule;
        // An invitation invites into the script's party.
        if (s.rules.timed.size() > timed) return CheckInvitation(s.rules.timed.back().packet.bytes, s.party);
        if (s.rules.answers.size() > answers) return CheckInvitation(s.rules.answers.back().packet.bytes, s.party);
        return {};
    }
    return "cannot read: " + what;
}

// The lines of one actor: "npc <id>" up to "end". Inside, only the lines
// that belong to an actor, and every actor they name is the block's.
struct NpcBlock {
    uint32_t id = 0;
    // Where the block was opened, for faults found only later, at the next npc line or at the end
    // of the text.
    int line = 0;
};

std::string ZoneBlockLine(const Line& w, int number, ZoneScript& s, std::optional<NpcBlock>& block) {
    const std::string& what = w[0];
    if (what == "npc") {
        if (block) return "npc " + std::to_string(block->id) + " (line " + std::to_string(block->line) + ") has no end";
        const auto id = w.size() == 2 ? At(w, 1) : std::nullopt;
        // Id 0 is refused because further down 0 means that a line named no actor.
        if (!id || *id == 0) return "expected: npc <actor id>";
        block = NpcBlock{*id, number};
        return {};
    }
    if (what == "end") {
        if (!block) return "end without npc";
        if (w.size() != 1) return "expected: end";
        block.reset();
        return {};
    }
    // Outside a block lines go straight to ZoneLine, so ReadTalkLine sees only those inside one,
    // and sees them before the list of allowed words is checked.
    if (!block) return ZoneLine(w, s);
    if (auto talk = ReadTalkLine(w, block->id, s.talks)) return *talk;  // npc conversations
    if (what != "appear" && what != "wander" && what != "fight" && what != "at" && what != "every" && what != "on" &&
        what != "on-contact")
        return what + " does not belong in an npc block";
    // The sizes before the call show afterwards which list grew, and so where to find the actor
    // the line named.
    const size_t appears = s.appears.size(), timed = s.rules.timed.size(), answers = s.rules.answers.size();
    const std::string fault = ZoneLine(w, s);
    if (!fault.empty()) return fault;
    uint32_t named = 0;
    if (s.appears.size() > appears) named = s.appears.back().args.id;
    else if (s.rules.timed.size() > timed) named = s.rules.timed.back().packet.actor;
    else if (s.rules.answers.size() > answers) named = s.rules.answers.back().packet.actor;
    else if (what == "wander") named = s.wanderers.back().actorId;
    else if (what == "fight") named = s.fighters.back().actorId;
    // Checked after the line was stored, which is enough because a fault discards the whole
    // script. In the block of npc 110 a wander line for 111 fails; a packet that names no actor
    // passes.
    if (named != 0 && named != block->id)
        return "actor " + std::to_string(named) + " in the block of npc " + std::to_string(block->id);
    return {};
}

} // namespace

std::optional<CharScript> ParseCharScript(const std::string& text, std::string* error) {
    CharScript script;
    // After "account <id>": the list, char and rename lines of that account.
    std::optional<size_t> account;
    const auto read = [&](const Line& w, int) -> std::string {
        if (w[0] == "account") {
            const auto id = w.size() == 2 ? At(w, 1) : std::nullopt;
            if (!id) return "expected: account <account id>";
            // The account starts from CharScript's defaults: list and char lines above the first
            // account line are not carried over.
            CharScript own;
            own.accountId = *id;
            script.accounts.push_back(own);
            // An index and not a pointer, because the next push_back may move the accounts.
            account = script.accounts.size() - 1;
            return {};
        }
        // There is no line that closes an account, so directives for the whole server, such as pin
        // or zone, must stand above the first one.
        if (!account) return CharLine(w, script);
        if (w[0] != "list" && w[0] != "char" && w[0] != "rename") return w[0] + " does not belong in an account block";
        return CharLine(w, script.accounts[*account]);
    };
    if (!ReadLines(text, read, error)) return std::nullopt;
    return script;
}

// A shop's `talks` flag is set only after the whole text was read, so the conversation may stand
// above or below the shop line.
std::optional<ZoneScript> ParseZoneScript(const std::string& text, std::string* error) {
    ZoneScript script;
    std::optional<NpcBlock> block;
    const auto read = [&](const Line& w, int number) { return ZoneBlockLine(w, number, script, block); };
    if (!ReadLines(text, read, error)) return std::nullopt;
    // The text ran out inside a block. The fault names the line that opened it, since the last
    // line would not help find it.
    if (block) {
        if (error) *error = LineFault(block->line, "npc " + std::to_string(block->id) + " has no end");
        return std::nullopt;
    }
    // A shop keeper with a conversation answers the contact with it alone.
    for (ZoneShop& shop : script.shops)
        shop.talks = std::any_of(script.talks.begin(), script.talks.end(),
                                 [&](const ZoneTalk& talk) { return talk.npc == shop.npcId; });
    return script;
}

} // namespace testserver
