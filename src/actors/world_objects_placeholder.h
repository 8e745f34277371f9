#pragma once
// PLACEHOLDERS for the corpses the game mode leaves until the model actors
// are built. Each keeps what its set-up told it; none draws, and each
// leaves the world at its first step.
#include <cstdint>
#include <string>

#include "actors/able_to_make_effect.h"
#include "shell/stand_in_kind.h"

// A fallen actor's sprite left on the ground.
class CCorpse final : public CRenderObject {
public:
    CCorpse()
    {
        static const StandInKind kind("corpses (none is drawn)");
        kind.Reach();
    }
};

// A fallen model actor left on the ground.
class CGrannyCorpse3d final : public CRenderObject {
public:
    explicit CGrannyCorpse3d(std::string modelName) : m_modelName(std::move(modelName))
    {
        static const StandInKind kind("model corpses (none is drawn)");
        kind.Reach();
    }
    std::string m_modelName;
    float m_turn = 0;
};
