// The model-loading thread: far map models are read on it nearest first,
// handed over through the arrival slots and the count, and placed by the
// main thread in the next tick; leaving the map waits for the whole list.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "sample-world/sample_map.h"
#include "sample-world/sample_windmill.h"
#include "sample_map_resources.h"
#include "world/c3d_object.h"
#include "world_fixture.h"

namespace {

class ModelLoadThreadTest : public WorldTest {
protected:
    // Lets the thread end without dropping what it handed over.
    void FinishThread()
    {
        // No thread is started when nothing is far, and joining a thread that is not joinable
        // throws. Once this returns, the slots and the count no longer change until the main
        // thread ticks.
        if (m_world.m_modelThread.joinable()) m_world.m_modelThread.join();
    }
    std::vector<std::string> ModelNames() const
    {
        std::vector<std::string> names;
        for (const auto& model : m_world.m_models) names.push_back(model->m_name);
        return names;
    }
};

TEST_F(ModelLoadThreadTest, NothingFarHandsNothingOverAndStartsNoThread)
{
    const struct {
        const char* what;
        std::vector<maps::RswObject> objects;
        size_t models;
    } cases[] = {
        {"no model records", {}, 0},
        {"every model near", {Model("rock.rsm", 10, 0, "a"), Model("rock.rsm", -150, 50, "b")}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Load runs once per case, so each case gets a fresh world instead of sharing m_world. The
        // second record of the near case lies about 158 units from the origin and still stays out
        // of the lazy list.
        CWorld world{m_neighbours};
        world.m_owner = &m_owner;
        m_rsw.objects = c.objects;
        AddFiles();
        world.Load();
        EXPECT_TRUE(world.m_lazyModels.empty());
        // No far model, no thread to start and join.
        EXPECT_FALSE(world.m_modelThread.joinable());
        // Reached only when the check above failed: the join lets the thread finish before the
        // count is read.
        if (world.m_modelThread.joinable()) world.m_modelThread.join();
        EXPECT_EQ(world.m_lazyModelCount.load(), 0);
        world.ProcessObjects();
        EXPECT_EQ(world.m_models.size(), c.models);
        EXPECT_EQ(world.m_placedModelCount, int32_t(c.models));
        world.Unload();
    }
}

TEST_F(ModelLoadThreadTest, NearestFirstAndEqualDistancesInRecordOrder)
{
    // The records are out of order on purpose. The far distances are 300, 400, 300, 250 and 300,
    // which sort to 250, 300, 300, 300, 400, and the three equal ones must keep the order east,
    // south, north.
    m_rsw.objects = {Model("rock.rsm", 300, 0, "east"),  Model("rock.rsm", 400, 0, "farthest"),
                     Model("rock.rsm", 0, 300, "south"), Model("rock.rsm", 10, 0, "near"),
                     Model("rock.rsm", 250, 0, "closest far"), Model("rock.rsm", 0, -300, "north")};
    AddFiles();
    m_world.Load();
    EXPECT_EQ(ModelNames(), (std::vector<std::string>{"near"}));
    FinishThread();
    // Read and counted, but made and placed only by the main thread's tick.
    EXPECT_EQ(m_world.m_lazyModelCount.load(), 5);
    EXPECT_EQ(m_world.m_models.size(), 1u);
    m_world.ProcessObjects();
    // "near" leads because Load placed it itself; the five arrivals are appended behind it.
    EXPECT_EQ(ModelNames(),
              (std::vector<std::string>{"near", "closest far", "east", "south", "north", "farthest"}));
    EXPECT_EQ(m_world.m_placedModelCount, 6);
    // The tick takes the count back to 0, which is why the second tick below finds nothing to
    // place.
    EXPECT_EQ(m_world.m_lazyModelCount.load(), 0);
    for (const auto& model : m_world.m_models) EXPECT_NE(model->m_root, nullptr);
    m_world.ProcessObjects();  // nothing arrives twice
    EXPECT_EQ(m_world.m_models.size(), 6u);
}

TEST_F(ModelLoadThreadTest, AMissingFileTakesNoSlot)
{
    // The missing file is the nearest at 260 units, so it is tried before the other two. Its
    // failure must not leave a gap: "first" and "second" fill slots 0 and 1, and of the three
    // slots made for three far records the last stays null.
    m_rsw.objects = {Model("rock.rsm", 300, 0, "first"), Model("missing.rsm", 260, 0, "gone"),
                     Model("rock.rsm", 320, 0, "second")};
    AddFiles();
    m_world.Load();
    FinishThread();
    EXPECT_EQ(m_world.m_lazyModelCount.load(), 2);
    ASSERT_EQ(m_world.m_arrivedModels.size(), 3u);
    EXPECT_EQ(m_world.m_arrivedModels[2].model, nullptr);
    m_world.ProcessObjects();
    EXPECT_EQ(ModelNames(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m_world.m_placedModelCount, 2);
}

TEST_F(ModelLoadThreadTest, UnloadRightAfterLoadWaitsForTheWholeList)
{
    constexpr int kFar = 12;
    for (int i = 0; i < kFar; ++i) m_rsw.objects.push_back(Model("rock.rsm", 300.0f + float(i), 0));
    AddFiles();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex lock;
    int readOnThread = 0;
    // The hook can run on either thread, so reads by the main thread are left out of the tally.
    // The 3 ms pause makes the twelve reads last at least 36 ms, so Unload is very likely called
    // while the list is still being worked through.
    m_neighbours.onGetRes = [&](const std::string& name) {
        if (name != "rock.rsm" || std::this_thread::get_id() == mainThread) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        std::lock_guard<std::mutex> guard(lock);
        ++readOnThread;
    };
    m_world.Load();
    m_world.Unload();
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(readOnThread, kFar);
    }
    EXPECT_FALSE(m_world.m_modelThread.joinable());
    EXPECT_TRUE(m_world.m_lazyModels.empty());
    EXPECT_TRUE(m_world.m_models.empty());
    EXPECT_EQ(m_world.m_lazyModelCount.load(), 0);
    // The hook captures locals of this test by reference, so it is removed before they go out of
    // scope.
    m_neighbours.onGetRes = nullptr;
}

TEST_F(ModelLoadThreadTest, ModelsArriveWhileTheMainThreadTicks)
{
    constexpr int kFar = 40;
    // The distances run from 210 to 327 units in steps of 3.
    for (int i = 0; i < kFar; ++i) m_rsw.objects.push_back(Model("rock.rsm", 210.0f + float(i) * 3, 0));
    AddFiles();
    m_world.Load();
    // Ticks while the thread appends: each sees whole models only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline turns a lost model into a failed size check below instead of a test that hangs.
    while (m_world.m_placedModelCount < kFar && std::chrono::steady_clock::now() < deadline) {
        m_world.ProcessObjects();
        // The placed count bounds the loop, so a model that has been read but not yet placed is
        // not looked at.
        for (int32_t i = 0; i < m_world.m_placedModelCount; ++i) ASSERT_NE(m_world.m_models[size_t(i)]->m_root, nullptr);
        std::this_thread::yield();
    }
    EXPECT_EQ(m_world.m_models.size(), size_t(kFar));
    m_world.Unload();
}

TEST_F(ModelLoadThreadTest, TheSampleMapsMillEnteredFromAfarComesThroughTheThreadIntoTheQuadTree)
{
    AddSampleMapResources(m_neighbours, m_light);
    for (const sampleworld::SampleFile& file : sampleworld::SampleWindmill()) {
        if (!file.path.ends_with(".rsm")) continue;
        auto mill = std::make_unique<C3dModelRes>();
        ASSERT_TRUE(mill->ReadFrom(reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size()));
        m_neighbours.resources["tarnwick\\windmill.rsm"] = std::move(mill);
    }
    m_owner.mapName = std::string(sampleworld::kSampleMapName) + ".rsw";
    m_owner.entryCell[0] = 40;  // 400 units east of the map's middle: every model is far
    m_world.Load();
    EXPECT_TRUE(m_neighbours.errors.empty());
    // Nothing was placed by Load itself, so the mill found after the tick must have come through
    // the thread.
    EXPECT_TRUE(m_world.m_models.empty());
    FinishThread();
    m_world.ProcessObjects();
    ASSERT_EQ(m_world.m_models.size(), 1u);
    C3dObject* mill = m_world.m_models[0].get();
    EXPECT_EQ(mill->m_name, "tarnwick_mill");
    const C3dVector at = mill->GetPosition();
    const std::vector<C3dObject*>& leaf = m_world.m_quadRoot.FindLeafModels(at.x, at.z, 0);
    // The pointers are compared, so the leaf must hold the very object that m_models owns, filed
    // under its own position.
    EXPECT_NE(std::find(leaf.begin(), leaf.end(), mill), leaf.end());
    m_world.Unload();
}

} // namespace
