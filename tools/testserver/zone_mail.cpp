/*
 * Turns mail-from lines into prepared answers and the other lines into bytes to send. ReadMailLine
 * adds one rule per letter, holding both the request to match and the finished content packet, so
 * the letter is built when the script is read. ReadMailPacketLine keeps no state and just fills
 * `out`. Both check a line completely before they write, so a refused line changes nothing.
 */
#include "testserver/zone_mail.h"

#include <algorithm>

#include "packets/mail_packets.h"
#include "packets/trade_packets.h"
#include "testserver/script_rules.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kReadMail = 0x0241;
constexpr size_t kNameBytes = 23, kTitleBytes = 39, kMostTextBytes = 1000;

bool IsReadMail(const ScriptAnswer& answer) { return answer.id == kReadMail; }

} // namespace

std::optional<std::string> ReadMailLine(const std::vector<std::string>& w, ScriptRules& rules) {
    if (w[0] != "mail-from") return std::nullopt;
    if (w.size() != 4 || w[1].empty() || w[1].size() > kNameBytes || w[2].size() > kTitleBytes ||
        w[3].size() > kMostTextBytes)
        return "expected: mail-from \"<name>\" \"<title>\" \"<text>\" (a name of 23 bytes at most, a title of 39, "
               "a text of 1000)";
    packets::MailContent mail;
    // The number comes from the answers already collected: with two rules for 0x0241 in the list,
    // this letter becomes mail 3. One rule must therefore be added per letter, before the next
    // line is read.
    mail.mailId = uint32_t(std::count_if(rules.answers.begin(), rules.answers.end(), IsReadMail) + 1);
    mail.sender = w[1];
    mail.title = w[2];
    mail.text = w[3];
    ScriptAnswer answer{kReadMail, {ScriptMatch{2, {}}}, {}, {}};
    // The mail id follows the packet id, low byte first, so mail 258 matches the bytes 02 01 00
    // 00.
    for (size_t i = 0; i < 4; ++i) answer.matches[0].bytes.push_back(uint8_t(mail.mailId >> (8 * i)));
    answer.packet.bytes = packets::MailContentPacket(mail);
    rules.answers.push_back(answer);
    return std::string();
}

std::optional<std::string> ReadMailPacketLine(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    if (w.empty()) return std::nullopt;
    if (w[0] == "new-mail") {
        // Parsing waits for the right word count; a wrong count leaves `id` empty, and the test
        // below stops before it reads w[2] or w[3].
        const auto id = w.size() == 4 ? Number(w[1]) : std::nullopt;
        if (!id || *id == 0 || *id > 0x7fffffff || w[2].size() > kTitleBytes || w[3].empty() ||
            w[3].size() > kNameBytes)
            return "expected: new-mail <mail id> \"<title>\" \"<sender>\"";
        out = packets::NewMail(int32_t(*id), w[2], w[3]);
        return std::string();
    }
    if (w[0] == "mail-window") {
        if (w.size() != 1) return "expected: mail-window (no more words)";
        out = packets::TradeDword(0x0260, 0);
        return std::string();
    }
    if (w[0] == "guild-online") {
        const auto account = w.size() == 4 ? Number(w[1]) : std::nullopt;
        const auto character = w.size() == 4 ? Number(w[2]) : std::nullopt;
        const auto state = w.size() == 4 ? Number(w[3]) : std::nullopt;
        if (!account || !character || !state || *account > 0x7fffffff || *character > 0x7fffffff || *state > 1)
            return "expected: guild-online <account id> <character id> <state>";
        out = packets::GuildMemberOnline(int32_t(*account), int32_t(*character), int32_t(*state));
        return std::string();
    }
    return std::nullopt;
}

} // namespace testserver
