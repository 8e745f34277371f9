#pragma once
// Newer effects over the particle pools and the recording renderer: the
// trig tables built, the random sequence seeded, a camera 60 units back
// tilted 20 degrees, owner 7 at the origin; what one Render queues.
#include <gtest/gtest.h>

#include "../render/recording_fixture.h"
#include "effect_probe.h"
#include "platform/core/project_rand.h"
#include "queued_quads.h"

class EffectRecordingTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        BuildTrigTables();
        qv::SeedRand(5);
        r->SetSize(256, 256);
        m_view.MakeTranslate(0, 0, 60);
        probes.scene.camera = EffectCamera{r, &m_view, 0, 20};
        probes.scene.owners = {{7, C3dVector{0, 0, 0}}};
    }
    void TearDown() override
    {
        M().ClearEffects();
        r->ClearRenderList();
    }
    CEffectMgr& M() { return EffectProbeScope::Manager(); }
    size_t Queued() const { return QueuedQuads(*r); }
    // The quads one Render of the effect queues.
    size_t Drawn(CEffect& e)
    {
        r->ClearRenderList();
        e.Render();
        const size_t n = Queued();
        r->ClearRenderList();
        return n;
    }

    C3dMatrix m_view;
    EffectProbeScope probes{false};
};
