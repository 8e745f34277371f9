/*
 * Turns one script line about chat rooms, clans, player shops, sounds, logs or memorial dungeons
 * into the bytes of a server packet. ReadSignPacketLine picks a reader by the helper word at
 * words[from]; the reader checks word count, number ranges and text lengths, then hands the values
 * to a packet builder. An empty text means the bytes were written, another text is the fault, and
 * no value means the helper is unknown here. The bytes are assigned last, so a refused line leaves
 * the caller's buffer as it was. Nothing is kept between lines, but the memorial reader also
 * depends on the clock.
 */
#include "testserver/zone_signs.h"

#include <array>
#include <ctime>

#include "packets/character_packets_looks.h"
#include "packets/friend_packets.h"
#include "packets/companion_packets.h"
#include "packets/guild_notice_packets.h"
#include "packets/shop_packets.h"
#include "packets/trade_packets.h"
#include "packets/zone_list_packets.h"
#include "packets/zone_social_packets.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

// A name fills at most 23 bytes of its 24-byte field, then its zero.
constexpr size_t kMostNameBytes = 23, kMostMapBytes = 15, kMostRoomTitleBytes = 60, kMostClanChatBytes = 220;
// Size of the ranking arrays as well as the most pairs a line may give; RankingLine's test against
// it keeps names[i] and points[i] within bounds.
constexpr size_t kRanks = 10;
constexpr size_t kMostRoomMembers = 100, kMostShopTitleBytes = 79, kMostShopRows = 100;
constexpr uint32_t kMostRelations = 255;

// Counts bytes, not characters, and refuses an empty text. Twelve characters of two bytes make 24
// and fail the default limit of 23. Titles, chat text and time texts pass through here too.
bool IsName(const std::string& name, size_t most = kMostNameBytes) { return !name.empty() && name.size() <= most; }

// The numbers of words[from...from + count); nothing when one is none.
std::optional<std::vector<uint32_t>> Numbers(const std::vector<std::string>& w, size_t from, size_t count) {
    std::vector<uint32_t> out;
    for (size_t i = from; i < from + count; ++i) {
        // A missing word counts as a bad number, so callers may ask beyond the end of the line. A
        // result with a value therefore also proves that the line has at least from + count words,
        // which several readers rely on.
        const auto v = i < w.size() ? Number(w[i]) : std::nullopt;
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::string ChatRoomLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    // The exact word count is settled first: v stays empty on any other length, and the next
    // condition tests v before it reads the title at from + 5.
    const auto v = w.size() == from + 6 ? Numbers(w, from + 1, 4) : std::nullopt;
    if (!v || (*v)[2] > 0x7fff || (*v)[3] > 0x7fff || !IsName(w[from + 5], kMostRoomTitleBytes))
        return "expected: chat-room <owner id> <room id> <members> <limit> \"<title>\" (60 bytes at most)";
    // The builder takes the limit before the member count, the reverse of the script line: members
    // 3 and limit 20 are passed as 20, then 3. Both were held to 0x7fff, so the int16_t casts keep
    // their values.
    bytes = packets::ChatRoomSign(0x00D7, int32_t((*v)[0]), int32_t((*v)[1]), int16_t((*v)[3]), int16_t((*v)[2]), 1,
                                  w[from + 5]);
    return {};
}

std::string ClanLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    const char* expected = "expected: clan <clan id> \"<name>\" \"<master>\" \"<map>\" [ally \"<name>\"]... [hostile \"<name>\"]...";
    // The helper and its four fixed arguments are required; a shorter line leaves id empty, which
    // stops the next test before it reads the names.
    const auto id = w.size() >= from + 5 ? Number(w[from + 1]) : std::nullopt;
    if (!id || !IsName(w[from + 2]) || !IsName(w[from + 3]) || !IsName(w[from + 4], kMostMapBytes)) return expected;
    std::vector<std::string> allies, hostiles;
    // What follows is pairs of a relation word and a clan name. The i + 1 test has to come first,
    // since a last relation word without a name would send w[i + 1] past the end.
    for (size_t i = from + 5; i < w.size(); i += 2) {
        if (i + 1 >= w.size() || !IsName(w[i + 1]) || (w[i] != "ally" && w[i] != "hostile")) return expected;
        // Once a hostile clan is listed no ally may follow: ally "A" hostile "B" is taken, hostile
        // "B" ally "A" is refused.
        if (w[i] == "ally" && !hostiles.empty()) return "clan: the allies come before the hostile clans";
        (w[i] == "ally" ? allies : hostiles).push_back(w[i + 1]);
    }
    // The limit holds for each list on its own: 255 allies together with 255 hostile clans pass,
    // 256 of either do not.
    if (allies.size() > kMostRelations || hostiles.size() > kMostRelations) return "clan: 255 allies and hostiles at most";
    bytes = packets::ClanInfo(int32_t(*id), w[from + 2], w[from + 3], w[from + 4], allies, hostiles);
    return {};
}

