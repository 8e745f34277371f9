#pragma once
// The effects' pending list (tests/effects/pending.txt) as its tests read
// it: the primitive kinds ("<kind> <what>"), the classic effect ids
// ("effect <id> <what>" or "effect <first>..<last> <what>") and the routines
// the effect recipes call ("routine <name> <work>"), each with its text;
// '#' starts a comment line. One reader for every test that holds the list
// equal to the client's tables.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

struct PendingList {
    std::set<std::pair<int, std::string>> kinds;
    std::set<std::pair<int, std::string>> effects;
    std::set<std::pair<std::string, std::string>> routines;

    std::set<int> KindIds() const
    {
        std::set<int> out;
        for (const auto& row : kinds) out.insert(row.first);
        return out;
    }
    std::set<int> EffectIds() const
    {
        std::set<int> out;
        for (const auto& row : effects) out.insert(row.first);
        return out;
    }
};

// The list of the source tree at QV_SOURCE_DIR (or the working folder).
inline PendingList ReadPendingList()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/effects/pending.txt");
    PendingList list;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string first, text;
        fields >> first;
        if (first == "routine") {
            std::string name;
            fields >> name >> std::ws;
            std::getline(fields, text);
            list.routines.insert({name, text});
        } else if (first == "effect") {
            std::string span;
            fields >> span >> std::ws;
            std::getline(fields, text);
            const size_t dots = span.find("..");
            const int from = std::atoi(span.c_str());
            const int to = dots == std::string::npos ? from : std::atoi(span.c_str() + dots + 2);
            for (int id = from; id <= to && to - from < 100000; ++id) list.effects.insert({id, text});
        } else {
            fields >> std::ws;
            std::getline(fields, text);
            list.kinds.insert({std::atoi(first.c_str()), text});
        }
    }
    return list;
}
