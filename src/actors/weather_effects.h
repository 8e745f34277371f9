#pragma once
// The weather's effects as the actors launch them on the user's own
// character, under the actors' effect option.
#include "world/weather_mgr.h"

class ActorWeatherEffects final : public IWeatherEffects {
public:
    bool IsEffectOptionOn() override;
    CLaunchedEffect* Launch(CAbleToMakeEffect& actor, int effectId) override;
    bool Holds(const CAbleToMakeEffect& actor, const CLaunchedEffect* effect) override;
    int StepsLeft(const CLaunchedEffect& effect) override;
    void EndIn(CLaunchedEffect& effect, int steps) override;
};