std::string RankingLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    const char* expected = "expected: ranking <kind> <own points> (\"<name>\" <points>)... (ten at most)";
    const auto v = Numbers(w, from + 1, 2);
    // Runs before v is tested, so it guards its own subtraction: the sizes are unsigned and a line
    // shorter than from + 3 would wrap to a huge count. The next test is covered by !v standing
    // first.
    const size_t pairs = w.size() >= from + 3 ? (w.size() - from - 3) / 2 : 0;
    if (!v || (*v)[0] > 0x7fff || (w.size() - from - 3) % 2 != 0 || pairs > kRanks) return expected;
    // The builder gets all ten places however many the line gives. With three pairs, places 3 to 9
    // keep an empty name and 0 points.
    std::array<std::string, kRanks> names;
    std::array<int32_t, kRanks> points{};
    for (size_t i = 0; i < pairs; ++i) {
        const size_t at = from + 3 + 2 * i;
        const auto p = Number(w[at + 1]);
        if (!IsName(w[at]) || !p) return expected;
        names[i] = w[at];
        points[i] = int32_t(*p);
    }
    bytes = packets::Ranking(int16_t((*v)[0]), names, points, int32_t((*v)[1]));
    return {};
}

std::string SoundLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    // The wave name stands at from + 1, so the numbers start one word later: v[0] is the act, v[1]
    // the interval and v[2] the object id.
    const auto v = w.size() == from + 5 ? Numbers(w, from + 2, 3) : std::nullopt;
    if (!v || !IsName(w[from + 1]) || (*v)[0] > 2)
        return "expected: sound \"<wave>\" <act 0..2> <interval ms> <object id>";
    bytes = packets::SoundEffect(w[from + 1], uint8_t((*v)[0]), (*v)[1], int32_t((*v)[2]));
    return {};
}

std::string RatesLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    const char* expected = "expected: rates <rate 1> <rate 2> <rate 3> (<kind 0..3> <rate 1> <rate 2> <rate 3>)...";
    const auto totals = Numbers(w, from + 1, 3);
    // Three totals found means at least from + 4 words, so the subtraction cannot wrap. Seven
    // words after the helper leave 4, one record; eight leave 5 and are refused. The totals alone
    // leave 0 and pass.
    if (!totals || (w.size() - from - 4) % 4 != 0) return expected;
    std::vector<packets::RateRecord> records;
    for (size_t at = from + 4; at < w.size(); at += 4) {
        const auto r = Numbers(w, at, 4);
        if (!r || (*r)[0] > 3) return expected;
        // Kinds are not compared with each other: two records of kind 0 are both handed on, in the
        // order of the line.
        records.push_back({uint8_t((*r)[0]), int32_t((*r)[1]), int32_t((*r)[2]), int32_t((*r)[3])});
    }
    bytes = packets::RateInfo(0x097B, int32_t((*totals)[0]), int32_t((*totals)[1]), int32_t((*totals)[2]), records);
    return {};
}

// The members of a room the user enters: (role, name) pairs.
std::string RoomMembersLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    const char* expected = "expected: room-members <room id> (<role> \"<name>\")... (100 at most)";
    // At least one member is needed: helper, room id, role and name make the four words asked for
    // here. This also keeps the subtractions in the next test from wrapping.
    const auto room = w.size() >= from + 4 ? Number(w[from + 1]) : std::nullopt;
    if (!room || (w.size() - from - 2) % 2 != 0 || (w.size() - from - 2) / 2 > kMostRoomMembers) return expected;
    std::vector<std::pair<int32_t, std::string>> members;
    for (size_t at = from + 2; at < w.size(); at += 2) {
        const auto role = Number(w[at]);
        if (!role || *role > 1 || !IsName(w[at + 1])) return expected;
        members.emplace_back(int32_t(*role), w[at + 1]);
    }
    bytes = packets::ChatRoomMembers(int32_t(*room), members);
    return {};
}

