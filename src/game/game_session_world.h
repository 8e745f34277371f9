#pragma once
// The session's view of the game mode's world: its actors by id, the
// player's actor, the world's free-for-all and battleground flags, and the
// game mode's names of the actors.
#include <map>
#include <string>

#include "session/session_world.h"

class CGameActor;
class CWorld;

namespace game {

// One actor as the session reads it.
class SessionActorView final : public ISessionActor {
public:
    int GetJob() const override;
    int32_t GetGuildId() const override;
    int GetScreenX() const override;
    int GetScreenY() const override;
    float GetScreenScale() const override;

    CGameActor* m_actor = nullptr;
};

// The answers of the world the game mode attached (none: no actors, no
// flags). An actor handed out stays valid until the next look-up of the
// same kind.
class GameSessionWorld final : public ISessionWorld {
public:
    void Attach(CWorld* world, const std::map<int32_t, std::string>* names = nullptr) {
        m_world = world;
        m_names = names;
    }
    bool IsAttached() const { return m_world != nullptr; }

    ISessionActor* GetGameActorById(int32_t id) override;
    ISessionActor* GetPlayer() override;
    // The world's free-for-all flag (every other player hostile).
    bool IsPvpMap() const override;
    bool IsBattlegroundMap() const override;
    std::string GetActorName(int32_t id) override;

private:
    CWorld* m_world = nullptr;
    const std::map<int32_t, std::string>* m_names = nullptr;
    SessionActorView m_found, m_player;
};

} // namespace game
