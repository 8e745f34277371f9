#pragma once
// PLACEHOLDERS: a plain actor that only steps its states, for the game
// mode's tests of actors in general, and the model actor the actor factory
// makes for a job whose resource is a ".gr2" model until model actors are
// built; it is a non-player actor that keeps the model file's name.
#include <string>

#include "actors/game_actor.h"
#include "actors/npc.h"
#include "shell/stand_in_kind.h"

class NpcActorPlaceholder : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
};

class ModelActorPlaceholder final : public CNpc {
public:
    explicit ModelActorPlaceholder(std::string modelName) : m_modelName(std::move(modelName)) {
        static const StandInKind kind("model actors (shown as non-player actors)");
        kind.Reach();
    }
    const std::string& ModelName() const { return m_modelName; }

private:
    std::string m_modelName;
};
