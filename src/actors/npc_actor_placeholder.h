#pragma once
// PLACEHOLDERS for the non-player actors until their classes are built:
// the game mode's actor factory makes one of these for every job that is
// not a player character. Both are plain actors that step their states;
// the model actor keeps the name of the model file it will show.
#include <string>

#include "actors/game_actor.h"

class NpcActorPlaceholder : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
};

class ModelActorPlaceholder final : public NpcActorPlaceholder {
public:
    explicit ModelActorPlaceholder(std::string modelName) : m_modelName(std::move(modelName)) {}
    const std::string& ModelName() const { return m_modelName; }

private:
    std::string m_modelName;
};