// A room member's coming, going or new role; the room's creation.
std::string RoomChangeLine(const std::string& helper, const std::vector<std::string>& w, size_t from,
                           packets::Bytes& bytes) {
    // Words after the helper. The caller found the helper at w[from], so from is below the size
    // and this cannot wrap.
    const size_t args = w.size() - from - 1;
    if (helper == "room-created") {
        const auto result = args == 1 ? Number(w[from + 1]) : std::nullopt;
        if (!result || *result > 255) return "expected: room-created <result>";
        bytes = packets::SocialByte(0x00D6, uint8_t(*result));
        return {};
    }
    // The first argument is a role or a member count, depending on the helper. It stays empty with
    // fewer than two arguments, and the branches below test args before they read the name.
    const auto n = args >= 2 ? Number(w[from + 1]) : std::nullopt;
    if (helper == "room-role") {
        if (args != 2 || !n || *n > 1 || !IsName(w[from + 2])) return "expected: room-role <role 0|1> \"<name>\"";
        bytes = packets::ChatRoomRole(int32_t(*n), w[from + 2]);
        return {};
    }
    if (helper == "room-joined") {
        if (args != 2 || !n || *n > 0x7fff || !IsName(w[from + 2])) return "expected: room-joined <members> \"<name>\"";
        bytes = packets::ChatRoomJoined(uint16_t(*n), w[from + 2]);
        return {};
    }
    // room-left is what remains, and this tail does not test the helper. A further helper sent
    // here by ReadSignPacketLine needs its own branch above, or it would be read as room-left.
    const auto kind = args == 3 ? Number(w[from + 3]) : std::nullopt;
    if (args != 3 || !n || *n > 0x7fff || !IsName(w[from + 2]) || !kind || *kind > 1)
        return "expected: room-left <members> \"<name>\" <kind 0 left, 1 sent out>";
    bytes = packets::ChatRoomLeft(uint16_t(*n), w[from + 2], uint8_t(*kind));
    return {};
}

// A player's shop sign over its owner: <id> "<title>".
std::string ShopSignLine(const std::string& helper, const std::vector<std::string>& w, size_t from,
                         packets::Bytes& bytes, packets::Bytes (*write)(uint32_t, const std::string&)) {
    // Vending and buying signs share this line shape and title limit. The caller chooses the
    // packet through write, while helper only makes the fault name the right line.
    const auto id = w.size() == from + 3 ? Number(w[from + 1]) : std::nullopt;
    if (!id || !IsName(w[from + 2], kMostShopTitleBytes))
        return "expected: " + helper + " <id> \"<title>\" (79 bytes at most)";
    bytes = write(*id, w[from + 2]);
    return {};
}

// A player's vending shop: its sign, and the goods it shows when visited.
std::string VendorLine(const std::string& helper, const std::vector<std::string>& w, size_t from,
                       packets::Bytes& bytes) {
    if (helper == "vendor-sign") return ShopSignLine(helper, w, from, bytes, packets::VendingTitle);
    const char* expected = "expected: vendor-goods <owner id> <shop id> (<index> <item id> <type> <count> <price>)...";
    const auto ids = w.size() >= from + 3 ? Numbers(w, from + 1, 2) : std::nullopt;
    // A shop without goods is accepted, as no words left over divide by five. The length test on
    // ids comes first and keeps the subtraction from wrapping.
    if (!ids || (w.size() - from - 3) % 5 != 0 || (w.size() - from - 3) / 5 > kMostShopRows) return expected;
    std::vector<packets::ShopItem> items;
    for (size_t at = from + 3; at < w.size(); at += 5) {
        const auto v = Numbers(w, at, 5);
        // Each limit is the largest value the field it is cast to can hold, so no cast below
        // changes a number: index and count stop at 32767, the item id at 65535.
        if (!v || (*v)[0] > 0x7fff || (*v)[1] > 0xffff || (*v)[2] > 255 || (*v)[3] > 0x7fff || (*v)[4] > 0x7fffffff)
            return expected;
        packets::ShopItem item;
        item.index = int16_t((*v)[0]);
        item.itemId = uint16_t((*v)[1]);
        item.type = uint8_t((*v)[2]);
        item.count = int16_t((*v)[3]);
        item.price = int32_t((*v)[4]);
        items.push_back(item);
    }
    bytes = packets::VendorGoods((*ids)[0], (*ids)[1], items);
    return {};
}

