#pragma once
// The actors' test fixture: the recording game mode and test actor with
// their neighbours, for a test body.
#include <gtest/gtest.h>

#include "fake_actor_action_neighbours.h"
#include "recording_actor_game_mode.h"

class GameActorTest : public ::testing::Test {
protected:
    FakeActorNeighbours m_res;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode;
    FakeActorActionNeighbours m_actions;
};
