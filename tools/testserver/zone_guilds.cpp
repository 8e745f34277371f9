/*
 * Turns the script's guild and friend lines into packets. Emblem and friend lines change the rules
 * directly, as an answer to a request or as a friend list sent at the start. Most guild lines
 * become finished bytes when they are read. Those that depend on what the client sends store only
 * a kind and a few values, and GuildEchoAnswer or GuildLeftAnswer builds the packet once the
 * request is there. The readers share one way of reporting: an empty text for a line taken, a
 * usage text for a faulty one, and, where the result is optional, nothing for a line of another
 * kind.
 */
#include "testserver/zone_guilds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/emblem_writer.h"
#include "packets/friend_packets.h"
#include "packets/guild_notice_packets.h"
#include "packets/guild_packets.h"
#include "packets/name_answer_packets.h"
#include "packets/skill_list_packets.h"
#include "testserver/script_rules.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kEmblemRequest = 0x0151, kFriendList = 0x0201;
// In bytes, not characters; with its closing zero such a name fills the 24 byte field that
// FriendsOf reads back.
constexpr size_t kNameBytes = 23;

// A lantern on a night-blue field, 24 x 24: a dark cap, an amber glass with
// a bright core and a dark base.
bitmaps::Picture LanternPicture() {
    constexpr int kSide = 24;
    bitmaps::Picture picture{kSide, kSide, std::vector<uint32_t>(kSide * kSide, 0xFF1A2A50)};
    // Both corners are included, so (10, 2) to (13, 3) paints 4 by 2 pixels. Nothing is clipped:
    // the corners must lie within 0 to 23.
    auto fill = [&](int x0, int y0, int x1, int y1, uint32_t colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) picture.pixels[size_t(y * kSide + x)] = colour;
    };
    fill(10, 2, 13, 3, 0xFF303030);   // the ring
    fill(7, 4, 16, 6, 0xFF404040);    // the cap
    fill(7, 7, 16, 17, 0xFFE0A020);   // the glass
    // Painted after the glass, which would otherwise cover it.
    fill(10, 9, 13, 15, 0xFFFFF0A0);  // the flame's glow
    fill(6, 18, 17, 20, 0xFF404040);  // the base
    return picture;
}

// The friend list packet as the script's friend lines give it, sent once
// when the clock starts.
void PutFriendList(ScriptRules& rules, const std::vector<packets::FriendEntry>& friends) {
    // The packet is built whole from the given friends and takes the place of the earlier list, so
    // several friend lines still send a single list, at the first one's position among the timed
    // packets.
    const std::vector<uint8_t> list = packets::FriendList(friends);
    auto isList = [](const ScriptTimed& t) {
        return t.ms == 0 && !t.repeats && t.packet.bytes.size() >= 2 && t.packet.bytes[0] == uint8_t(kFriendList) &&
               t.packet.bytes[1] == uint8_t(kFriendList >> 8);
    };
    const auto at = std::find_if(rules.timed.begin(), rules.timed.end(), isList);
    if (at != rules.timed.end()) at->packet.bytes = list;
    else rules.timed.push_back({0, false, PacketLine{PacketLine::Kind::Bytes, list, 0, {}, {}, 0}, 0});
}

// The packet already in the rules is the only store of the friends read so far, so they are
// decoded from it again for each new line.
std::vector<packets::FriendEntry> FriendsOf(const ScriptRules& rules) {
    std::vector<packets::FriendEntry> friends;
    for (const ScriptTimed& t : rules.timed) {
        const auto& b = t.packet.bytes;
        if (t.ms != 0 || b.size() < 4 || b[0] != uint8_t(kFriendList) || b[1] != uint8_t(kFriendList >> 8)) continue;
        // The entries follow the id and the length, 32 bytes each: two ids of 4 bytes and a name
        // of 24. A list of two friends is 68 bytes, with entries at 4 and 36; an incomplete tail
        // is left out.
        for (size_t at = 4; at + 32 <= b.size(); at += 32) {
            // The top byte is made unsigned before the shift, as shifting it as an int could run
            // into the sign bit.
            auto u32 = [&](size_t o) { return int32_t(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | uint32_t(b[o + 3]) << 24); };
            const char* name = reinterpret_cast<const char*>(b.data() + at + 8);
            // The length is bounded by the field, so a name without a closing zero does not read
            // on into the next entry.
            friends.push_back({u32(at), u32(at + 4), std::string(name, strnlen(name, 24))});
        }
    }
    return friends;
}

} // namespace

