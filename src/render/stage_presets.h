#pragma once
// The sixteen texture-stage presets that effect primitives choose from.
#include "platform/gl/gpu.h"

// Applies preset `kind` (0..15) to the two stages; larger kinds change
// nothing.
void ApplyTextureStagePreset(platform::DrawState& state, int kind);
