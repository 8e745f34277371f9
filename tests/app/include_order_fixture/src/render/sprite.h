#pragma once
#include "shell/frame.h"
// Reaches up in the other spelling: the sprites must not know the game mode.
#include <game/mode.h>