// The picture is drawn and encoded on each call; no file is opened, and any other name gives
// nothing.
std::optional<std::vector<uint8_t>> WriterEmblem(const std::string& file) {
    if (file == "lantern.ebm") return bitmaps::WriteEbm(bitmaps::WriteBmp24(LanternPicture()));
    return std::nullopt;
}

// The line must have at least one word, as the first is read unchecked.
std::optional<std::string> ReadSocialLine(const std::vector<std::string>& w, ScriptRules& rules) {
    if (w[0] == "guild") {
        constexpr const char* kUsage = "expected: guild <id> \"<name>\" emblem <version> <file>";
        const auto id = w.size() == 6 ? Number(w[1]) : std::nullopt;
        const auto version = w.size() == 6 ? Number(w[4]) : std::nullopt;
        // The missing id is tested first on purpose: with a wrong number of words it is empty, and
        // the test ends before w[2] or w[3] is touched.
        if (!id || *id == 0 || *id > 0x7fffffff || w[3] != "emblem" || !version || *version == 0 ||
            *version > 0x7fffffff || w[2].empty() || w[2].size() > kNameBytes)
            return kUsage;
        const auto emblem = WriterEmblem(w[5]);
        if (!emblem) return "no emblem is drawn under the name " + w[5];
        // The answer applies to an emblem request whose bytes from offset 2 are this guild's id,
        // so several guild lines can stand side by side.
        ScriptAnswer answer{kEmblemRequest, {ScriptMatch{2, {}}}, {}, {}};
        // The id is matched low byte first, as it stands in the packet: 258 becomes 02 01 00 00.
        for (size_t i = 0; i < 4; ++i) answer.matches[0].bytes.push_back(uint8_t(*id >> (8 * i)));
        answer.packet.bytes = packets::GuildEmblem(int32_t(*id), int32_t(*version), *emblem);
        rules.answers.push_back(answer);
        return std::string();
    }
    if (w[0] == "friend") {
        const auto id = w.size() == 3 ? Number(w[1]) : std::nullopt;
        if (!id || *id == 0 || *id > 0x7fffffff || w[2].empty() || w[2].size() > kNameBytes)
            return "expected: friend <id> \"<name>\"";
        std::vector<packets::FriendEntry> friends = FriendsOf(rules);
        // The script's one number fills both ids of the entry, and ReadFriendStateLine does the
        // same, so the two packets name the same friend. A friend named twice is listed twice.
        friends.push_back({int32_t(*id), int32_t(*id), w[2]});
        PutFriendList(rules, friends);
        return std::string();
    }
    return std::nullopt;
}

// The state is passed on as the number given, 0 or 1, and out is left alone when the line is
// faulty.
std::string ReadFriendStateLine(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    const auto id = w.size() == 3 ? Number(w[1]) : std::nullopt;
    const auto state = w.size() == 3 ? Number(w[2]) : std::nullopt;
    if (!id || *id == 0 || *id > 0x7fffffff || !state || *state > 1) return "expected: friend-state <id> <state>";
    out = packets::FriendOnline(int32_t(*id), int32_t(*id), uint8_t(*state));
    return {};
}

