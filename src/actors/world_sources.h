#pragma once
// Invisible objects of the world: the world file's ambient sound sources
// (CSoundMaker) and effect emitters (CEffectMaker), and the holder of an
// effect launched at a bare position (CDummyEffectLauncher). None draws
// anything itself.
#include <cstdint>
#include <string>

#include "actors/able_to_make_effect.h"

struct C3dWorldSound;
struct C3dWorldEffect;

// Plays a wave file from the border of its area nearest the player, every
// cycle while the player is near.
class CSoundMaker final : public CRenderObject {
public:
    static constexpr int kMsgSetUp = 14;  // p1: the world file's sound record
    // How far beyond its area and range a source is heard at all.
    static constexpr float kNearArea = 130, kNearBorder = 75;

    CSoundMaker();
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    void Render(const C3dMatrix&) override {}
    void SetUp(const C3dWorldSound& record);
    // The point of the area's border toward (x, z), as an offset from the
    // source: on the border along z when x lies straight ahead or behind,
    // the source itself when (x, z) is its position.
    void EdgeOffsetToward(float x, float z, float& offsetX, float& offsetZ) const;

    std::string m_fileName;
    float m_volume = 100.0f;
    int32_t m_width = 3, m_height = 3;
    float m_range = 1.0f;
    float m_diagonal;
    uint32_t m_lastPlay;
    uint32_t m_cycle = 4000;
};

// Relaunches a classic effect at its place every period, counting frames
// near or far; it fires only while the player is near.
class CEffectMaker final : public CAbleToMakeEffect {
public:
    static constexpr int kMsgSetUp = 14;  // p1: the world file's effect record
    static constexpr int kRandomisedEffect = 45;
    static constexpr int kMsgEffectParams = 46;
    static constexpr float kNear = 130;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    void Render(const C3dMatrix&) override {}
    void SetUp(const C3dWorldEffect& record);

    int m_counter = 360;
    int m_period = 360;
    int m_effectId = -1;
    float m_params[4] = {};
};

// Message 14 (position, effect id, lifetime in frames, value) launches the
// effect at the position; the holder stays for the lifetime (300 frames
// when none is given), hidden.
class CDummyEffectLauncher final : public CAbleToMakeEffect {
public:
    static constexpr int kMsgLaunch = 14, kDefaultLifetime = 300;
    // A lifetime of this many frames also aims the effect along x by the value.
    static constexpr int kAimedLifetime = 333;
    static constexpr int kMsgAim = 14;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;

    int m_lifetime = 0;
    uint32_t m_startMs = 0;
};
