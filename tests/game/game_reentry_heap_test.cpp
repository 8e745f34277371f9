// Entering and leaving the sample map again and again, as every map change
// does, keeps the heap flat: whatever a set-up of the game mode makes (the
// world, its actors and their drawing, the camera) goes with its exit.
#include <memory>
#include <string>
#include <vector>

#include "../world/sample_map_sprite_fixture.h"
#include "sample_map_game_scene.h"
#include "packets/appear_packets.h"
#include "render/device.h"
#include "sample-world/sample_actor_sprites.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_HEAP_BY_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_HEAP_BY_SANITIZER 1
#endif

#ifdef QV_HEAP_BY_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {

// The bytes the heap holds in use.
size_t HeapInUse()
{
#ifdef QV_HEAP_BY_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

constexpr int kEntries = 20;
constexpr int kActors = 40;
// The first entries fill what the process keeps once (tables, shader
// programs, pools at their working size); after them nothing may grow but
// the test fakes' own records of the names asked for, a few KiB a stay that
// the optimised build's allocator shows in steps as their vectors double
// (about 0.6 MiB over the seventeen stays). A set-up that kept even a tenth
// of a MiB each time would exceed the margin.
constexpr int kWarmEntries = 3;
constexpr size_t kMargin = 1536 * 1024;

class GameReentryHeapTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        gametest::AddSampleActorSprites(m_actors);
        m_playerFakes.player.cellX = 12;
        m_playerFakes.player.cellY = 8;
    }

    // One stay on the map: entered, monsters and non-player characters come
    // into sight, a few frames are stepped, drawn and finished, and the map
    // is left.
    void Stay()
    {
        auto scene = std::make_unique<gametest::SampleMapGameScene>(m_light);
        std::string error;
        ASSERT_TRUE(scene->Enter(&error)) << error;
        for (int i = 0; i < kActors; ++i) {
            packets::AppearArgs args;
            args.id = uint32_t(110000 + i);
            args.job = i % 2 ? sampleworld::kSampleNpcJob : sampleworld::kSampleMonsterJob;
            args.x = 4 + i % 17;
            args.y = 3 + i / 17;
            args.objectType = i % 2 ? 6 : 5;
            scene->Receive(packets::Appear(0x0078, args));
        }
        for (int frame = 0; frame < 3; ++frame) {
            scene->Step();
            EXPECT_TRUE(scene->Draw(*m_renderer));
            g_3dDevice->Gpu()->Finish();  // the driver done with the frame, as a presented one is
        }
    }
};

TEST_F(GameReentryHeapTest, TwentyStaysOnTheMapKeepTheHeapFlat)
{
    std::vector<size_t> heap;
    for (int entry = 0; entry < kEntries; ++entry) {
        Stay();
        if (HasFatalFailure()) return;
        heap.push_back(HeapInUse());
    }
    const size_t settled = heap[kWarmEntries - 1];
    std::string figures;
    for (size_t bytes : heap) figures += std::to_string(bytes / 1024) + " ";
    EXPECT_LE(heap.back(), settled + kMargin) << "heap after each stay, KiB: " << figures;
}

} // namespace
