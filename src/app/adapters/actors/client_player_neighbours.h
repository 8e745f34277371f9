#pragma once
// The user's character's neighbours in the client: its values from the
// session, and the running game mode's services it uses (approach cells,
// skill ranges, ground items and skill objects of the world, the pick-up
// requests, effects at a point, the windows); its walk orders reach the
// route finder's arrival check. The world's darkening and the screen
// effects are not built yet: each says so once in the log when first
// reached.
#include "actors/player_neighbours.h"

class ClientPlayerNeighbours final : public IPlayerNeighbours {
public:
    int32_t GetAccountId() override;
    void GetPlayerCell(int32_t& x, int32_t& y, int32_t& direction) override;
    int32_t GetWalkSpeed() override;
    int32_t GetAttackRange() override;
    uint32_t GetAveragePing() override;
    PLAYER_LOOK GetLook() override;
    int GetMapNoticeCount() override;
    int GetLevel() override;
    int GetSkillLevel(int skillId) override;
    std::string GetPlayerName() override;
    // The records of the one active status list (its status icons).
    std::vector<PLAYER_STATUS> GetActiveStatuses() override;
    int32_t GetStatusValue(int statusId) override;

    // --- The running game mode's services ---
    void GetApproachCell(float fromX, float fromZ, float aimX, float aimZ, int range, int32_t& cellX,
                         int32_t& cellY) override;
    int GetSkillAttackRange(int skillId, int level) override;
    bool GetGroundItemCell(int32_t id, int32_t& cellX, int32_t& cellY) override;
    bool GetSkillObject(int32_t id, int32_t& cellX, int32_t& cellY, int& job) override;
    bool IsPickupRequested(int32_t itemId) override;
    void AddPickupRequest(int32_t itemId) override;
    void LaunchEffectAtPos(int effectId, const float position[3], int frames) override;
    void CheckArrival(int32_t cellX, int32_t cellY) override;
    void SendWindowMsg(int windowId, int message, intptr_t a) override;
    void SetDarkening(bool on) override;
    void ClearScreenEffects() override;
    // --- end of the game mode's services ---
};
