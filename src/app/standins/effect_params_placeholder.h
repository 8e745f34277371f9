#pragma once
// Stands for the effect manager's parameters of live effects until that
// part is built: a parameter set by a script is dropped, and the first one
// says so once.
#include "data/lua/neighbours.h"
#include "shell/stand_in.h"

class EffectParamsPlaceholder final : public IEffectParams, public StandIn {
public:
    EffectParamsPlaceholder() : StandIn("the effect parameters") {}
    void SetEffectParam(int, int, int, const std::vector<double>&, const std::string&) override { Reached(); }
};
