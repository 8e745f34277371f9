#pragma once
// How many frames a classic effect lives, by effect id. Ids 0..1084 carry
// their own values; 1085..1499 are 0. A lifetime of 99999999 (and in
// practice 999999, 99999, 36000, 29999 or 9999) lasts until the effect's
// behaviour, its clip or its master ends it.
#include <array>
#include <cstdint>

inline constexpr int kEffectLifetimeCount = 1500;
// The highest id a classic effect can be launched with.
inline constexpr int kLastClassicEffectId = 1084;

extern const std::array<int32_t, kEffectLifetimeCount> EffectLifetimeTable;

// The lifetime of that id; 0 for an id outside the table.
int EffectLifetime(int effectId);

// True for an id a classic effect can be launched with; any other id is
// refused, and the first refusal of each id is logged.
bool IsClassicEffectId(int effectId);
