#pragma once
// Reaches up in the other spelling from a folder beside the game's: the
// frame must not know the window manager.
#include <ui/manager/owner.h>
