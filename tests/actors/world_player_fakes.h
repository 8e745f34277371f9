#pragma once
// What a world needs to make the user's character in tests that do not
// look at it: player characters with no layer files, and the user's
// character's recording neighbours. Tests without the actors' session
// neighbours take those too (WorldPlayerFakes).
#include "actors/pc_neighbours.h"
#include "fake_game_actor_neighbours.h"
#include "fake_player_neighbours.h"

class LooklessPcNeighbours final : public IPcNeighbours {
public:
    LooklessPcNeighbours() { shell::Install<IPcNeighbours>(this); }
    ~LooklessPcNeighbours() override { shell::Install<IPcNeighbours>(nullptr); }

    std::string GetBodyName(int, int, int) override { return {}; }
    std::string GetHeadName(int, int&, int) override { return {}; }
    std::string GetAccessoryName(int, int, int, int) override { return {}; }
    std::string GetWeaponName(int, int, int, int, int) override { return {}; }
    std::string GetWeaponGlowName(int, int, int, int, int, int) override { return {}; }
    std::string GetShieldName(int, int, int, int) override { return {}; }
    std::string GetRobeName(int, int, int, int, bool) override { return {}; }
    std::string GetImfName(int, int) override { return {}; }
    std::string GetHeadPaletteName(int, int, int, int) override { return {}; }
    std::string GetBodyPaletteName(int, int, int) override { return {}; }
    bool FileExists(const std::string&) override { return false; }
    int GetWeaponClass(int) override { return 0; }
    int GetItemClass(int) override { return 0; }
    int GetDualWieldClass(int, int) override { return 0; }
    bool IsWeaponShownForJob(int, int) override { return false; }
    int GetRiddenJob(int job) override { return job; }
    int GetUnriddenJob(int job) override { return job; }
    float GetBabyJobScale(int) override { return 1.0f; }
    bool IsYellowAid(uint32_t) override { return false; }
    bool IsRobeDrawnOnTop(int, int, int, int, int, int) override { return true; }
    bool UserHasStatus(int) override { return false; }
    float GetViewLatitude() override { return 0; }
    const CActMotion* GetOverlayMotion(const CActRes*, const CActRes*, int, int, uint32_t, int*) override
    {
        return nullptr;
    }
    std::string GetMonsterName(int) override { return {}; }
    float GetAttackHitMotion(int, int, int, bool) override { return 0; }
    int GetAttackDelayCap() override { return 432; }
    void LimitViewDistance(float) override {}
    int GetWorldPassTicks() override { return 0; }
    void LaunchEffectAtPos(const float[3], int, int, int) override {}
};

// The user's character's neighbours beside installed actor neighbours.
struct PlayerFakes {
    LooklessPcNeighbours pc;
    FakePlayerNeighbours player;
};

// All of them, for tests with none of the actors' session neighbours.
struct WorldPlayerFakes {
    FakeGameActorNeighbours gameActor;
    LooklessPcNeighbours pc;
    FakePlayerNeighbours player;
};
