#pragma once
// PLACEHOLDERS for the short-lived world objects the game mode launches
// (the invisible effect launcher, arrows and ground attacks) until the
// ambient objects are built. Each keeps what its set-up told it; none
// draws. The launcher lives its given number of steps, the others leave the
// world at their first step.
#include <cstdint>
#include <string>

#include "actors/able_to_make_effect.h"
#include "shell/stand_in_kind.h"

// Message 14 (position, effect id, lifetime in steps, extra) places it.
class CDummyEffectLauncher final : public CAbleToMakeEffect {
public:
    static constexpr int kMsgLaunch = 14, kDefaultLifetime = 300;
    CDummyEffectLauncher()
    {
        static const StandInKind kind("the effect launcher (no effect is launched)");
        kind.Reach();
    }
    bool OnProcess() override { return ++m_steps < m_lifetime; }
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override
    {
        if (message != kMsgLaunch) return CAbleToMakeEffect::SendMsg(sender, message, par1, par2, par3, par4);
        if (const auto* at = reinterpret_cast<const float*>(par1))
            for (int i = 0; i < 3; ++i) m_position[i] = at[i];
        m_effectId = int(par2);
        m_lifetime = par3 ? int(par3) : kDefaultLifetime;
        m_extra = int(par4);
        return 0;
    }
    int m_effectId = 0, m_lifetime = 0, m_extra = 0, m_steps = 0;
};

// Message 64 (source, destination, value) flies to a place; 14 (source,
// target, value, extra) to an actor. Positions and the value are pointers.
class CArrowEffect final : public CRenderObject {
public:
    static constexpr int kMsgToActor = 14, kMsgToPos = 64;
    CArrowEffect()
    {
        static const StandInKind kind("arrows (none flies)");
        kind.Reach();
    }
    int SendMsg(CGameObject*, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override
    {
        if (message != kMsgToActor && message != kMsgToPos) return 0;
        Copy(par1, m_position);
        if (message == kMsgToPos) Copy(par2, m_destination);
        if (message == kMsgToActor) m_target = reinterpret_cast<CGameObject*>(par2);
        if (const auto* value = reinterpret_cast<const float*>(par3)) m_value = *value;
        m_extra = int(par4);
        m_message = message;
        return 0;
    }
    int m_message = 0, m_extra = 0;
    float m_destination[3] = {}, m_value = 0;
    CGameObject* m_target = nullptr;  // only while set up

private:
    static void Copy(intptr_t from, float* to)
    {
        if (const auto* at = reinterpret_cast<const float*>(from))
            for (int i = 0; i < 3; ++i) to[i] = at[i];
    }
};

// Message 14 (source, value, target): a sprite playing at the target.
class CMandraAttackEffect final : public CRenderObject {
public:
    static constexpr int kMsgLaunch = 14;
    CMandraAttackEffect()
    {
        static const StandInKind kind("ground attacks (none is drawn)");
        kind.Reach();
    }
    int SendMsg(CGameObject*, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t = 0) override
    {
        if (message != kMsgLaunch) return 0;
        if (const auto* at = reinterpret_cast<const float*>(par1))
            for (int i = 0; i < 3; ++i) m_position[i] = at[i];
        if (const auto* value = reinterpret_cast<const int*>(par2)) m_value = *value;
        m_target = reinterpret_cast<CGameObject*>(par3);
        return 0;
    }
    int m_value = 0;
    CGameObject* m_target = nullptr;  // only while set up
};
