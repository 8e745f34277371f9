#pragma once
// What a drawn actor, ground item or skill object leaves for picking: the
// screen rectangle it was drawn in, its depths, and what the game mode needs
// to act on a click.
#include <cstdint>

struct PICK_RECORD {
    float left = 0;
    float top = 0;
    float nearDepth = 0;
    float right = 0;
    float bottom = 0;
    float farDepth = 0;
    int32_t id = 0;
    int32_t job = 0;
    int32_t kind = 0;
    int32_t tag = 0;

    // The larger, the more the record wins over others under the pointer.
    float Priority() const { return nearDepth + farDepth; }
};
