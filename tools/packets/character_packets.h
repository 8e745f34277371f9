#pragma once
// The zone server's character and map state packets, one encoder file per
// group of layouts.
#include "packets/character_packets_map.h"
