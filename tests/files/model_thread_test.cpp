// Models load on a second thread while the main thread purges the texture
// cache: a model's textures stay held, and nothing else survives a purge.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "files/formats/rsm_res.h"
#include "model_fixture.h"
#include "models/rsm_writer.h"
#include "render/render_hooks.h"

namespace {

TEST_F(ModelTest, LoadsOnASecondThreadWhileTexturesArePurged) {
    platform::ManualClock clock;
    SetRenderClock(&clock);
    models::RsmModel m;
    for (int t = 0; t < 8; ++t) m.textures.push_back("stone" + std::to_string(t) + ".bmp");
    for (int n = 0; n < 4; ++n) {
        models::RsmNode node;
        node.name = "n" + std::to_string(n);
        node.textures = {n, n + 4, n};
        m.nodes.push_back(node);
    }
    const std::vector<uint8_t> bytes = models::WriteRsm(m);

    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < 200; ++i) {
            C3dModelRes res;
            ASSERT_TRUE(res.ReadFrom(bytes.data(), bytes.size()));
            for (const auto& node : res.Nodes())
                for (CTexture* texture : node->textures) ASSERT_GT(texture->m_lockCount, 0);
        }
        done = true;
    });
    uint32_t now = 0;
    while (!done) {
        now += 20000;  // every unlocked texture is old at each purge
        clock.Set(now);
        g_texMgr->PurgeUnused();
        g_texMgr->GetTexture("grass.bmp", false);
    }
    loader.join();
    clock.Set(now + 20000);
    g_texMgr->PurgeUnused();
    SetRenderClock(nullptr);
    EXPECT_EQ(g_texMgr->Count(), 0u);
}

} // namespace
