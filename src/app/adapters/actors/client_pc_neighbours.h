#pragma once
// Player characters' neighbours in the client: the session's file names,
// item and job rules and status icons, the resource manager, the client
// information's operator accounts, the data scripts' robe rule and the
// camera sprites are drawn through.
#include "actors/pc_neighbours.h"

class ClientSpriteDrawNeighbours;

class ClientPcNeighbours final : public IPcNeighbours {
public:
    explicit ClientPcNeighbours(const ClientSpriteDrawNeighbours& sprites) : m_sprites(sprites) {}

    std::string GetBodyName(int kind, int job, int sex) override;
    std::string GetHeadName(int kind, int& head, int sex) override;
    std::string GetAccessoryName(int kind, int sex, int head, int accessory) override;
    std::string GetWeaponName(int kind, int jobIndex, int sex, int weaponClass, int itemId) override;
    std::string GetWeaponGlowName(int kind, int jobIndex, int sex, int weaponClass, int itemId, int glow) override;
    std::string GetShieldName(int kind, int job, int sex, int shield) override;
    std::string GetRobeName(int kind, int job, int sex, int robe, bool ridden) override;
    std::string GetImfName(int job, int sex) override;
    std::string GetHeadPaletteName(int head, int job, int sex, int hairColour) override;
    std::string GetBodyPaletteName(int job, int sex, int bodyColour) override;
    bool FileExists(const std::string& name) override;
    int GetWeaponClass(int itemId) override;
    int GetItemClass(int itemId) override;
    int GetDualWieldClass(int rightItemId, int leftItemId) override;
    bool IsWeaponShownForJob(int job, int weaponClass) override;
    int GetRiddenJob(int job) override;
    int GetUnriddenJob(int job) override;
    float GetBabyJobScale(int job) override;
    bool IsYellowAid(uint32_t accountId) override;
    bool IsRobeDrawnOnTop(int robe, int sex, int job, int newTableJob, int action, int motion) override;
    bool UserHasStatus(int statusId) override;
    float GetViewLatitude() override;
    const CActMotion* GetOverlayMotion(const CActRes* head, const CActRes* overlay, int action, int motion,
                                       uint32_t start, int* motionOut) override;
    // --- Messages, states and disguise ---
    std::string GetMonsterName(int monsterId) override;
    float GetAttackHitMotion(int job, int sex, int weapon, bool second) override;
    int GetAttackDelayCap() override;
    void LimitViewDistance(float distance) override;
    // --- end of messages, states and disguise ---
    // --- Trail marks ---
    int GetWorldPassTicks() override;
    void LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int angle) override;
    // --- end of trail marks ---

private:
    const ClientSpriteDrawNeighbours& m_sprites;
};
