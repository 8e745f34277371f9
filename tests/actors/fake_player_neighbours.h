/*
 * Answers the questions the user's character asks about the session from public fields, and logs
 * the requests it makes in public containers. The constructor installs the object as the
 * IPlayerNeighbours service and the destructor installs null, so a fixture member serves for as
 * long as the fixture lives. A test sets the fields before it runs the character and reads the
 * records afterwards. Nothing here clears the records, so they add up over a test.
 */
#pragma once
// The user's character's neighbours under test: session values the test
// sets, an approach cell that is the aimed cell itself, and records of
// every service asked.
#include <set>
#include <string>
#include <vector>

#include "actors/actor_game_mode.h"
#include "actors/player_neighbours.h"

class FakePlayerNeighbours final : public IPlayerNeighbours {
public:
    FakePlayerNeighbours() { shell::Install<IPlayerNeighbours>(this); }
    // Null goes in whichever object is current, so of two fakes alive together the first to die
    // also unplugs the other.
    ~FakePlayerNeighbours() override { shell::Install<IPlayerNeighbours>(nullptr); }

    int32_t GetAccountId() override { return accountId; }
    void GetPlayerCell(int32_t& x, int32_t& y, int32_t& direction) override
    {
        x = cellX;
        y = cellY;
        direction = facing;
    }
    int32_t GetWalkSpeed() override { return walkSpeed; }
    int32_t GetAttackRange() override { return attackRange; }
    uint32_t GetAveragePing() override { return averagePing; }
    PLAYER_LOOK GetLook() override { return look; }
    int GetMapNoticeCount() override { return mapNoticeCount; }
    int GetLevel() override { return level; }
    // Skill 441 alone has a level a test can set through markSkillLevel; any other id reads as 0.
    int GetSkillLevel(int skillId) override { return skillId == 441 ? markSkillLevel : 0; }
    std::string GetPlayerName() override { return name; }
    std::vector<PLAYER_STATUS> GetActiveStatuses() override { return statuses; }
    int32_t GetStatusValue(int) override { return statusValue; }

    void GetApproachCell(float, float, float aimX, float aimZ, int, int32_t& x, int32_t& y) override
    {
        // Zeroed first so that without a game mode the caller gets cell (0, 0) instead of whatever
        // its variables held.
        x = y = 0;
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->WorldToCell(aimX, aimZ, x, y);
    }
    int GetSkillAttackRange(int, int) override { return skillRange; }
    bool GetGroundItemCell(int32_t, int32_t&, int32_t&) override { return false; }
    bool GetSkillObject(int32_t, int32_t&, int32_t&, int&) override { return false; }
    // Reads the set AddPickupRequest fills, so a request made once is seen by later queries;
    // asking twice for one id leaves one entry.
    bool IsPickupRequested(int32_t id) override { return pickups.count(id) != 0; }
    void AddPickupRequest(int32_t id) override { pickups.insert(id); }
    void LaunchEffectAtPos(int effectId, const float[3], int) override { launchedAtPos.push_back(effectId); }
    void CheckArrival(int32_t x, int32_t y) override { arrivals.push_back({x, y}); }
    void SendWindowMsg(int windowId, int, intptr_t) override { windowMsgs.push_back(windowId); }
    void SetDarkening(bool on) override { darkening.push_back(on); }
    void ClearScreenEffects() override { ++screenEffectClears; }

    int32_t accountId = 7, cellX = 20, cellY = 20, facing = 0;
    int32_t walkSpeed = 150, attackRange = 1, skillRange = 1;
    uint32_t averagePing = 0;
    PLAYER_LOOK look;
    int mapNoticeCount = 0, level = 1, markSkillLevel = 0;
    std::string name = "Ilsa Marrow";
    std::vector<PLAYER_STATUS> statuses;
    int32_t statusValue = 0;

    std::set<int32_t> pickups;
    std::vector<int> launchedAtPos, windowMsgs;
    std::vector<std::pair<int32_t, int32_t>> arrivals;
    std::vector<bool> darkening;
    int screenEffectClears = 0;
};
