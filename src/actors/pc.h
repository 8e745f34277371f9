#pragma once
// A player character on the map, everybody's but (later) the user's own:
// the look of a player (body, hair, three pieces of headgear, a weapon with
// its glow, a shield, a robe, a hair and a body palette) held as eight
// sprite layers, each an action and a sprite file locked while the layer
// holds them (pc_look.cpp, pc_layers.cpp), and drawn in a per-frame order
// with the head and headgear hung on the body's anchor points (pc_draw.cpp).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/game_actor.h"

class CActRes;
class CImfRes;
class CRes;
class CSprRes;
class UIPcGage;
struct CActLayer;
struct CActMotion;
struct PcDrawFrame;

// The eight layers, in the order of both layer vectors.
enum PcLayer {
    kPcBody = 0,
    kPcHead = 1,
    kPcAccessory1 = 2,
    kPcAccessory2 = 3,
    kPcAccessory3 = 4,
    kPcWeapon = 5,
    kPcWeaponGlow = 6,
    kPcShield = 7,
};
inline constexpr int kPcLayerCount = 8;

// Operator accounts of the main service drawn with the second operator
// look (body only); a fixed list of five staff accounts.
bool IsHiddenOperatorAid(uint32_t accountId);

class CPc : public CGameActor {
public:
    CPc();
    ~CPc() override;

    // --- Messages (pc_msg.cpp, pc_msg_appear.cpp) ---
    // The appear records, the gauge under the character, the head turn, the
    // look redrawn and the kill rank; every other message goes to the actor
    // base. The user's own character overrides it and passes on to it.
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    // --- end of messages ---

    // --- Frame work (pc_frame.cpp) ---
    // Status glows, hits due, balloons and the gauge, a hit flash that has
    // shown long enough, the colour fading back to white, the state's work,
    // the motion's sounds, a sound the drawing queued and the disguise mark.
    bool OnProcess() override;
    // The states a player character steps itself (2, 3, 6, 7, 8, 45); the
    // others are the actor base's. False removes the character.
    bool ProcessState() override;
    // The mark over a disguised character, shown while it is seen.
    void UpdateMsgEffect(bool disguised);
    // Moves the gauge under the character's screen point.
    void PlaceGauge();
    // A hit flash that has shown long enough ends; a tinted colour comes
    // back toward white by 8 a channel.
    void FadeHitColour();
    // Plays the sound the drawing queued, (dx, dz) from the listener.
    void PlayPendingSound(float dx, float dz);
    // --- end of frame work ---

    void Render(const C3dMatrix& view) override;

    // --- States (pc_states.cpp) ---
    // The first action of a state of an undisguised player character.
    int GetStateAction(int state) const;
    // An attack (state 2) is thrown in its second form (state 9) when the
    // job's attack table says so; the hovering jobs 4046..4048 throw it so
    // seven times in ten, by the project's dice.
    void SetState(int state, int flag) override;
    // The attack's motion speed: delay / 432, the delay held to the
    // session's cap except for bows (class 11).
    void SetAttackMotionSpeed(int delay) override;
    // --- end of states ---

    // --- Disguise (pc_disguise.cpp) ---
    // The monster id the character is drawn as, or -1: its own disguise
    // value when set, else the last of its other three that is set. The
    // user's own character answers from the session.
    virtual int GetDisguiseId() const;
    // The monster's action of a state: stand 0, walk 8, hit 24, dead 32 and
    // every other state 16.
    static int GetDisguiseStateAction(int state);
    // Layer 0 from the monster's files (empty when the data has none).
    void LoadDisguiseBody(int monsterId);
    // The monster body alone; dead or locked, it holds its last motion.
    void RenderDisguised(const SpriteView& view, PcDrawFrame& frame);
    int32_t m_disguise = -1;
    int32_t m_otherDisguises[3] = {-1, -1, -1};
    // The message effect (kind 44) over a disguised character, null when
    // none.
    CGameObject* m_msgEffect = nullptr;
    // --- end of disguise ---