namespace {

constexpr uint16_t kCreateResult = 0x0167, kInvitationResult = 0x0169, kLeaveRequest = 0x0159, kLeft = 0x015A;
constexpr uint8_t kNameTaken = 2, kInvitationAccepted = 2;
// A member takes nine words: the name and eight numbers. The reason's place and size belong to the
// leave request that GuildLeftAnswer reads.
constexpr size_t kMemberWords = 9, kReasonAt = 14, kReasonBytes = 40;

bool NameFits(const std::string& name) { return !name.empty() && name.size() <= kNameBytes; }

// Used for every kind of number in the guild lines, not just ids. The limit keeps the conversion
// from turning negative: 2147483647 is taken, 2147483648 is refused. Zero passes, so a caller that
// needs more must test for it.
std::optional<int32_t> Id(const std::string& word) {
    const auto n = Number(word);
    if (!n || *n > 0x7fffffff) return std::nullopt;
    return int32_t(*n);
}

std::string ReadMembers(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    constexpr const char* kUsage =
        "expected: guild-members \"<name>\" <account id> <character id> <position> <on line 0|1> <job> <level> "
        "<sex> <head> [...]";
    // After the first word the count must be a whole number of members: two members make 19 words.
    // The first test also rules out a line with no members.
    if (w.size() < 1 + kMemberWords || (w.size() - 1) % kMemberWords != 0) return kUsage;
    std::vector<packets::GuildMemberFields> members;
    for (size_t at = 1; at < w.size(); at += kMemberWords) {
        std::optional<int32_t> v[8];
        for (size_t i = 0; i < 8; ++i) v[i] = Id(w[at + 1 + i]);
        // All eight must have been read before the range test below looks at their values.
        for (const auto& value : v)
            if (!value) return kUsage;
        if (!NameFits(w[at]) || *v[3] > 1 || *v[4] > 0x7fff || *v[5] > 0x7fff || *v[6] > 1 || *v[7] > 0x7fff)
            return kUsage;
        packets::GuildMemberFields m;
        m.accountId = uint32_t(*v[0]);
        m.charId = uint32_t(*v[1]);
        // The packet's order is not the script's: head, an unset field, sex, job and level here,
        // then an unset field, on line and position below. The two unset fields stay 0, as the
        // line has no word for them.
        m.shorts = {int16_t(*v[7]), 0, int16_t(*v[6]), int16_t(*v[4]), int16_t(*v[5])};
        m.longs = {0, uint32_t(*v[3]), uint32_t(*v[2])};
        m.name = w[at];
        members.push_back(m);
    }
    out = packets::GuildMembers(members);
    return {};
}

std::string ReadPositions(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    constexpr const char* kUsage = "expected: guild-positions <id> \"<name>\" [<id> \"<name>\"]...";
    // At least one pair is needed, and a position without its name is refused.
    if (w.size() < 3 || (w.size() - 1) % 2 != 0) return kUsage;
    std::vector<packets::GuildPositionFields> positions;
    for (size_t at = 1; at < w.size(); at += 2) {
        const auto id = Id(w[at]);
        if (!id || !NameFits(w[at + 1])) return kUsage;
        packets::GuildPositionFields position;
        position.positionId = uint32_t(*id);
        position.name = w[at + 1];
        positions.push_back(position);
    }
    out = packets::GuildPositionNames(positions);
    return {};
}

// Rows of four numbers, of which only the share has a limit of its own, 100; rights and rank go
// out as given.
std::string ReadPositionRights(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    constexpr const char* kUsage = "expected: guild-position-rights <id> <rights> <rank> <share> [...]";
    if (w.size() < 5 || (w.size() - 1) % 4 != 0) return kUsage;
    std::vector<packets::GuildPositionFields> rows;
    for (size_t at = 1; at < w.size(); at += 4) {
        std::optional<int32_t> v[4];
        for (size_t i = 0; i < 4; ++i) v[i] = Id(w[at + i]);
        // The values are tested together before the share is looked at, since reading an empty one
        // would be undefined.
        for (const auto& value : v)
            if (!value) return kUsage;
        if (*v[3] > 100) return kUsage;
        packets::GuildPositionFields row;
        row.positionId = uint32_t(*v[0]);
        row.rights = uint32_t(*v[1]);
        row.order = uint32_t(*v[2]);
        row.rate = uint32_t(*v[3]);
        rows.push_back(row);
    }
    out = packets::GuildPositions(rows);
    return {};
}

std::string ReadExpelled(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    constexpr const char* kUsage = "expected: guild-expelled \"<name>\" \"<reason>\" [...]";
    if (w.size() < 3 || (w.size() - 1) % 2 != 0) return kUsage;
    std::vector<packets::GuildBanFields> rows;
    for (size_t at = 1; at < w.size(); at += 2) {
        // The reason may be empty, unlike the name, and may have 39 bytes at most, which leaves
        // room for the closing zero in its field of 40.
        if (!NameFits(w[at]) || w[at + 1].size() >= kReasonBytes) return kUsage;
        rows.push_back({w[at], w[at + 1]});
    }
    out = packets::GuildBanList(rows);
    return {};
}

// guild-joined (the invitation accepted first) and guild-member-of: the
// user's membership and tabs.
std::string ReadMembership(const std::vector<std::string>& w, bool joined, std::vector<uint8_t>& out) {
    const auto guild = w.size() == 7 ? Id(w[1]) : std::nullopt;
    const auto emblem = w.size() == 7 ? Id(w[2]) : std::nullopt;
    const auto rights = w.size() == 7 ? Id(w[3]) : std::nullopt;
    const auto master = w.size() == 7 ? Id(w[4]) : std::nullopt;
    const auto mask = w.size() == 7 ? Id(w[5]) : std::nullopt;
    // The guild id must not be 0, but the emblem version, the rights and the tab mask may be.
    if (!guild || *guild == 0 || !emblem || !rights || !master || *master > 1 || !mask || !NameFits(w[6]))
        return "expected: " + w[0] +
               " <guild id> <emblem version> <rights> <master 0|1> <tab mask> \"<guild name>\"";
    // The packets below are appended, so anything already in out has to go first.
    out.clear();
    if (joined) out = packets::GuildResult(kInvitationResult, kInvitationAccepted);
    // The packets stand one after another in a single run of bytes: the accepted invitation if the
    // user joins, then the membership, then the tabs.
    for (const auto& packet : {packets::GuildMembership(*guild, *emblem, uint32_t(*rights), *master != 0, w[6]),
                               packets::GuildTabMask(uint32_t(*mask))})
        out.insert(out.end(), packet.begin(), packet.end());
    return {};
}

std::string ReadInfo(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    constexpr const char* kUsage = "expected: guild-info <guild id> \"<guild name>\" \"<master>\" <members> <most members> "
                                   "<average level> [level <n>] [exp <n>] [points <n>] [standing <x> <y>] "
                                   "[emblem <version>]";
    // With fewer than seven words all four stay empty, and the test below stops before it reads
    // the names.
    const auto guild = w.size() >= 7 ? Id(w[1]) : std::nullopt;
    const auto members = w.size() >= 7 ? Id(w[4]) : std::nullopt;
    const auto most = w.size() >= 7 ? Id(w[5]) : std::nullopt;
    const auto average = w.size() >= 7 ? Id(w[6]) : std::nullopt;
    if (!guild || *guild == 0 || !members || !most || !average || !NameFits(w[2]) || !NameFits(w[3])) return kUsage;
    packets::GuildInfoFields info;
    info.guildId = uint32_t(*guild);
    // Places 0 to 3 are the level, the members, the most members and the average level; 4 is the
    // experience, 6 the points, 7 and 8 the standing. The level starts at 1 and what no option
    // sets stays 0; place 5 has no option.
    info.numbers = {1, uint32_t(*members), uint32_t(*most), uint32_t(*average), 0, 0, 0, 0, 0};
    info.name = w[2];
    info.masterName = w[3];
    // The numbers an option names (by their place in the packet).
    const std::pair<const char*, size_t> options[] = {{"level", 0}, {"exp", 4}, {"points", 6}};
    // Each branch moves on by its own length, 3 words for standing and 2 for the others. Options
    // may come in any order, and a repeated one replaces the earlier value.
    for (size_t at = 7; at < w.size();) {
        // Every option has at least one number, so the first is read before the word itself is
        // looked at; a word at the end of the line without one is refused.
        const auto value = at + 1 < w.size() ? Id(w[at + 1]) : std::nullopt;
        if (!value) return kUsage;
        if (w[at] == "emblem") {
            info.emblemVersion = uint32_t(*value);
            at += 2;
            continue;
        }
        if (w[at] == "standing") {
            // The second number exists only for standing, and the bound is checked again as the
            // line may end after the first.
            const auto y = at + 2 < w.size() ? Id(w[at + 2]) : std::nullopt;
            if (!y || *value > 100 || *y > 100) return kUsage;
            info.numbers[7] = uint32_t(*value);
            info.numbers[8] = uint32_t(*y);
            at += 3;
            continue;
        }
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&](const auto& o) { return w[at] == o.first; });
        // An unknown word is refused even when a number follows it.
        if (option == std::end(options)) return kUsage;
        info.numbers[option->second] = uint32_t(*value);
        at += 2;
    }
    out = packets::GuildInfo(info);
    return {};
}

