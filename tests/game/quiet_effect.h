#pragma once
// A classic effect of a type that does nothing and lives on, for tests that
// record which effects were launched and held.
#include "actors/launched_effect.h"

namespace gametest {

class QuietEffect final : public CLaunchedEffect {
public:
    explicit QuietEffect(int type) : m_type(type) {}
    int GetType() const override { return m_type; }
    int SendEffectMsg(void*, int, intptr_t, intptr_t, intptr_t) override { return 0; }
    int StepsLeft() const override { return 100; }
    void EndIn(int) override {}

private:
    int m_type;
};

} // namespace gametest
