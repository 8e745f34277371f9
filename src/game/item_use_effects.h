#pragma once
// What using an item shows on its user: a main effect, a sound played at
// the listener and up to two extra effects launched before the main one.
// Items missing from the table show nothing.
#include <array>
#include <optional>

namespace game {

struct ItemUseEffect {
    int effectId = -1;            // -1: no main effect
    const char* sound = nullptr;  // null: no sound
    std::array<int, 2> extras{-1, -1};  // -1: none
};

std::optional<ItemUseEffect> FindItemUseEffect(int itemId);

} // namespace game