// A player's buying store: its sign, what it wants when visited, and a
// sale to it.
std::string BuyingStoreLine(const std::string& helper, const std::vector<std::string>& w, size_t from,
                            packets::Bytes& bytes) {
    if (helper == "buying-sign") return ShopSignLine(helper, w, from, bytes, packets::BuyingTitle);
    if (helper == "buying-sold") {
        const auto v = w.size() == from + 4 ? Numbers(w, from + 1, 3) : std::nullopt;
        // A sale of no pieces is refused, while index 0 and price 0 are allowed.
        if (!v || (*v)[0] > 0xffff || (*v)[1] == 0 || (*v)[1] > 0x7fff || (*v)[2] > 0x7fffffff)
            return "expected: buying-sold <inventory index> <count 1..32767> <price>";
        bytes = packets::SoldToBuyingStore(uint16_t((*v)[0]), int16_t((*v)[1]), (*v)[2]);
        return {};
    }
    const char* expected = "expected: buying-wants <owner id> <store id> <limit> (<item id> <type> <count> <price>)...";
    const auto ids = w.size() >= from + 4 ? Numbers(w, from + 1, 3) : std::nullopt;
    if (!ids || (*ids)[2] > 0x7fffffff || (w.size() - from - 4) % 4 != 0 || (w.size() - from - 4) / 4 > kMostShopRows)
        return expected;
    std::vector<packets::WantedItem> items;
    for (size_t at = from + 4; at < w.size(); at += 4) {
        const auto v = Numbers(w, at, 4);
        if (!v || (*v)[0] > 0xffff || (*v)[1] > 255 || (*v)[2] > 0x7fff || (*v)[3] > 0x7fffffff) return expected;
        // The script gives item id, type, count, price, but designated initialisers have to follow
        // the order in which the struct declares its fields. Hence the indexes run backwards here:
        // v[3] is the price and v[0] the item id.
        items.push_back({.price = (*v)[3], .count = int16_t((*v)[2]), .type = uint8_t((*v)[1]), .itemId = uint16_t((*v)[0])});
    }
    bytes = packets::BuyingStoreWanted((*ids)[0], (*ids)[1], (*ids)[2], items);
    return {};
}

std::string MileageLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    const auto v = w.size() == from + 5 ? Numbers(w, from + 1, 4) : std::nullopt;
    // The picture's limit of 99 fits the int8_t it is cast to. The points stop at 0x7fffffff; the
    // elapsed seconds have no such limit here.
    if (!v || (*v)[0] > 1 || (*v)[1] == 0 || (*v)[1] > 99 || (*v)[2] > 0x7fffffff)
        return "expected: mileage <shown 0|1> <picture 1..99> <points> <elapsed seconds>";
    bytes = packets::MileageInfo(uint8_t((*v)[0]), int8_t((*v)[1]), (*v)[2], (*v)[3]);
    return {};
}

// Up to 100 entries of six words each; a time text fills at most 23 bytes.
std::string StorageLogLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    const char* expected =
        "expected: storage-log <result 0 more|1 last|2 refused> (<kind> <item id> <count> <red 0|1> \"<name>\" \"<time>\")...";
    constexpr size_t kFields = 6, kMostEntries = 100;
    const auto result = w.size() > from + 1 ? Number(w[from + 1]) : std::nullopt;
    // A page without entries is valid, so a refusal can be sent as the result alone. Seven words
    // after the helper make one entry, since the result takes the first of them.
    if (!result || *result > 0x7fff || (w.size() - from - 2) % kFields != 0 || (w.size() - from - 2) / kFields > kMostEntries)
        return expected;
    std::vector<packets::ItemLogLine> lines;
    for (size_t at = from + 2; at < w.size(); at += kFields) {
        const auto v = Numbers(w, at, 4);
        if (!v || (*v)[0] > 255 || (*v)[1] > 0xffff || (*v)[3] > 1 || !IsName(w[at + 4]) || !IsName(w[at + 5]))
            return expected;
        // The size is read before the push, so entries are numbered from 1 in line order. The
        // kind, first in the script, goes fourth here, after the item id and the count.
        packets::ItemLogLine line{uint32_t(lines.size() + 1), uint16_t((*v)[1]), (*v)[2], uint8_t((*v)[0]), w[at + 4],
                                  w[at + 5]};
        line.highlight = uint8_t((*v)[3]);
        lines.push_back(line);
    }
    bytes = packets::ItemLogPage(int16_t(*result), int16_t(lines.size()), lines);
    return {};
}