std::string ReadAllies(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    constexpr const char* kUsage = "expected: guild-allies \"<name>\" <guild id> <kind 0|1> [...]";
    // Groups of three words: two relations make a line of 7.
    if (w.size() < 4 || (w.size() - 1) % 3 != 0) return kUsage;
    std::vector<packets::GuildRelationFields> rows;
    for (size_t at = 1; at < w.size(); at += 3) {
        const auto guild = Id(w[at + 1]);
        const auto kind = Id(w[at + 2]);
        if (!NameFits(w[at]) || !guild || *guild == 0 || !kind || *kind > 1) return kUsage;
        // The row takes the kind first and the name last, the reverse of the script's order.
        rows.push_back({uint32_t(*kind), uint32_t(*guild), w[at]});
    }
    out = packets::GuildRelations(rows);
    return {};
}

std::string ReadSkills(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    constexpr const char* kUsage =
        "expected: guild-skills <points> <skill id> <use type> <level> <sp> <raisable 0|1> [...]";
    constexpr size_t kSkillWords = 5;
    const auto points = w.size() >= 2 ? Id(w[1]) : std::nullopt;
    // The points alone make a valid line with an empty skill list, as (2 - 2) % 5 is 0. A line of
    // one word has no points and is refused before the subtraction could wrap.
    if (!points || *points > 0xffff || (w.size() - 2) % kSkillWords != 0) return kUsage;
    std::vector<packets::SkillEntryArgs> skills;
    for (size_t at = 2; at < w.size(); at += kSkillWords) {
        std::optional<int32_t> v[kSkillWords];
        for (size_t i = 0; i < kSkillWords; ++i) v[i] = Id(w[at + i]);
        for (const auto& value : v)
            if (!value) return kUsage;
        // The bounds are those of the narrower fields filled below, so no conversion changes a
        // value. The use type keeps its full width and needs no bound here.
        if (*v[0] == 0 || *v[0] > 0xffff || *v[2] > 0x7fff || *v[3] > 0x7fff || *v[4] > 1) return kUsage;
        packets::SkillEntryArgs skill;
        skill.skillId = uint16_t(*v[0]);
        skill.type = uint32_t(*v[1]);
        skill.level = int16_t(*v[2]);
        skill.spCost = int16_t(*v[3]);
        skill.upgradable = uint8_t(*v[4]);
        skills.push_back(skill);
    }
    out = packets::GuildSkillList(uint16_t(*points), skills);
    return {};
}

