#pragma once
// The zone server's character packets, one header per group of layouts.
#include "packets/character_packets_looks.h"
