#pragma once
// What the user's own character asks of the session and the game mode
// beyond what every actor asks: its own values (cell, speed, reach, look,
// statuses), the cells it walks to for an action, the ground items and
// skill objects it acts on, and the few world effects its actions start.
// The client installs its implementation at start; tests install a fake.
#include "shell/neighbour_slot.h"
#include <cstdint>
#include <string>
#include <vector>

// The session's look and status words of the user's character.
struct PLAYER_LOOK {
    int32_t job = 0, sex = 0, head = 0, weapon = 0, shield = 0;
    int32_t accessory1 = 0, accessory2 = 0, accessory3 = 0;
    int32_t headPalette = 0, bodyPalette = 0, robe = 0;
    int32_t bodyState = 0, effectState = 0, healthState = 0;
    int32_t guildId = 0, emblemVersion = 0;
};

// One active status of the user: its id and its value.
struct PLAYER_STATUS {
    int32_t id = 0;
    int32_t value = 0;
};

class IPlayerNeighbours {
public:
    virtual ~IPlayerNeighbours() = default;

    // --- The session's values of the user's character ---
    virtual int32_t GetAccountId() = 0;
    // The entry cell and facing (0..7).
    virtual void GetPlayerCell(int32_t& x, int32_t& y, int32_t& direction) = 0;
    virtual int32_t GetWalkSpeed() = 0;    // milliseconds per cell
    virtual int32_t GetAttackRange() = 0;  // cells
    // The average round trip of the last pings, in milliseconds.
    virtual uint32_t GetAveragePing() = 0;
    virtual PLAYER_LOOK GetLook() = 0;
    virtual int GetMapNoticeCount() = 0;
    virtual int GetLevel() = 0;
    // The learned level of one of the user's skills; 0 when not learned.
    virtual int GetSkillLevel(int skillId) = 0;
    virtual std::string GetPlayerName() = 0;
    // The active statuses in list order, and one status's own value.
    virtual std::vector<PLAYER_STATUS> GetActiveStatuses() = 0;
    virtual int32_t GetStatusValue(int statusId) = 0;
    // --- end of the session's values ---

    // --- The game mode's services ---
    // The cell from which `aim` (world x, z) is within `range` cells, walking
    // from world (fromX, fromZ).
    virtual void GetApproachCell(float fromX, float fromZ, float aimX, float aimZ, int range, int32_t& cellX,
                                 int32_t& cellY) = 0;
    virtual int GetSkillAttackRange(int skillId, int level) = 0;
    // A ground item's cell; false when the world holds no such item.
    virtual bool GetGroundItemCell(int32_t id, int32_t& cellX, int32_t& cellY) = 0;
    // A skill object's cell and job; false when there is none.
    virtual bool GetSkillObject(int32_t id, int32_t& cellX, int32_t& cellY, int& job) = 0;
    // The pick-up requests sent and not yet answered.
    virtual bool IsPickupRequested(int32_t itemId) = 0;
    virtual void AddPickupRequest(int32_t itemId) = 0;
    // An effect played by an invisible launcher at a world point.
    virtual void LaunchEffectAtPos(int effectId, const float position[3], int frames) = 0;
    // The route finder is told the user's character walks to a cell.
    virtual void CheckArrival(int32_t cellX, int32_t cellY) = 0;
    virtual void SendWindowMsg(int windowId, int message, intptr_t a) = 0;
    // The world's darkening (the light falls toward half while on).
    virtual void SetDarkening(bool on) = 0;
    // Ends every running screen effect (the upside-down view among them).
    virtual void ClearScreenEffects() = 0;
    // --- end of the game mode's services ---
};

// Reached through shell::Need<IPlayerNeighbours>(); the client installs it at start-up.
