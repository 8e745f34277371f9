/*
 * Defines the one shared reduction flag, which starts at 0.
 */
#include "effects/classic/reduced_effects.h"

int g_reducedEffects = 0;
