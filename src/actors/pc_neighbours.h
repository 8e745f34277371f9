#pragma once
// What a player character asks of the session and the rest of the client:
// the file names of its look (each as an action file, kind 0, or a sprite
// file, kind 1, in the data's code page), the item and job rules that pick
// them, the operator accounts, the robe script, the user's statuses and
// the camera's pitch. The client installs its implementation
// at start; tests install a fake.
#include "shell/neighbour_slot.h"
#include <cstdint>
#include <string>

class CActRes;
struct CActMotion;

class IPcNeighbours {
public:
    virtual ~IPcNeighbours() = default;

    // --- File names of the look ---
    virtual std::string GetBodyName(int kind, int job, int sex) = 0;
    // A hair style outside 0..29 becomes 13, in the caller's variable too.
    virtual std::string GetHeadName(int kind, int& head, int sex) = 0;
    virtual std::string GetAccessoryName(int kind, int sex, int head, int accessory) = 0;
    // The weapon of a class (itemId -1) or of an item's own files.
    virtual std::string GetWeaponName(int kind, int jobIndex, int sex, int weaponClass, int itemId) = 0;
    // Glow 0 is the sword light, 1 the shine.
    virtual std::string GetWeaponGlowName(int kind, int jobIndex, int sex, int weaponClass, int itemId,
                                          int glow) = 0;
    virtual std::string GetShieldName(int kind, int job, int sex, int shield) = 0;
    virtual std::string GetRobeName(int kind, int job, int sex, int robe, bool ridden) = 0;
    virtual std::string GetImfName(int job, int sex) = 0;
    virtual std::string GetHeadPaletteName(int head, int job, int sex, int hairColour) = 0;
    virtual std::string GetBodyPaletteName(int job, int sex, int bodyColour) = 0;
    // Whether the resource manager knows a file of that name.
    virtual bool FileExists(const std::string& name) = 0;
    // --- end of file names ---

    // --- Item and job rules ---
    // The weapon class of an item id; negative for a shield item.
    virtual int GetWeaponClass(int itemId) = 0;
    virtual int GetItemClass(int itemId) = 0;
    // The drawn weapon class of two items held at once.
    virtual int GetDualWieldClass(int rightItemId, int leftItemId) = 0;
    virtual bool IsWeaponShownForJob(int job, int weaponClass) = 0;
    virtual int GetRiddenJob(int job) = 0;
    virtual int GetUnriddenJob(int job) = 0;
    virtual float GetBabyJobScale(int job) = 0;
    // --- end of item and job rules ---

    // Accounts of the client information's "yellow" list.
    virtual bool IsYellowAid(uint32_t accountId) = 0;

    // --- Drawing ---
    // Whether the data scripts draw the robe after the body: with the new
    // robe table "_New_DrawOnTop" is asked with `newTableJob` (the ridden
    // form of a ridden look), else "DrawOnTop" with `job`; true when the
    // script gives no answer.
    virtual bool IsRobeDrawnOnTop(int robe, int sex, int job, int newTableJob, int action, int motion) = 0;
    // Whether the user's character has the status among its active icons.
    virtual bool UserHasStatus(int statusId) = 0;
    // The pitch of the camera drawing now, in degrees (negative looks down).
    virtual float GetViewLatitude() = 0;
    // The headgear motion animated in step with the head's (null when the
    // headgear holds no whole multiple of the head's motions).
    virtual const CActMotion* GetOverlayMotion(const CActRes* head, const CActRes* overlay, int action,
                                               int motion, uint32_t start, int* motionOut) = 0;
    // --- end of drawing ---

    // --- Messages, states and disguise ---
    // The name a monster's sprite files are named by (the job name table).
    virtual std::string GetMonsterName(int monsterId) = 0;
    // The motion at which an attack lands, in its first or second form.
    virtual float GetAttackHitMotion(int job, int sex, int weapon, bool second) = 0;
    // The longest attack delay a motion is slowed to (bows excepted).
    virtual int GetAttackDelayCap() = 0;
    // Brings the camera's wanted distance down to `distance` when farther.
    virtual void LimitViewDistance(float distance) = 0;
    // --- end of messages, states and disguise ---

    // --- Trail marks ---
    // The logic ticks of the world pass drawing now (0 in a drawn frame in
    // which none elapsed).
    virtual int GetWorldPassTicks() = 0;
    // An invisible launcher at a world point plays the effect for
    // `lifetime` steps, turned `angle` degrees.
    virtual void LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int angle) = 0;
    // --- end of trail marks ---
};

// Reached through shell::Need<IPcNeighbours>(); the client installs it at start-up.
