#pragma once
// The character and map state packets, one encoder file per group.
#include "packets/character_packets_requests.h"  // NPC, skill, companion and character requests
