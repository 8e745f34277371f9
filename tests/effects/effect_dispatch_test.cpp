// The per-frame step of the classic effects: the route table against the
// pending list, the tick gate, the draw effects on the master, the end by
// lifetime, by a behaviour and by an id without one, and every id stepped
// for 400 frames.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "classic_fixture.h"
#include "prim_kind_fixture.h"
#include "effects/classic/tables/effect_routes.h"
#include "shell/pending_routes.h"

namespace {

using Kind = EffectRoute::Kind;
using PendingId = std::pair<int, std::string>;

// "effect id issue" or "effect first..last issue" a line.
std::set<PendingId> ReadPendingEffects()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/effects/pending.txt");
    std::set<PendingId> ids;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("effect ", 0) != 0) continue;
        std::istringstream fields(line.substr(7));
        std::string span, issue;
        fields >> span >> std::ws;
        std::getline(fields, issue);
        const size_t dots = span.find("..");
        const int first = std::stoi(span.substr(0, dots));
        const int last = dots == std::string::npos ? first : std::stoi(span.substr(dots + 2));
        for (int id = first; id <= last; ++id) ids.insert({id, issue});
    }
    return ids;
}

TEST(EffectRoutes, PendingListMatchesTheTable)
{
    std::set<PendingId> pending;
    for (const EffectRoute& route : EffectRoutes()) {
        if (route.kind != Kind::Pending) continue;
        ASSERT_NE(route.issue, nullptr) << route.first;
        ASSERT_NE(route.routine, nullptr) << route.first;
        for (int id = route.first; id <= route.last; ++id) pending.insert({id, route.issue});
    }
    EXPECT_EQ(pending, ReadPendingEffects());
}

TEST(EffectRoutes, EveryIdHasExactlyOneRoute)
{
    const auto routes = EffectRoutes();
    ASSERT_FALSE(routes.empty());
    EXPECT_EQ(routes.front().first, INT_MIN);
    EXPECT_EQ(routes.back().last, INT_MAX);
    for (size_t i = 1; i < routes.size(); ++i) {
        EXPECT_LE(routes[i].first, routes[i].last);
        EXPECT_EQ(routes[i].first, routes[i - 1].last + 1) << "gap or overlap before " << routes[i].first;
    }
    for (const EffectRoute& route : routes)
        if (route.kind == Kind::Str) EXPECT_NE(route.cue, nullptr) << route.first;

    struct Case {
        int id;
        Kind kind;
        bool endsOnFalse;
    };
    const Case cases[] = {
        {-1, Kind::Invalid, false},  {19, Kind::Invalid, false},   {243, Kind::Invalid, false},
        {105, Kind::None, false},    {161, Kind::None, false},     {198, Kind::None, false},
        {397, Kind::Routine, false},    {489, Kind::None, false},     {1083, Kind::None, false},
        {1087, Kind::None, false},   {1088, Kind::Invalid, false}, {60000, Kind::Invalid, false},
        {25, Kind::Str, true},        {52, Kind::Str, true},
        {130, Kind::Str, false},     {250, Kind::Str, false},      {136, Kind::Str, false},
        {246, Kind::Str, true},      {295, Kind::NotifyMode, false}, {0, Kind::Routine, false},
        {300, Kind::Pending, false}, {1082, Kind::Pending, false}, {164, Kind::Routine, false}, {20, Kind::Pending, false},
        {428, Kind::None, false},    {371, Kind::Str, true},       {60, Kind::Routine, false},  {582, Kind::Routine, false},
    };
    for (const Case& c : cases) {
        const EffectRoute& route = FindEffectRoute(c.id);
        EXPECT_EQ(route.kind, c.kind) << c.id;
        EXPECT_EQ(route.endsOnFalse, c.endsOnFalse) << c.id;
    }
    // Id 246 plays its clip at the master's own screen position.
    EXPECT_FLOAT_EQ(FindEffectRoute(246).cue->offsetY, 0);
    EXPECT_FLOAT_EQ(FindEffectRoute(251).cue->offsetY, -20);
    EXPECT_FLOAT_EQ(FindEffectRoute(52).cue->offsetY, -80);

    int classicIds = 0;
    for (int id = 0; id <= 490; ++id) classicIds += id < 300 || id >= 374;
    EXPECT_EQ(classicIds, 417);
    EXPECT_TRUE(IsEveryFrameEffect(25));
    EXPECT_TRUE(IsEveryFrameEffect(940));
    EXPECT_FALSE(IsEveryFrameEffect(0));
}