constexpr uint16_t kEmblemUpload = 0x0153, kPositionEdits = 0x0161, kNoticeSend = 0x016E, kPositionsChanged = 0x0174;
constexpr size_t kEmblemUploadHead = 4, kMostEmblemBytes = 2044, kPositionEntry = 40, kMostPositionBytes = 2048;
// The subject's 60 bytes from 6 end where the notice begins at 66, and the notice's 120 end at
// 186, the least size of a notice request.
constexpr size_t kSubjectAt = 6, kSubjectBytes = 60, kNoticeAt = 66, kNoticeBytes = 120;

// Takes 59 bytes at most from a field of 60, leaving out the last one, which is the closing
// zero's. The caller must have checked that the whole field lies within the bytes.
std::string Cut(const std::vector<uint8_t>& bytes, size_t at, size_t field) {
    const char* text = reinterpret_cast<const char*>(bytes.data() + at);
    return std::string(text, strnlen(text, field - 1));
}

} // namespace

// A line with no words, or with a first word not known here, gives nothing, so a caller can tell
// it from a faulty guild line.
std::optional<std::string> ReadGuildPacketLine(const std::vector<std::string>& w, PacketLine& out) {
    if (w.empty()) return std::nullopt;
    if (w[0] == "guild-found-refused") {
        if (w.size() != 1) return "expected: guild-found-refused (no more words)";
        out.bytes = packets::GuildResult(kCreateResult, kNameTaken);
        return std::string();
    }
    if (w[0] == "guild-invite") {
        const auto guild = w.size() == 3 ? Id(w[1]) : std::nullopt;
        if (!guild || *guild == 0 || !NameFits(w[2])) return "expected: guild-invite <guild id> \"<guild name>\"";
        out.bytes = packets::GuildInvitation(*guild, w[2]);
        return std::string();
    }
    // Even an empty text from these readers makes a filled optional, so the word counts as dealt
    // with. They write the bytes only once the line has passed their checks.
    if (w[0] == "guild-joined") return ReadMembership(w, true, out.bytes);
    if (w[0] == "guild-info") return ReadInfo(w, out.bytes);
    if (w[0] == "guild-positions") return ReadPositions(w, out.bytes);
    if (w[0] == "guild-members") return ReadMembers(w, out.bytes);
    if (w[0] == "guild-position-rights") return ReadPositionRights(w, out.bytes);
    if (w[0] == "guild-expelled") return ReadExpelled(w, out.bytes);
    if (w[0] == "guild-member-of") return ReadMembership(w, false, out.bytes);
    if (w[0] == "guild-allies") return ReadAllies(w, out.bytes);
    if (w[0] == "guild-skills") return ReadSkills(w, out.bytes);
    if (w[0] == "guild-emblem-upload") {
        const auto guild = w.size() == 3 ? Id(w[1]) : std::nullopt;
        const auto version = w.size() == 3 ? Id(w[2]) : std::nullopt;
        if (!guild || *guild == 0 || !version || *version == 0) return "expected: guild-emblem-upload <guild id> <version>";
        out.kind = PacketLine::Kind::GuildEcho;
        // For an echo, ms holds no time but the id of the request it answers, which
        // GuildEchoAnswer compares and switches on.
        out.ms = kEmblemUpload;
        // The guild and the version come from the script; only the image is taken from the upload.
        out.actor = uint32_t(*guild);
        out.value = uint32_t(*version);
        return std::string();
    }
    if (w[0] == "guild-positions-echo" || w[0] == "guild-notice-echo") {
        if (w.size() != 1) return "expected: " + w[0] + " (no more words)";
        out.kind = PacketLine::Kind::GuildEcho;
        // Nothing else is stored, as the whole content of these answers comes from the request.
        out.ms = w[0] == "guild-positions-echo" ? kPositionEdits : kNoticeSend;
        return std::string();
    }
    if (w[0] == "guild-left") {
        if (w.size() != 2 || !NameFits(w[1])) return "expected: guild-left \"<name>\"";
        out.kind = PacketLine::Kind::GuildLeft;
        // Only the name is kept; the reason is read from the leave request when it comes.
        out.text = w[1];
        return std::string();
    }
    return std::nullopt;
}

