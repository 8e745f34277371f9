// The texture cache is the main thread's: models read on a second thread
// while the main thread uses and purges the cache make no textures, keep
// their textures' names, and get them held once the main thread attaches them.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "files/formats/rsm_res.h"
#include "files/reader_textures.h"
#include "model_fixture.h"
#include "models/rsm_writer.h"
#include "render/render_hooks.h"

namespace {

TEST_F(ModelTest, ModelsReadOnASecondThreadLeaveTheTextureCacheToTheMainThread) {
    platform::ManualClock clock;
    SetRenderClock(&clock);
    models::RsmModel m;
    for (int t = 0; t < 8; ++t) m.textures.push_back("stone" + std::to_string(t) + ".bmp");
    for (int n = 0; n < 4; ++n) {
        models::RsmNode node;
        node.name = "n" + std::to_string(n);
        node.textures = {n, n + 4, 99};  // the last names no texture
        m.nodes.push_back(node);
    }
    const std::vector<uint8_t> bytes = models::WriteRsm(m);

    std::vector<std::unique_ptr<C3dModelRes>> read(50);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        CDeferredReaderTextures deferred;
        for (auto& res : read) {
            res = std::make_unique<C3dModelRes>();
            ASSERT_TRUE(res->ReadFrom(bytes.data(), bytes.size()));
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
    EXPECT_EQ(g_texMgr->Find("stone0.bmp"), nullptr);
    for (const auto& res : read) {
        EXPECT_TRUE(res->TexturesDeferred());
        for (const auto& node : res->Nodes())
            for (CTexture* texture : node->textures) EXPECT_EQ(texture, nullptr);
    }

    C3dModelRes& first = *read[0];
    first.AttachTextures();
    first.AttachTextures();  // a second call takes nothing more
    EXPECT_FALSE(first.TexturesDeferred());
    for (int n = 0; n < 4; ++n) {
        const auto& textures = first.Nodes()[size_t(n)]->textures;
        ASSERT_EQ(textures.size(), 3u);
        ASSERT_NE(textures[0], nullptr);
        EXPECT_STREQ(textures[0]->m_name, ("stone" + std::to_string(n) + ".bmp").c_str());
        EXPECT_STREQ(textures[1]->m_name, ("stone" + std::to_string(n + 4) + ".bmp").c_str());
        EXPECT_EQ(textures[2], nullptr);
        EXPECT_EQ(textures[0]->m_lockCount, 1);
    }
    // Held while the model lives, handed back with it.
    clock.Set(now + 20000);
    g_texMgr->PurgeUnused();
    EXPECT_NE(g_texMgr->Find("stone7.bmp"), nullptr);
    read.clear();
    clock.Set(now + 40000);
    g_texMgr->PurgeUnused();
    SetRenderClock(nullptr);
    EXPECT_EQ(g_texMgr->Count(), 0u);
}

} // namespace