// The memorial dungeon's notices. A dungeon name fills at most 60 bytes of
// its 61-byte field; times are seconds after the script is read (so the
// limits a person sees lie that far after the server's start).
std::string MemorialLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    constexpr size_t kMostDungeonBytes = 60;
    constexpr uint32_t kMostSeconds = 30u * 24 * 3600;
    const char* expected =
        "expected: memorial waiting \"<dungeon>\" <place> | memorial place <place> | "
        "memorial cancelled | memorial ready \"<dungeon>\" <mission seconds> <entry seconds>";
    const std::string kind = w.size() > from + 1 ? w[from + 1] : "";
    // Read once, so both limits of a ready line count from the same moment.
    const auto now = uint32_t(std::time(nullptr));
    if (kind == "waiting" && w.size() == from + 4 && IsName(w[from + 2], kMostDungeonBytes)) {
        const auto place = Number(w[from + 3]);
        if (!place || *place > 0x7fff) return expected;
        bytes = packets::MemorialWaiting(w[from + 2], int16_t(*place));
        return {};
    }
    if (kind == "place" && w.size() == from + 3) {
        const auto place = Number(w[from + 2]);
        if (!place || *place > 0x7fff) return expected;
        bytes = packets::MemorialPriority(int16_t(*place));
        return {};
    }
    if (kind == "cancelled" && w.size() == from + 2) {
        bytes = packets::MemorialPriority(-1);
        return {};
    }
    if (kind == "ready" && w.size() == from + 5 && IsName(w[from + 2], kMostDungeonBytes)) {
        const auto v = Numbers(w, from + 3, 2);
        if (!v || (*v)[0] == 0 || (*v)[0] > kMostSeconds || (*v)[1] > kMostSeconds) return expected;
        // With the clock at 1000, mission 3600 and entry 300 give 4600 and 1300. An entry of 0
        // must stay 0 and not become 1000, because 0 is the mark for a dungeon already running.
        bytes = packets::MemorialReady(w[from + 2], now + (*v)[0], (*v)[1] == 0 ? 0 : now + (*v)[1]);
        return {};
    }
    // Reached by an unknown kind, and also by a known one whose word count or dungeon name did not
    // fit its branch.
    return expected;
}

} // namespace

std::optional<std::string> ReadSignPacketLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes) {
    // With from past the end the helper is empty, matches no branch and ends as no value, like an
    // unknown word.
    const std::string helper = from < w.size() ? w[from] : "";
    if (helper == "chat-room") return ChatRoomLine(w, from, bytes);
    if (helper == "clan") return ClanLine(w, from, bytes);
    if (helper == "clan-chat") {
        if (w.size() != from + 2 || !IsName(w[from + 1], kMostClanChatBytes))
            return std::string("expected: clan-chat \"<text>\" (220 bytes at most)");
        bytes = packets::ClanChat(w[from + 1]);
        // Written out because the return type is an optional: a bare {} would give no value and
        // tell the caller the line was not taken. The readers above return a plain string, where
        // {} is the empty text.
        return std::string();
    }
    if (helper == "ranking") return RankingLine(w, from, bytes);
    if (helper == "sound") return SoundLine(w, from, bytes);
    if (helper == "rates") return RatesLine(w, from, bytes);
    if (helper == "mileage") return MileageLine(w, from, bytes);
    if (helper == "storage-log") return StorageLogLine(w, from, bytes);
    if (helper == "memorial") return MemorialLine(w, from, bytes);
    if (helper == "room-members") return RoomMembersLine(w, from, bytes);
    if (helper == "room-created" || helper == "room-role" || helper == "room-joined" || helper == "room-left")
        return RoomChangeLine(helper, w, from, bytes);
    if (helper == "vendor-sign" || helper == "vendor-goods") return VendorLine(helper, w, from, bytes);
    if (helper == "buying-sign" || helper == "buying-wants" || helper == "buying-sold")
        return BuyingStoreLine(helper, w, from, bytes);
    return std::nullopt;
}

} // namespace testserver