class EffectDispatchTest : public ::testing::Test {
protected:
    // The status icon column reads the user's statuses: none here.
    EffectDispatchTest() { shell::Install<IStatusIconGame>(&statuses); }
    ~EffectDispatchTest() override { shell::Install<IStatusIconGame>(nullptr); }
    // An effect of that id on the probe master, outside any world.
    std::unique_ptr<CQvnEffect> Make(int id)
    {
        auto effect = std::make_unique<CQvnEffect>();
        effect->Init(&master, id, C3dVector{});
        return effect;
    }
    // Steps until the effect ends or `limit` steps ran; the steps that ran.
    static int StepUntilEnd(CQvnEffect& effect, int limit)
    {
        for (int step = 1; step <= limit; ++step)
            if (!effect.OnProcess()) return step;
        return limit + 1;
    }
    // One step of a long-lived effect of that id at that frame.
    void StepOnceAt(int id, int frame)
    {
        auto effect = Make(id);
        effect->SetLifetime(1000);
        effect->m_frame = frame;
        EXPECT_TRUE(effect->OnProcess()) << id;
    }
    int Waves(const std::string& name) const
    {
        int n = 0;
        for (const auto& wave : scope.game.waves) n += wave.name == name;
        return n;
    }

    ClassicEffectScope scope;
    ProbeMaster master;
    FakeStatusIconGame statuses;
};

TEST_F(EffectDispatchTest, LifetimeOfOneRunsTheBehaviourOnce)
{
    auto effect = Make(295);
    effect->SetLifetime(1);
    EXPECT_FALSE(effect->OnProcess());
    EXPECT_EQ(effect->m_frame, 1);
    ASSERT_EQ(scope.game.modeMsgs.size(), 1u);
    EXPECT_EQ(scope.game.modeMsgs[0].message, 166);
    EXPECT_EQ(scope.game.modeMsgs[0].p1, 1);
}

TEST_F(EffectDispatchTest, FramesWithoutATickHoldAllButTheEveryFrameIds)
{
    scope.game.ticks = 0;
    auto held = Make(0);
    auto everyFrame = Make(397);
    held->SetLifetime(100);
    everyFrame->SetLifetime(100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(held->OnProcess());
        EXPECT_TRUE(everyFrame->OnProcess());
    }
    EXPECT_EQ(held->m_frame, 0);
    EXPECT_EQ(everyFrame->m_frame, 3);
    // Id 25 steps its clip without a tick too: without a clip it ends.
    auto fireWall = Make(25);
    EXPECT_FALSE(fireWall->OnProcess());
    // A detached effect ends whether or not a tick elapsed.
    held->SendEffectMsg(nullptr, 24);
    EXPECT_FALSE(held->OnProcess());
}

