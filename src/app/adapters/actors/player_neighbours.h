#pragma once
// The user's character's neighbours in the client: its values from the
// session, and the game mode's services it uses. The game mode's side is a
// placeholder until the pointer actions and the world's items and skill
// objects are built: the approach cell is the aimed cell itself, a skill
// reaches as far as the user's attack, no ground item or skill object is
// found, and the pick-up list, the launcher effects, the arrival checks,
// the window messages and the darkening are only kept or counted.
#include <set>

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

    // --- PLACEHOLDER: the game mode's services ---
    void GetApproachCell(float fromX, float fromZ, float aimX, float aimZ, int range, int32_t& cellX,
                         int32_t& cellY) override;
    int GetSkillAttackRange(int skillId, int level) override;
    bool GetGroundItemCell(int32_t, int32_t&, int32_t&) override { return false; }
    bool GetSkillObject(int32_t, int32_t&, int32_t&, int&) override { return false; }
    bool IsPickupRequested(int32_t itemId) override { return m_pickups.count(itemId) != 0; }
    void AddPickupRequest(int32_t itemId) override { m_pickups.insert(itemId); }
    void LaunchEffectAtPos(int, const float[3], int) override { ++m_launchedAtPos; }
    void CheckArrival(int32_t, int32_t) override { ++m_arrivalChecks; }
    void SendWindowMsg(int, int, intptr_t) override { ++m_windowMsgs; }
    void SetDarkening(bool on) override { m_darkening = on; }
    void ClearScreenEffects() override { ++m_screenEffectClears; }
    // --- end of the game mode's services ---

    std::set<int32_t> m_pickups;
    int m_launchedAtPos = 0, m_arrivalChecks = 0, m_windowMsgs = 0, m_screenEffectClears = 0;
    bool m_darkening = false;
};
