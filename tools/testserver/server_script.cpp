/*
 * Turns the script text into a ServerScript, line by line. The connection directives are handled
 * here and any other word is offered to ReadRuleLine, which fills script.rules. The first fault
 * ends the parse, and nothing of the script read so far is returned.
 */
#include "testserver/server_script.h"

#include <algorithm>
#include <sstream>

#include "testserver/script_words.h"

namespace testserver {

std::optional<ServerScript> ParseScript(const std::string& text, std::string* error) {
    ServerScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures by reference, so the message carries the line number reached at the time of the
    // call.
    auto fail = [&](const std::string& what) -> std::optional<ServerScript> {
        if (error != nullptr) *error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        const auto words = Words(line);
        if (!words) return fail("unclosed quote");
        if (words->empty()) continue;
        const std::vector<std::string>& w = *words;
        const std::string& word = w[0];
        if (word == "accept-delay" || word == "close-after") {
            const auto v = w.size() == 2 ? Number(w[1]) : std::nullopt;
            if (!v) return fail("expected one number after " + word);
            if (word == "accept-delay") {
                script.acceptDelayMs = *v;
            } else {
                script.closeAfter = *v;
            }
        } else if (word == "scramble") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail("scramble takes on or off");
            script.scrambled = w[1] == "on";
        } else if (word == "greet") {
            auto bytes = HexBytes(w, 1);
            if (!bytes) return fail("bad hex bytes");
            // Several greet lines add up to one greeting, in their order.
            script.greeting.insert(script.greeting.end(), bytes->begin(), bytes->end());
        } else if (word == "split") {
            for (size_t i = 1; i < w.size(); ++i) {
                auto v = Number(w[i]);
                if (!v) return fail("bad offset " + w[i]);
                script.splitAt.push_back(*v);
            }
            // TestServer::WriteClient takes the first offset beyond what it has sent, so the list
            // must ascend, also across several split lines.
            std::sort(script.splitAt.begin(), script.splitAt.end());
        } else if (const auto fault = ReadRuleLine(w, script.rules)) {
            // An empty text means the rule line was taken. An optional without a value means it
            // was no rule line and falls to the branch below.
            if (!fault->empty()) return fail(*fault);
        } else {
            return fail("unknown directive " + word);
        }
    }
    return script;
}

} // namespace testserver
