// Actors coming into sight on the sample map by appear packets through
// the game mode's pump, as the zone server brings a crowd: half the sample
// world's monster, half its non-player character, spread over the cells
// around the user's character, each under its own id.
//
// BM_AppearActors/N brings N actors into a freshly entered map; the cost
// per actor (ns_per_actor) should not grow with N. BM_RawAppearActors/N is
// the plain hand-written baseline for the ratio: the same ids filed into a
// std::unordered_map of plain records.
//
// BM_AppearBurst: a crowded town arriving at once. A loopback zone server
// sends 5,000 appear packets (275 KB) in one go, and frames run (the server
// writes what its socket takes, then the game mode's per-frame pump reads
// its real socket) until every actor is in the world's actor list; `frames`
// is how many that took. BM_RawBurst is its plain baseline: the same bytes
// read from a socket by hand and framed at their fixed length into a
// std::unordered_map of plain records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/fake_actor_neighbours.h"
#include "actors/world_player_fakes.h"
#include "game/sample_map_game_scene.h"
#include "packets/appear_packets.h"
#include "platform/net/sockets.h"
#include "sample-world/sample_actor_sprites.h"
#include "testserver/test_server.h"
#include "world/weather_mgr.h"
#include "world/world.h"

namespace {

constexpr int32_t kPlayerX = 12, kPlayerY = 8;
constexpr int32_t kFirstX = 4, kColumns = 17, kFirstY = 3, kRows = 11;
constexpr uint32_t kFirstId = 110000;

packets::AppearArgs ArgsOf(int i)
{
    packets::AppearArgs args;
    args.id = kFirstId + uint32_t(i);
    args.job = i % 2 ? sampleworld::kSampleNpcJob : sampleworld::kSampleMonsterJob;
    args.x = kFirstX + i % kColumns;
    args.y = kFirstY + (i / kColumns) % kRows;
    args.dir = i % 8;
    args.objectType = i % 2 ? 6 : 5;
    return args;
}

// The sample world's actor files and the user's character on its cell,
// installed while this lives.
struct SampleActorsAround {
    SampleActorsAround()
    {
        playerFakes.player.cellX = kPlayerX;
        playerFakes.player.cellY = kPlayerY;
        gametest::AddSampleActorSprites(actors);
    }
    FakeActorNeighbours actors;
    WorldPlayerFakes playerFakes;
    CWeatherMgr light;
};

// The time of each iteration divided by `count`, in nanoseconds.
benchmark::Counter PerItemNs(int64_t count)
{
    return benchmark::Counter(double(count) * 1e-9,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AppearActors(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<std::vector<uint8_t>> appear;
    appear.reserve(size_t(count));
    for (int i = 0; i < count; ++i) appear.push_back(packets::Appear(0x0078, ArgsOf(i)));

    SampleActorsAround sample;
    std::unique_ptr<gametest::SampleMapGameScene> scene;
    size_t inSight = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene = std::make_unique<gametest::SampleMapGameScene>(sample.light);
        std::string error;
        if (!scene->Enter(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        for (const std::vector<uint8_t>& packet : appear) scene->Receive(packet);
        inSight = scene->World().m_actors.size();
    }
    if (inSight != size_t(count) && !state.error_occurred())
        state.SkipWithError(("only " + std::to_string(inSight) + " actors came into sight").c_str());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_actor"] = PerItemNs(count);
}
BENCHMARK(BM_AppearActors)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// What the client keeps of an actor that came into sight, as plain values.
struct PlainActor {
    uint32_t id = 0;
    int32_t job = 0, cellX = 0, cellY = 0, dir = 0, objectType = 0;
};

void BM_RawAppearActors(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<packets::AppearArgs> appear;
    appear.reserve(size_t(count));
    for (int i = 0; i < count; ++i) appear.push_back(ArgsOf(i));
    for (auto _ : state) {
        std::unordered_map<uint32_t, PlainActor> inSight;
        for (const packets::AppearArgs& a : appear) {
            auto [at, added] = inSight.try_emplace(a.id);
            at->second = PlainActor{a.id, a.job, a.x, a.y, a.dir, a.objectType};
            benchmark::DoNotOptimize(added);
        }
        benchmark::DoNotOptimize(inSight.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_actor"] = PerItemNs(count);
}
BENCHMARK(BM_RawAppearActors)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// --- a crowded town's appear packets sent at once by a loopback server ---
constexpr int kBurstActors = 5000;
constexpr int kGiveUpFrames = 1000;

// The server's script: every appear packet as its greeting, sent at accept.
testserver::ServerScript BurstScript()
{
    testserver::ServerScript script;
    for (int i = 0; i < kBurstActors; ++i) {
        const std::vector<uint8_t> one = packets::Appear(0x0078, ArgsOf(i));
        script.greeting.insert(script.greeting.end(), one.begin(), one.end());
    }
    return script;
}

void BM_AppearBurst(benchmark::State& state)
{
    const testserver::ServerScript script = BurstScript();
    SampleActorsAround sample;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto server = std::make_unique<testserver::TestServer>(script);
        if (!server->Start()) {
            state.SkipWithError("the loopback server did not start");
            break;
        }
        auto scene = std::make_unique<gametest::SampleMapGameScene>(sample.light, server->Port());
        std::string error;
        if (!scene->Enter(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        while (!server->Accepted()) server->Step();
        state.ResumeTiming();
        frames = 0;
        while (scene->World().m_actors.size() < size_t(kBurstActors) && frames < kGiveUpFrames) {
            server->Step();
            scene->PumpFrame();
            ++frames;
        }
        state.PauseTiming();
        const size_t inSight = scene->World().m_actors.size();
        scene.reset();
        server.reset();
        state.ResumeTiming();
        if (inSight != size_t(kBurstActors)) {
            state.SkipWithError(("only " + std::to_string(inSight) + " actors came into sight").c_str());
            break;
        }
    }
    state.counters["frames"] = frames;
    state.SetBytesProcessed(state.iterations() * int64_t(script.greeting.size()));
}
BENCHMARK(BM_AppearBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

// An appear packet's id, job and packed cell, as plain values.
struct PlainRecord {
    uint32_t id = 0;
    int32_t job = 0;
    uint8_t cell[3] = {};
};

void BM_RawBurst(benchmark::State& state)
{
    const testserver::ServerScript script = BurstScript();
    const size_t packetLength = packets::Appear(0x0078, ArgsOf(0)).size();
    platform::SocketApi& sockets = platform::SystemSockets();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto server = std::make_unique<testserver::TestServer>(script);
        const int socket = sockets.OpenStream();
        if (!server->Start() || socket == -1 || !sockets.SetNonBlocking(socket)) {
            state.SkipWithError("no loopback socket");
            break;
        }
        sockets.Connect(socket, platform::IPv4Endpoint{platform::ResolveIPv4("127.0.0.1").value_or(0), server->Port()});
        while (!server->Accepted()) server->Step();
        state.ResumeTiming();
        std::vector<uint8_t> stream;
        std::unordered_map<uint32_t, PlainRecord> inSight;
        size_t framed = 0;
        uint8_t chunk[16384];
        frames = 0;
        while (inSight.size() < size_t(kBurstActors) && frames < kGiveUpFrames) {
            server->Step();
            ++frames;
            for (;;) {
                const platform::SockResult r = sockets.Recv(socket, chunk, sizeof chunk);
                if (r.status != platform::SockStatus::Ok || r.count == 0) break;
                stream.insert(stream.end(), chunk, chunk + r.count);
            }
            for (; framed + packetLength <= stream.size(); framed += packetLength) {
                const uint8_t* p = stream.data() + framed;
                PlainRecord actor;
                actor.id = uint32_t(p[3] | p[4] << 8 | p[5] << 16 | uint32_t(p[6]) << 24);
                actor.job = int16_t(p[15] | p[16] << 8);
                std::copy(p + 47, p + 50, actor.cell);
                inSight[actor.id] = actor;
            }
        }
        state.PauseTiming();
        const size_t got = inSight.size();
        sockets.Close(socket);
        server.reset();
        state.ResumeTiming();
        if (got != size_t(kBurstActors)) {
            state.SkipWithError(("only " + std::to_string(got) + " records were framed").c_str());
            break;
        }
    }
    state.counters["frames"] = frames;
    state.SetBytesProcessed(state.iterations() * int64_t(script.greeting.size()));
}
BENCHMARK(BM_RawBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- end of the crowded town's burst ---

} // namespace
