#pragma once
// A classic effect of a type that does nothing and lives on, for tests that
// record which effects were launched and held.
#include <vector>

#include "actors/launched_effect.h"
#include "shell/math/math3d.h"

namespace gametest {

class QuietEffect final : public CLaunchedEffect {
public:
    explicit QuietEffect(int type) : m_type(type) {}
    // Keeps the first value of each aim message (14) in `aimed`.
    QuietEffect(int type, std::vector<float>* aimed) : m_type(type), m_aimed(aimed) {}
    int GetType() const override { return m_type; }
    int SendEffectMsg(void*, int message, intptr_t a, intptr_t, intptr_t) override {
        if (m_aimed && message == 14 && a) m_aimed->push_back(reinterpret_cast<const C3dVector*>(a)->x);
        return 0;
    }
    int StepsLeft() const override { return 100; }
    void EndIn(int) override {}

private:
    int m_type;
    std::vector<float>* m_aimed = nullptr;
};

// Classic effects recorded as ids and made quiet; nothing of the effect
// manager's.
class QuietRecordingEffects final : public IActorEffects {
public:
    CLaunchedEffect* NewEffect(CGameObject*, int id, const C3dVector&) override {
        launched.push_back(id);
        return new QuietEffect(id);
    }
    int EffectLifetime(int) override { return 10; }
    bool HasEffectType(int) override { return false; }
    bool SpawnEffect(int, int, float, float, float, int, int) override { return false; }
    void SpawnMaxLevelAura(CGameActor*, bool, bool) override {}
    bool SpawnOrbs(int, int, float, float, float, int) override { return false; }
    void RemoveEffect(int, int) override {}
    bool SpawnSmokeColumn(float, float, float) override { return false; }
    void RenderEffects() override {}
    std::vector<int> launched;
};

} // namespace gametest
