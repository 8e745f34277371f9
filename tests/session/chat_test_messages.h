#pragma once
// Stub message texts for the chat command tests: the command rows as "/emoNNN",
// the switch and invitation texts, and whatever a test puts in.
#include <map>
#include <string>

inline std::map<int, std::string>& ChatTestMessages() {
    static std::map<int, std::string> s_messages = [] {
        std::map<int, std::string> m;
        for (int id = 544; id <= 573; ++id) m[id] = "/emo" + std::to_string(id);
        for (int id = 772; id <= 783; ++id) m[id] = "/emo" + std::to_string(id);
        for (int id = 945; id <= 951; ++id) m[id] = "/emo" + std::to_string(id);
        m[687] = "Few effects";
        m[688] = "All effects";
        m[698] = "/lesseffect";
        m[2527] = "/stillcmd";
        m[2532] = "Name to invite?";
        m[2533] = "Name to invite to the guild?";
        return m;
    }();
    return s_messages;
}

inline const char* ChatTestMessage(int id) {
    const auto found = ChatTestMessages().find(id);
    return found == ChatTestMessages().end() ? "NO MSG" : found->second.c_str();
}
