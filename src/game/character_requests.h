#pragma once
// The records the windows and actors hand the game mode with a request of
// talking to a non-player character or of a skill aimed at a cell with a
// text (mode messages 10 and 131), by address in the first argument.
#include <cstdint>
#include <string>

namespace game {

// A non-player character the user's character contacts: its id, its job
// (45 is a warp portal) and the type byte the server wants back.
struct NpcContact {
    int32_t npcId = 0;
    int32_t job = 0;
    uint8_t type = 0;
};

// A ground skill that carries a text (a talkie box, a graffiti): the skill,
// the cell, the level (0: the learned one) and the text, of which the
// request keeps 79 bytes.
struct GroundSkillText {
    int32_t skillId = 0;
    int32_t x = 0, y = 0;
    int32_t level = 0;
    std::string text;
};

} // namespace game
