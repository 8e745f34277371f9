#pragma once
// Companion AI scripts written for the sample world, the tests and the
// fuzzer, and the fuzzer's seeds: the scripts a homunculus or mercenary
// runs, and runs of client-function calls to splice into them.
#include <cstdint>
#include <string>
#include <vector>

namespace companionai {

// Keeps the companion beside its owner: it walks to the cell east of the
// owner when farther, and is called back when far behind.
std::string FollowScript();
// Walks toward and attacks the nearest actor that may be attacked, and
// follows the owner when there is none.
std::string GuardScript();
// A user script that reaches for the shell (os.execute): in the client's
// script state it fails on its first step.
std::string ShellReachingScript();

// One call the fuzzer splices into a script, by its function.
enum class Call : uint8_t { Step = 0, GetV = 1, Move = 2, Attack = 3, MoveToOwner = 4, Skill = 5 };
struct CallRecord {
    Call call = Call::Step;
    double args[4] = {};
};
// A fuzzer input: the script (0 follow, 1 guard), the host's kind (0
// homunculus, 1 mercenary), then each call as one byte and four
// little-endian doubles.
std::string EncodeFuzzInput(uint8_t script, uint8_t kind, const std::vector<CallRecord>& calls);

struct NamedSeed {
    std::string name;
    std::string bytes;
};
// The fuzzer's seeds: every GetV code on every kind of actor, walks at and
// past the walk limit, repeated attacks, companion skills and numbers past
// the integer ranges.
std::vector<NamedSeed> FuzzSeeds();

} // namespace companionai
