#pragma once
// Image-layer files ("imf" files in "imf\"): for every layer of a character
// (body, head, ...), action and motion, the layer's drawing priority and
// pixel offset.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/res.h"

class CImfRes : public CRes {
public:
    static constexpr int kMaxLayers = 15;
    static constexpr int kMaxActions = 104;
    static constexpr float kOldestVersion = 1.01f;

    struct Action {
        std::vector<int32_t> priorities;  // one entry per motion
        std::vector<int32_t> xOffsets;
        std::vector<int32_t> yOffsets;
    };
    struct Offset {
        int32_t x = 0;
        int32_t y = 0;
    };

    CRes* Clone() override { return new CImfRes; }
    bool Load(const char* path) override;
    void Reset() override;

    // Reads a whole file held in memory; false (and nothing kept) for an
    // old version, more than 15 layers or 104 actions, or counts past the end.
    bool ReadFrom(const uint8_t* data, size_t size);

    // The first layer whose priority at (action, motion) is `priority`; -1
    // when none, or when the priority is not a layer number, or the action or
    // motion is not held by the layer of that number.
    int32_t GetLayerByPriority(int32_t priority, int32_t action, int32_t motion) const;
    // The offset of a layer at (action, motion); (0, 0) outside the counts.
    Offset GetOffset(int32_t layer, int32_t action, int32_t motion) const;

    std::vector<std::vector<Action>> m_layers;
    std::array<int32_t, kMaxLayers> m_actionCounts{};
    std::array<std::array<int32_t, kMaxActions>, kMaxLayers> m_motionCounts{};

private:
    const Action* Find(int32_t layer, int32_t action, int32_t motion) const;
};
