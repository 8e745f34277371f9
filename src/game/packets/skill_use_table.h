#pragma once
// What a successful skill use shows, skill by skill: one row per group of
// skill ids, each a requirement and a list of steps in a small vocabulary
// that skill_use_packets.cpp performs in order. Rows that need more than the
// vocabulary name a function of their own (skill_use_specials.cpp).
#include <array>
#include <cstdint>
#include <vector>

namespace game::skill_use {

// The actors a step names: the user of the skill, its target, the user's own
// character and the skill object the target id names.
enum class Who : uint8_t { Source, Target, Player, Object };

// The actors a row needs; the row does nothing without them.
enum class Need : uint8_t { None, Source, Target, Both };

enum class Op : uint8_t {
    Launch,        // classic effect n on who; it becomes the effect in hand
    AimAt,         // the effect in hand: message 14 with who's position
    AimAtId,       // ... with (0, who's id, 0)
    AimValue,      // ... with (n, 0, 0)
    LevelAt,       // ... message 44 with (n, n2, who's position)
    Remove,        // actor message 109 with n to who
    RemoveAll,     // the same while who carries n
    Wave,          // a sound at the listener
    WaveAbove,     // a sound at (0, n, 0)
    WaveAt,        // a sound at who's position relative to the user's character
    Shake,         // mode message 122
    Motion,        // a motion sequence of the source
    MotionDelay,   // ticks per motion frame of the source
    State,         // state n of the source
    NumberLevel,   // rising number L in colour n2 over who
    NumberRaw,     // rising number (raw level) in colour n2 over who
    Mark,          // actor message 63
    Emotion,       // actor message 21 with n
    ActorMsg,      // actor message n
    Spawn,         // the effect manager's effect n at who's position
    ToTarget,      // the game mode's effect n from source to target with value n2
    Unpair,        // the source drops its paired effect n
    TintRed,       // the source turns red
    // Conditions: the next n2 steps are skipped unless the condition holds.
    IfPresent,     // who exists
    IfHas,         // who carries effect n
    IfLacks,       // who exists and does not carry effect n
    IfPlayer,      // the source is the user's own character
    IfPcJob,       // who's job is a player job
    IfServiceType, // the client's service type is n
};

// The value of a target effect that stands for the skill's level L.
constexpr int32_t kLevelValue = -2;

struct Step {
    Op op;
    Who who = Who::Source;
    int32_t n = 0;
    int32_t n2 = 0;
    const char* wave = nullptr;
    std::array<int32_t, 8> motion{};  // Motion: action, first, last, two more, timed, ms, loop
};

// The rows whose steps the vocabulary cannot say.
enum class Special : uint8_t {
    None, Healing, Skill61, Skill131, Skill175, Skill211, Skill425, Ring720, Skill2287, Skill5007,
};

struct Row {
    std::vector<uint16_t> skills;
    Need need = Need::None;
    std::vector<Step> steps;
    Special special = Special::None;
};

// The table's row of a skill id, or null when the skill has none (its
// effects come from the skill-effect scripts).
const Row* FindRow(int skillId);
// Every row, for the tests.
const std::vector<Row>& Rows();

} // namespace game::skill_use
