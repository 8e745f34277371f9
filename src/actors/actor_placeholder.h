#pragma once
// --- STAND-INS for the world's own objects until the actors are built ---
#include <cstdint>
#include <string>

#include "actors/able_to_make_effect.h"
#include "files/formats/rsw_res.h"

// The user's own character is the world's player.
#include "actors/player.h"

// The world file's effect and sound sources.
#include "actors/world_sources.h"
