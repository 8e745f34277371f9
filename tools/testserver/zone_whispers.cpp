/*
 * Turns whisper and broadcast script lines into packets. ReadWhisperLine adds standing answers to
 * the rules, matched on the name the user whispers to, while ReadWhisperPacketLine builds one
 * packet's bytes for its caller. Both return nothing for a line that is not theirs, so a caller
 * can try another reader, and check sizes before they write any output.
 */
#include "testserver/zone_whispers.h"

#include <algorithm>

#include "packets/whisper_packets.h"

namespace testserver {

namespace {

constexpr uint16_t kUserWhisper = 0x0096;
// A name fills at most 23 bytes of its 24-byte field, then its zero.
constexpr size_t kMostNameBytes = 23;
constexpr size_t kNameAt = 4;
// The client takes at most 255 bytes of a whisper and 1,023 of a broadcast.
constexpr size_t kMostWhisperBytes = 255, kMostBroadcastBytes = 1023;

bool IsName(const std::string& name) { return !name.empty() && name.size() <= kMostNameBytes; }

} // namespace

std::optional<std::string> ReadWhisperLine(const std::vector<std::string>& w, ScriptRules& rules) {
    if (w[0] != "whisper-reply") return std::nullopt;
    if (w.size() != 3 || !IsName(w[1]) || w[2].empty() || w[2].size() > kMostWhisperBytes)
        return "expected: whisper-reply \"<name>\" \"<text>\" (a name of 1 to 23 bytes)";
    // The receiver's name field: the name and its zero.
    ScriptMatch name{kNameAt, std::vector<uint8_t>(w[1].begin(), w[1].end())};
    // The zero makes the match end where the name ends: without it a rule for "Ann" would also fit
    // a whisper to "Anna".
    name.bytes.push_back(0);
    ScriptAnswer result{kUserWhisper, {name}, {}, {}};
    result.packet.bytes = packets::WhisperResult(0, kScriptedWhispererId);
    ScriptAnswer reply{kUserWhisper, {name}, {}, {}};
    reply.packet.bytes = packets::Whisper(w[1], w[2]);
    // The result goes in ahead of the reply, and both only after the line has passed its checks,
    // so a faulty line leaves the rules as they were.
    rules.answers.push_back(result);
    rules.answers.push_back(reply);
    return std::string();
}

std::optional<std::string> ReadWhisperPacketLine(const std::vector<std::string>& w, size_t from,
                                                 packets::Bytes& bytes) {
    const std::string helper = from < w.size() ? w[from] : "";
    // Counts the words after the helper: 5 words with from = 2 give 5 - 3 = 2. The min keeps the
    // unsigned subtraction from wrapping when from lies past the end.
    const size_t args = w.size() - std::min(from + 1, w.size());
    if (helper == "whisper") {
        if (args != 2 || !IsName(w[from + 1]) || w[from + 2].empty() || w[from + 2].size() > kMostWhisperBytes)
            return "expected: whisper \"<name>\" \"<text>\" (a name of 1 to 23 bytes)";
        bytes = packets::Whisper(w[from + 1], w[from + 2]);
        return std::string();
    }
    if (helper == "broadcast") {
        if (args != 1 || w[from + 1].empty() || w[from + 1].size() > kMostBroadcastBytes)
            return "expected: broadcast \"<text>\"";
        bytes = packets::Broadcast(w[from + 1]);
        return std::string();
    }
    return std::nullopt;
}

} // namespace testserver