TEST_F(EffectDispatchTest, IdsWithoutBehaviourEndAtOnceWithOneLogLineEach)
{
    testing::internal::CaptureStderr();
    for (int id : {19, 243, -3, 19, -3, 5000, 5000}) {
        auto effect = Make(id);
        EXPECT_FALSE(effect->OnProcess()) << id;
        EXPECT_EQ(effect->m_frame, 0) << id;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    auto count = [&log](const std::string& line) {
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Invalid Effect Id 19\n"), 1);
    EXPECT_EQ(count("Invalid Effect Id 243\n"), 1);
    EXPECT_EQ(count("Invalid Effect Id -3\n"), 1);
    // An id past the table, as a packet may name it: dropped, logged once.
    EXPECT_EQ(count("Invalid Effect Id 5000\n"), 1);
}

TEST_F(EffectDispatchTest, Id105RunsNothingForItsLifetime)
{
    std::vector<std::string> lines;
    SetPendingLog([&lines](const std::string& line) { lines.push_back(line); });
    auto effect = Make(105);
    ASSERT_EQ(effect->GetLifetime(), 250);
    EXPECT_EQ(StepUntilEnd(*effect, 400), 250);
    EXPECT_EQ(effect->m_frame, 250);
    EXPECT_TRUE(effect->m_prims.empty());
    EXPECT_TRUE(scope.game.waves.empty());
    EXPECT_TRUE(scope.game.modeMsgs.empty());
    EXPECT_TRUE(lines.empty());
    SetPendingLog(nullptr);
}

TEST_F(EffectDispatchTest, StarredStepFailingAtFrameFiveKeepsTheFrame)
{
    auto effect = Make(52);  // its clip is missing here: the step fails
    effect->m_frame = 5;
    EXPECT_FALSE(effect->OnProcess());
    EXPECT_EQ(effect->m_frame, 5);
}

TEST_F(EffectDispatchTest, DrawEffectsLastUntilTheMasterWasDrawnAndTheNextTickBegan)
{
    auto effect = Make(397);
    effect->SetLifetime(100);
    master.m_fxFlags = 0x8;
    master.m_drawn = 0;
    EXPECT_TRUE(effect->OnProcess());  // not drawn yet: kept
    EXPECT_EQ(master.m_fxFlags, 0x8u);
    master.m_drawn = 1;  // drawn once
    scope.game.ticks = 0;
    EXPECT_TRUE(effect->OnProcess());  // no tick: kept
    EXPECT_EQ(master.m_fxFlags, 0x8u);
    EXPECT_EQ(master.m_drawn, 1);
    scope.game.ticks = 2;
    EXPECT_TRUE(effect->OnProcess());
    EXPECT_EQ(master.m_fxFlags, 0u);
    EXPECT_EQ(master.m_drawn, 0);
}

TEST_F(EffectDispatchTest, PendingRouteLaunchesNothingCountsToItsLifetimeAndLogsOnce)
{
    std::vector<std::string> lines;
    SetPendingLog([&lines](const std::string& line) { lines.push_back(line); });
    for (int round = 0; round < 2; ++round) {
        auto effect = Make(300);
        effect->SetLifetime(3);
        EXPECT_EQ(StepUntilEnd(*effect, 10), 3);
        EXPECT_TRUE(effect->m_prims.empty());
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "not built yet: effect 300 (ProcessMid): its behaviour among the ids 300 to 373");
    SetPendingLog(nullptr);
}

TEST_F(EffectDispatchTest, GameModeIsToldOnceAtFrameZero)
{
    auto effect = Make(296);
    effect->SetLifetime(10);
    EXPECT_EQ(StepUntilEnd(*effect, 20), 10);
    ASSERT_EQ(scope.game.modeMsgs.size(), 1u);
    EXPECT_EQ(scope.game.modeMsgs[0].message, 166);
    EXPECT_EQ(scope.game.modeMsgs[0].p1, 0);
}

// Without its clip a starred step ends the effect in its first frame, after
// the frame-0 waves; the steps whose result is ignored live their lifetime.
TEST_F(EffectDispatchTest, MissingClipEndsWhereTheBehaviourPlaysIt)
{
    master.m_position[0] = 50;
    scope.game.playerPos = C3dVector{20, 0, 5};
    auto thunder = Make(30);
    EXPECT_FALSE(thunder->OnProcess());
    EXPECT_EQ(Waves("effect\\magician_thunderstorm.wav"), 1);
    auto twoHand = Make(130);
    twoHand->SetLifetime(40);
    EXPECT_EQ(StepUntilEnd(*twoHand, 100), 40);
    EXPECT_EQ(Waves("effect\\knight_twohandquicken.wav"), 1);
    auto looping = Make(145);
    looping->SetLifetime(60);
    EXPECT_EQ(StepUntilEnd(*looping, 100), 101);  // rewinds: never reaches its lifetime
    const auto& wave = scope.game.waves.front();
    EXPECT_FLOAT_EQ(wave.x, 30);  // relative to the player
    EXPECT_FLOAT_EQ(wave.y, 0);
    EXPECT_FLOAT_EQ(wave.z, -5);
}

// The draw effects on the master: each frame the master is drawn, so the
// next tick clears the bits and the sequence sets them again in its window.
TEST_F(EffectDispatchTest, MasterSequencesSetTheirBitsValuesTintsAndTurns)
{
    struct Seen {
        uint32_t flags;
        int param, first, second;
    };
    auto run = [this](int id, int frames) {
        std::vector<Seen> seen;
        auto effect = Make(id);
        effect->SetLifetime(1000);
        master.m_fxStep = -1;
        master.m_shrinkStep = master.m_growStep = 0;
        for (int f = 0; f < frames; ++f) {
            EXPECT_TRUE(effect->OnProcess());
            seen.push_back({master.m_fxFlags, master.m_fxStep, master.m_shrinkStep, master.m_growStep});
            master.m_drawn = 1;
        }
        return seen;
    };
    const auto squash = run(413, 60);  // bit 0x20 in frames 17..50, its value f - 17
    for (int f = 0; f < 60; ++f) {
        const bool in = f >= 17 && f <= 50;
        EXPECT_EQ(squash[size_t(f)].flags, in ? 0x20u : 0u) << f;
        if (in) EXPECT_EQ(squash[size_t(f)].param, f - 17) << f;
    }
    EXPECT_EQ(run(421, 50)[49].first, 45);
    EXPECT_EQ(run(420, 50)[30].first, 30);
    EXPECT_EQ(run(422, 50)[10].second, 10);
    const auto flash = run(417, 20);
    EXPECT_EQ(flash[14].param, 14);
    EXPECT_EQ(flash[19].param, 14);  // no value past frame 14
    EXPECT_EQ(flash[19].flags, 0x100u);

    // A bit some other effect set this frame keeps the value it had.
    master.m_drawn = 0;
    master.m_fxFlags = 0x40;
    master.m_fxStep = 7;
    StepOnceAt(414, 0);
    EXPECT_EQ(master.m_fxStep, 7);
    // ...except the spread, written every frame.
    master.m_fxFlags = 0x1000;
    StepOnceAt(425, 40);
    EXPECT_EQ(master.m_fxStep, 10);

    StepOnceAt(379, 5);
    EXPECT_EQ(master.GetRed(), 200);
    EXPECT_EQ(master.GetGreen(), 200);
    EXPECT_EQ(master.GetBlue(), 255);

    master.m_rotation = 350;
    scope.game.modeMsgs.clear();
    const auto turning = run(387, 60);
    EXPECT_FLOAT_EQ(master.m_rotation, std::fmod(350.0f + 25 * 30, 360.0f));
    ASSERT_EQ(scope.game.modeMsgs.size(), 1u);  // the shake at frame 30
    EXPECT_EQ(scope.game.modeMsgs[0].message, 122);
    for (int f : {30, 34, 40, 50}) EXPECT_EQ(turning[size_t(f)].flags, 0x1u) << f;
    for (int f : {29, 35, 39, 45, 51}) EXPECT_EQ(turning[size_t(f)].flags, 0u) << f;
}

// Every id, the ones out of range too, for 400 frames on a probe master:
// nothing reads out of bounds, and each ends as its route says.
TEST_F(EffectDispatchTest, EveryIdSteppedFor400Frames)
{
    SetPendingLog([](const std::string&) {});
    testing::internal::CaptureStderr();
    std::vector<int> ids = {-1, 1500, 60000};
    for (int id = 0; id < 1500; ++id) ids.push_back(id);
    for (int id : ids) {
        auto effect = Make(id);
        const int lifetime = effect->GetLifetime();
        const EffectRoute& route = FindEffectRoute(id);
        const int steps = StepUntilEnd(*effect, 400);
        const bool looping = route.kind == Kind::Str && route.cue->special == StrCue::Special::Looping;
        if (route.kind == Kind::Routine) {
            // A routine launches what it launches and may set its own
            // lifetime (its tests hold what it does).
            EXPECT_GE(steps, 1) << id;
            continue;
        }
        if (route.kind == Kind::Invalid || (route.kind == Kind::Str && route.endsOnFalse && !looping)) {
            EXPECT_EQ(steps, 1) << id;  // no behaviour, or no clip to play
            EXPECT_EQ(effect->m_frame, 0) << id;
        } else if (looping) {
            EXPECT_EQ(steps, 401) << id;
        } else {
            EXPECT_EQ(steps, std::min(std::max(lifetime, 1), 401)) << id;
        }
        if (route.kind != Kind::Routine) EXPECT_TRUE(effect->m_prims.empty()) << id;
    }
    testing::internal::GetCapturedStderr();
    SetPendingLog(nullptr);
}

} // namespace