// Needs the full 54 bytes, 14 before the reason and 40 for it; a shorter packet or another request
// gives no bytes. The reason is cut at its zero, or after 39 bytes.
std::vector<uint8_t> GuildLeftAnswer(const std::vector<uint8_t>& request, const std::string& name) {
    if (request.size() < kReasonAt + kReasonBytes || request[0] != uint8_t(kLeaveRequest) ||
        request[1] != uint8_t(kLeaveRequest >> 8))
        return {};
    const char* reason = reinterpret_cast<const char*>(request.data() + kReasonAt);
    return packets::GuildMemberGone(kLeft, name, std::string(reason, strnlen(reason, kReasonBytes - 1)));
}

} // namespace testserver

namespace testserver {

std::vector<uint8_t> GuildEchoAnswer(const PacketLine& line, const std::vector<uint8_t>& request) {
    // The first four bytes are the id and the length, so anything shorter is turned away before
    // they are read.
    if (request.size() < 4 || uint16_t(request[0] | request[1] << 8) != line.ms) return {};
    // The length the packet states is held to what really arrived: 3000 stated in a packet of 100
    // bytes counts as 100, so the copies below stay inside the request.
    const size_t length = std::min(request.size(), size_t(request[2] | request[3] << 8));
    switch (line.ms) {
    case kEmblemUpload: {
        // The head is tested first so that the unsigned subtraction cannot wrap. An image of 1 to
        // 2044 bytes is taken.
        if (length <= kEmblemUploadHead || length - kEmblemUploadHead > kMostEmblemBytes) return {};
        const std::vector<uint8_t> emblem(request.begin() + long(kEmblemUploadHead), request.begin() + long(length));
        return packets::GuildEmblem(int32_t(line.actor), int32_t(line.value), emblem);
    }
    case kPositionEdits: {
        // The head of 4 must be followed by whole entries of 40: two edits make 84 bytes. None at
        // all is taken too and comes back as an empty list.
        if (length < 4 || length > kMostPositionBytes || (length - 4) % kPositionEntry != 0) return {};
        std::vector<uint8_t> out(request.begin(), request.begin() + long(length));
        // Only the two id bytes are replaced; the entries go back to the client as it sent them.
        out[0] = uint8_t(kPositionsChanged);
        out[1] = uint8_t(kPositionsChanged >> 8);
        return out;
    }
    case kNoticeSend:
        // The subject and the notice stand at fixed places, so the bytes that arrived are what
        // counts here, not the stated length.
        if (request.size() < kNoticeAt + kNoticeBytes) return {};
        return packets::GuildNotice(Cut(request, kSubjectAt, kSubjectBytes), Cut(request, kNoticeAt, kNoticeBytes));
    default: return {};
    }
}

std::string GuildEchoOnly(const PacketLine& line) {
    // An id of four hex digits takes 7 bytes with its prefix and closing zero, and snprintf would
    // cut a longer one. Leading zeros are not printed: 0x0153 reads 0x153.
    char id[8];
    std::snprintf(id, sizeof id, "0x%x", unsigned(line.ms));
    return std::string("this guild answer stands only in an answer to ") + id;
}

} // namespace testserver
