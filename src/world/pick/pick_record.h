#pragma once
// What a drawn actor, ground item or skill object leaves for picking: the
// screen rectangle it was drawn in, its depths, and what the game mode needs
// to act on a click.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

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

// A record of a drawn box (x0, y0, x2, y2; x2 may lie left of x0) with both
// depths at `depth`; the caller fills in what it picks.
inline std::unique_ptr<PICK_RECORD> NewPickRecord(const int box[4], float depth)
{
    auto record = std::make_unique<PICK_RECORD>();
    record->left = float(std::min(box[0], box[2]));
    record->top = float(box[1]);
    record->right = float(std::max(box[0], box[2]));
    record->bottom = float(box[3]);
    record->nearDepth = record->farDepth = depth;
    return record;
}

// Moves both edges of each extent out by half of what it lacks of
// `minimum` pixels (the truncated extent, integer halves): a small sprite
// stays easy to click.
inline void WidenPickRecord(PICK_RECORD& record, int minimum)
{
    for (auto [low, high] : {std::pair{&record.left, &record.right}, std::pair{&record.top, &record.bottom}}) {
        const int extent = int(*high - *low);
        if (extent >= minimum) continue;
        const int grow = (minimum - extent) / 2;
        *low -= float(grow);
        *high += float(grow);
    }
}
