#pragma once
// The small world of companion AI tests and the fuzzer: the user, the
// homunculus and the mercenary in the session (with homunculus skill 8001
// of range 3 known), and test actors standing on cells of the recording
// game mode: the user as its player object, the others as its actors.
#include <memory>
#include <vector>

#include "recording_actor_game_mode.h"
#include "session/session.h"

class CompanionAIWorld {
public:
    static constexpr int32_t kUser = 100, kHomun = 200, kMer = 300;

    explicit CompanionAIWorld(RecordingActorGameMode& mode) : m_mode(mode)
    {
        g_session.m_aid = kUser;
        g_session.m_homunId = kHomun;
        g_session.m_merId = kMer;
        g_session.m_homunAttackRequestTime = g_session.m_merAttackRequestTime = 0;
        SKILL_INFO homunSkill;
        homunSkill.m_skillId = 8001;
        homunSkill.m_attackRange = 3;
        g_session.AddHomunSkill(homunSkill, false);
    }

    TestActor* Place(int32_t id, int job, int32_t cellX, int32_t cellY)
    {
        auto& actor = actors.emplace_back(std::make_unique<TestActor>());
        actor->m_id = uint32_t(id);
        actor->m_job = job;
        m_mode.CellToWorld(cellX, cellY, actor->m_position[0], actor->m_position[2]);
        if (id == kUser) m_mode.player = actor.get();
        else m_mode.actors[id] = actor.get();
        return actor.get();
    }

    std::vector<std::unique_ptr<TestActor>> actors;

private:
    RecordingActorGameMode& m_mode;
};
