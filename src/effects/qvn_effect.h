#pragma once
// STAND-IN for a classic effect until the classic effects are built: it
// keeps its type, owner and offset, counts the steps it has lived and ends
// at its lifetime, telling its owner with message 23. The weather effects
// live "endlessly" (99999999 steps); every other effect lives
// kStandInLifetime steps. It draws nothing.
#include <cstdint>
#include <vector>

#include "shell/math/math3d.h"
#include "actors/launched_effect.h"

class CQvnEffect : public CLaunchedEffect {
public:
    static constexpr int kEndless = 99999999;
    static constexpr int kStandInLifetime = 100;

    ~CQvnEffect() override;
    void Init(CGameObject* owner, int effectId, const C3dVector& offset);
    // One step: false once the frame counter reaches the lifetime.
    bool OnProcess() override;
    // 24 detaches it from its owner, 80 sets its lifetime to `a`; every
    // message is recorded.
    int SendEffectMsg(CGameObject* sender, int message, intptr_t a = 0, intptr_t b = 0) override;

    int GetType() const override { return m_type; }
    int StepsLeft() const override { return m_lifetime - m_frameCount; }
    void EndIn(int steps) override { m_lifetime = m_frameCount + steps; }
    CGameObject* GetOwner() const { return m_owner; }

    int m_frameCount = 0;
    int m_lifetime = kStandInLifetime;
    C3dVector m_offset{};

    struct ReceivedMsg {
        int message;
        intptr_t a;
        intptr_t b;
    };
    std::vector<ReceivedMsg> m_received;

private:
    void TellOwnerEnded();

    int m_type = 0;
    CGameObject* m_owner = nullptr;
};

// The lifetime in steps the stand-in gives an effect id.
int StandInEffectLifetime(int effectId);