    // --- Footprints and the spin offset (pc_footprints.cpp) ---
    // Marks left along the character's path, counted in world passes that
    // have a tick: kind 1 (effect-state bit 14) leaves 326 and 327 in turn
    // every 12 calls, kind 2 (display flag 0x8000) 447 and 448 every 7
    // calls while the trail strength is above 7. Only where the character
    // moved; each mark stands at a place for 333 steps, turned 135 degrees
    // from the walking direction.
    void LaunchTrailMarks(int kind);
    // Display flag 0x40 swings the whole figure round a circle.
    void ApplyBobOffset(int layer, float& x, float& y) const;
    int32_t m_markCounter = 0;
    float m_markPos[2] = {};  // x and z where the last stretch began
    // --- end of footprints and the spin offset ---

    // --- The look (pc_look.cpp) ---
    void SetLook(int job, int sex, int head, int weapon, int accessory1, int accessory2, int accessory3, int shield,
                 int headPalette, int bodyPalette) override;
    // The weapon packs the right hand's item id in its low 16 bits and the
    // left hand's in its high 16 bits; the shield argument is not read (the
    // left hand's shield item is).
    void SetLookPacked(int job, int sex, int head, int weaponPacked, int accessory1, int accessory2, int accessory3,
                       int shield, int headPalette, int bodyPalette, uint32_t effectState) override;
    void SetBodySprite(int job) override;
    void SetHeadSprite(int head) override;
    void SetWeaponSprite(int weaponClass) override;
    void SetWeaponPairSprite(int weaponPacked) override;
    void SetAccessory1Sprite(int value) override;
    void SetAccessory2Sprite(int value) override;
    void SetAccessory3Sprite(int value) override;
    // An item id: above 2000 its item class is the shield drawn, else none.
    void SetShieldSprite(int itemId) override;
    void SetLookValue9(int value) override { m_lookValue9 = value; }
    void UpdateImfName() override;
    void UpdateHeadPaletteName() override;
    void UpdateBodyPaletteName() override;
    void SetBodyPalette(int value) override;
    void SetHeadPalette(int value) override;
    int GetWeapon() override { return m_weapon; }
    void SetMarkValue(int value) override;
    void SetMarkValues(int value, int second) override;
    void SetRobe(int robe, int keep) override;
    // The weapon class a job draws for a class (some jobs draw another).
    int AdjustWeaponClassForJob(int weaponClass) const;
    // --- end of the look ---

    // --- Layers (pc_layers.cpp) ---
    // Replaces a layer's resource (an operator account takes the operator
    // files for the body and the weapon and no glow); an empty or missing
    // name leaves the layer empty.
    void LoadSprLayer(int layer, const std::string& name);
    void LoadActLayer(int layer, const std::string& name);
    // Both files of a layer.
    void LoadLayer(int layer, const std::string& actName, const std::string& sprName);
    CSprRes* GetSprLayer(int layer) const;
    CActRes* GetActLayer(int layer) const;
    // The name a layer's file was loaded by; empty for an empty layer.
    std::string GetSprLayerName(int layer) const;
    std::string GetActLayerName(int layer) const;
    std::vector<std::string> GetSprLayerNames() const;
    std::vector<std::string> GetActLayerNames() const;
    // All eight layers from eight names (copies take another's layers so).
    void LoadSprLayers(const std::vector<std::string>& names);
    void LoadActLayers(const std::vector<std::string>& names);
    // --- end of layers ---

    // --- Drawing (pc_draw.cpp, pc_draw_parts.cpp) ---
    // The eight layers; with `weaponAdditive` the weapon is drawn additive.
    void RenderLayers(const SpriteView& view, bool weaponAdditive);
    // The second operator look: the body layer alone.
    void RenderOperatorBody(const SpriteView& view);
    // Pass 0 before the layers, pass 1 right after the body; the robe shows
    // in the pass its script asks for.
    void RenderRobe(const SpriteView& view, PcDrawFrame& frame, int pass);
    bool IsRobeDrawnOnTop();
    // Weapons, glows and shields show only in actions 32..39 and 80..95.
    static bool IsWeaponShownInAction(int action);
    // The layer drawn in a slot of the frame (see pc_draw.cpp).
    struct DrawSlotState {
        bool headSeen = false;
        int swap = 0;
    };
    int GetLayerForDrawSlot(const CImfRes* imf, int slot, DrawSlotState& state) const;
    // --- end of drawing ---

