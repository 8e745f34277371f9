#pragma once
// A folder the order does not place: it could include the game mode, and
// be included below it, unseen.
#include "game/mode.h"
