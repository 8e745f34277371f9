#pragma once
// The zone server's character and map state packets, one encoder file per
// group of layouts.
#include "packets/character_packets_looks.h"     // looks, states and marks
#include "packets/character_packets_map.h"       // map change and server tick
#include "packets/character_packets_params.h"    // the player's own numbers
#include "packets/character_packets_requests.h"  // NPC, skill, companion and character requests
