/*
 * Reads a server script line by line and turns it into an AccountScript with a ready-made answer
 * packet. ParseAccountScript splits each line into words and gives them to Parser::Line, which
 * stores settings, accounts and servers as they come. The answer line is only remembered;
 * BuildAnswer makes its packet after the last line, so server lines may stand before or after it.
 * The first fault ends the parse, and no partial script is returned.
 */
#include "testserver/account_script.h"

#include <sstream>
#include <vector>

#include "net/net_config.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

// Checks the magnitude apart from the sign, as the negative range reaches one further:
// "-2147483648" is accepted, "2147483648" is not. The negation is done in 64 bits because
// 0x80000000 has no positive int32_t form.
std::optional<int32_t> Signed(const std::string& word) {
    if (!word.empty() && word[0] == '-') {
        const auto v = ParseU32(word.substr(1));
        if (!v || *v > 0x80000000u) return std::nullopt;
        return int32_t(-int64_t(*v));
    }
    const auto v = ParseU32(word);
    if (!v || *v > 0x7fffffffu) return std::nullopt;
    return int32_t(*v);
}

// Holds what has been read so far. The methods return false through Fail, which leaves the message
// in `error`; the caller adds the line number.
struct Parser {
    AccountScript script;
    std::vector<ServerListEntry> servers;
    std::vector<std::string> answer;  // the answer line's words after "answer"
    int answerLine = 0;
    int line = 0;
    std::string error;

    bool Account(const std::vector<std::string>& w) {
        // Set only for the six-word form with a valid number. Six words with a bad id therefore
        // fail the next test, just like a wrong word count.
        const auto id = w.size() == 6 && w[4] == "id" ? Number(w[5]) : std::nullopt;
        if ((w.size() != 4 && !id) || (w[2] != "password" && w[2] != "token"))
            return Fail("expected: account <name> password|token <text> [id <account id>]");
        AccountScript::Account* account = nullptr;
        // An account is looked up by name first, so a password line and a token line for one name
        // fill the same entry. Repeating a kind replaces the earlier text.
        for (auto& a : script.accounts)
            if (a.name == w[1]) account = &a;
        // The pointer into the vector is used up before this call returns; a later account line
        // may move the entries.
        if (!account) account = &script.accounts.emplace_back(AccountScript::Account{w[1], {}, {}});
        (w[2] == "password" ? account->password : account->token) = w[3];
        // A line without an id keeps the one an earlier line gave.
        if (id) account->accountId = *id;
        return true;
    }

    bool Server(const std::vector<std::string>& w) {
        if (w.size() < 4) return Fail("expected: server <a.b.c.d> <port> \"<name>\" ...");
        ServerListEntry entry;
        const auto ip = Address(w[1]);
        const auto port = Number(w[2]);
        if (!ip || !port || *port > 0xFFFF) return Fail("bad server address or port");
        std::copy(ip->begin(), ip->end(), entry.ip);
        entry.port = uint16_t(*port);
        entry.name = w[3];
        // "new" stands alone, while "users" and "type" take the next word as their value, which
        // the extra ++i skips. In "users 120 new" the loop visits "users" and "new". An option at
        // the end of the line without its value is refused.
        for (size_t i = 4; i < w.size(); ++i) {
            if (w[i] == "new") {
                entry.isNew = 1;
                continue;
            }
            const auto v = i + 1 < w.size() ? Number(w[i + 1]) : std::nullopt;
            if ((w[i] != "users" && w[i] != "type") || !v || *v > 0xFFFF) return Fail("bad server option " + w[i]);
            (w[i] == "users" ? entry.users : entry.type) = uint16_t(*v);
            ++i;
        }
        servers.push_back(entry);
        return true;
    }

