#pragma once
// The zone server's packets of the character and map state, one file per group.
#include "packets/character_packets_params.h"  // the player's own numbers
