#pragma once
// The rising lights of a top-level baby or first-job character: the frost
// circle sprite, small and upturned, in its own colours.
#include "effects/classes/level99_orb1_effect.h"

class CLevel99Orb2Effect final : public CLevel99Orb1Effect {
public:
    static constexpr int kEffectId = 977;

    CLevel99Orb2Effect() : CLevel99Orb1Effect(kEffectId, {"effect\\freezing_circle.bmp", 0.55f, false, true}) {}
};