    // Needs at least one word; ParseAccountScript skips lines that have none.
    bool Line(const std::vector<std::string>& w) {
        const std::string& d = w[0];
        if (d == "version" || d == "client-type") {
            const auto v = w.size() == 2 ? Number(w[1]) : std::nullopt;
            if (!v || (d == "client-type" && *v > 255)) return Fail("expected one number after " + d);
            if (d == "version") script.version = *v;
            else script.clientType = uint8_t(*v);
            return true;
        }
        if (d == "account") return Account(w);
        if (d == "server") return Server(w);
        if (d == "challenge-key") {
            std::vector<uint8_t> key;
            for (size_t i = 1; i < w.size(); ++i) {
                // The prefix makes the number parser read hex: "1f" becomes 0x1f. Exactly two
                // characters are required, which also keeps the value within a byte.
                const auto v = ParseU32("0x" + w[i]);
                if (w[i].size() != 2 || !v) return Fail("bad key byte " + w[i]);
                key.push_back(uint8_t(*v));
            }
            // A later key line replaces the whole key rather than adding to it.
            script.challengeKey = key;
            return true;
        }
        if (d == "answer") {
            if (!answer.empty()) return Fail("a script has one answer");
            if (w.size() < 2) return Fail("answer what?");
            answer.assign(w.begin() + 1, w.end());
            // Kept because faults in the answer show up after the last line has been read, when
            // `line` has moved on.
            answerLine = line;
            return true;
        }
        return Fail("unknown directive " + d);
    }

    bool BuildAnswer() {
        const auto& a = answer;
        if (a.empty()) return Fail("no answer");
        const std::string& kind = a[0];
        if (kind == "accept") {
            // The sex byte is 1 unless the script gives another.
            uint8_t sex = 1;
            if (a.size() == 3 && a[1] == "sex" && Number(a[2]) && *Number(a[2]) <= 255) sex = uint8_t(*Number(a[2]));
            else if (a.size() != 1) return Fail("expected: answer accept [sex <n>]");
            script.answer = AcceptedReply(servers, sex);
        } else if (kind == "refuse") {
            const auto id = a.size() >= 3 ? Number(a[1]) : std::nullopt;
            const auto code = a.size() >= 3 ? Number(a[2]) : std::nullopt;
            // At least an id and a code are needed; a fourth word is the text, and more than four
            // are refused. The three ids are those RefusalReply has a layout for.
            if (!id || !code || (*id != 0x6a && *id != 0x83e && *id != 0x9a5) || a.size() > 4)
                return Fail("expected: answer refuse 0x6a|0x83e|0x9a5 <code> [text]");
            script.answer = RefusalReply(uint16_t(*id), *code, a.size() == 4 ? a[3] : std::string());
        } else if (kind == "disconnect") {
            const auto code = a.size() == 2 ? Number(a[1]) : std::nullopt;
            if (!code || *code > 255) return Fail("expected: answer disconnect <code>");
            script.answer = DisconnectReply(uint8_t(*code));
        } else if (kind == "question" && a.size() == 1) {
            // The packet is its two-byte id alone, 0x1be with the low byte first.
            script.answer = {0xbe, 0x01};
        } else if (kind == "notice" && a.size() == 2) {
            script.answer = NoticeReply(a[1]);
        } else if (kind == "play-time" && a.size() == 3 && Signed(a[1]) && Signed(a[2])) {
            script.answer = WaitTimeReply(*Signed(a[1]), *Signed(a[2]));
        } else {
            return Fail("unknown answer " + kind);
        }
        return true;
    }

    // Returns false so that a check can record its message and leave in one statement.
    bool Fail(const std::string& what) {
        error = what;
        return false;
    }
};

} // namespace

std::optional<AccountScript> ParseAccountScript(const std::string& text, std::string* error) {
    Parser parser;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts blank and comment lines too, so the number matches what an editor shows.
        ++number;
        parser.line = number;
        const auto words = Words(line);
        if (!words) {
            if (error) *error = "line " + std::to_string(number) + ": unclosed quote";
            return std::nullopt;
        }
        if (words->empty()) continue;
        if (!parser.Line(*words)) {
            if (error) *error = "line " + std::to_string(number) + ": " + parser.error;
            return std::nullopt;
        }
    }
    if (!parser.BuildAnswer()) {
        // answerLine is still 0 when the script has no answer line; the message then goes out
        // without a line number.
        if (error) *error = parser.answerLine ? "line " + std::to_string(parser.answerLine) + ": " + parser.error : parser.error;
        return std::nullopt;
    }
    return parser.script;
}

} // namespace testserver