    // The player's look.
    std::string m_imfName;
    int32_t m_markValue = 0;
    int32_t m_markValue2 = 0;
    int32_t m_headDir = 0;
    int32_t m_head = 0;
    int32_t m_headPalette = 0;  // 0: the head sprite's own palette
    int32_t m_weapon = 0;
    int32_t m_accessory1 = 0;
    int32_t m_accessory2 = 0;
    int32_t m_accessory3 = 0;
    int32_t m_shield = 0;
    int32_t m_lookValue9 = 0;
    std::string m_headPaletteName;
    UIPcGage* m_gauge = nullptr;
    int32_t m_pkRank = 0;
    int32_t m_pkRankTotal = 0;
    int32_t m_robe = -1;
    int32_t m_bodyDrawMode = -1;
    int32_t m_bodyClipX = -1;
    int32_t m_bodyClipY = -1;
    int32_t m_idCodeNumber = 0;
    // Kept here until the actor base holds them.
    int32_t m_bodyPalette = 0;  // 0: the body sprite's own palette
    uint8_t m_riddenLook = 0;   // draws the ridden form of the job
    float m_locationRadius = 0;

    // The head's anchor offset of the frame being drawn, read by the
    // headgear drawn after the head; reset at the start of every drawing.
    float m_headOffsetX = 0;
    float m_headOffsetY = 0;

protected:
    // --- Messages (pc_msg.cpp, pc_msg_appear.cpp) ---
    // Messages 3, 4, 121, 124: an ACTOR_APPEAR_INFO; 5, 6, 122, 123: an
    // ACTOR_APPEAR_MOVE_INFO. The packed forms read the 32-bit weapon.
    void HandleStandRecord(int message, intptr_t record, intptr_t kind);
    void HandleWalkRecord(int message, intptr_t record);
    void ShowGauge(int hp, int maxHp);
    void RedrawLook();
    // --- end of messages ---

    // --- States (pc_states.cpp) ---
    void EnterBaseState(int state, int flag, bool disguised);
    void EnterAttack(int state, int flag, bool disguised);
    void StartSpecialPose(int job);
    // --- end of states ---

private:
    // --- Drawing one layer (pc_draw.cpp, pc_draw_parts.cpp) ---
    void RenderLayer(const SpriteView& view, PcDrawFrame& frame, int layer, bool weaponAdditive);
    void DrawPlacedClip(const SpriteView& view, const PcDrawFrame& frame, ClipPlacement& placed,
                        const CActLayer& clip, const uint32_t* palette, unsigned& flags);
    // Every clip of a motion at depth rank `depthIndex` (-1: each clip its
    // own index), its depths lifted by `raise`.
    void DrawMotionClips(const SpriteView& view, PcDrawFrame& frame, const CActMotion& motion, const CSprRes& spr,
                         const uint32_t* palette, unsigned mode, int depthIndex, float raise);
    unsigned LayerDrawMode(int layer) const;
    const uint32_t* LayerPalette(int layer, const CSprRes& sprite) const;
    // A glow motion's ".wav" event is played by the next step.
    void QueueMotionSound(const CActRes& act, const CActMotion& motion);
    // The fixed action a headgear or head layer of the hovering jobs shows
    // (at motion 0) in some attack and cast motions; false when none.
    bool RemapLayerMotion(int layer, int& action) const;
    // Lifts the head, the headgear (near the camera) and the weapon in front.
    void SetLayerDepthBias(const SpriteView& view, int layer, ClipPlacement& placed) const;
    // --- end of drawing one layer ---

    // Whether the account draws the operator look.
    bool IsOperatorLook() const;
    // The body job an effect-state word selects for a job.
    int FormJob(int job, uint32_t effectState) const;
    // A headgear layer (2, 3 or 4) of an accessory value.
    void LoadAccessoryLayer(int layer, int value);
    // The glow layer of a weapon class; null for operator accounts.
    void LoadGlowLayer(int jobIndex, int glowClass, int itemId, int glow);
    void ClearWeaponLayers();
    // The resources of one kind with the names they were loaded by (the
    // operator files for an operator's body and weapon).
    struct LayerSet {
        std::array<CRes*, kPcLayerCount> res{};
        std::array<std::string, kPcLayerCount> names;
    };
    void ReplaceLayer(LayerSet& layers, int layer, const std::string& name, bool isAct);
    // Unlocks and forgets every layer.
    void ReleaseLayers();

    LayerSet m_sprLayers;
    LayerSet m_actLayers;
};

// Whether a weapon class draws a glow layer.
bool HasWeaponGlow(int weaponClass);
