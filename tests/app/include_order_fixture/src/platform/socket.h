#pragma once
// The system's header, not the source tree's net/ folder: not refused.
#include <net/if.h>
