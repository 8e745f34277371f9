// The per-frame step of the classic effects: the route table, the tick
// gate, the draw effects on the master, the end by lifetime, by a behaviour
// and by an id without one, and every id stepped for 400 frames.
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
#include "log_lines.h"
#include "prim_kind_fixture.h"
#include "effects/classic/recipe_blocks.h"
#include "effects/classic/tables/master_fx_sequences.h"
#include "effects/classic/tables/effect_lifetimes.h"
#include "effects/classic/tables/effect_routes.h"
#include "effects/classic/tables/recipe_routines.h"
#include "effects/effect_mgr.h"
#include "platform/core/log.h"
#include "shell/pending_routes.h"

namespace {

using Kind = EffectRoute::Kind;
// No route is left to build: every id of 0..1087 runs a clip, a
// draw-effect sequence, a routine, a recipe whose routines all run, or
// counts its frames (None, and the newer family's ids), but for the two
// without behaviour; past them every id is invalid.
TEST(EffectRoutes, EveryRouteRunsWhatItNames)
{
    for (int id = 0; id <= 1087; ++id) {
        const EffectRoute& route = FindEffectRoute(id);
        switch (route.kind) {
        case Kind::Invalid:
            EXPECT_TRUE(id == 19 || id == 243) << "effect " << id << " has no route";
            break;
        case Kind::Str:
            EXPECT_NE(route.cue, nullptr) << id;
            break;
        case Kind::MasterFx:
            EXPECT_NE(FindMasterFxSequence(id), nullptr) << id;
            break;
        case Kind::Routine:
            EXPECT_NE(route.step, nullptr) << id;
            break;
        case Kind::Recipe: {
            const RecipeRow* row = FindRecipe(id);
            ASSERT_NE(row, nullptr) << id;
            for (const RecipeBlock& block : row->blocks)
                if (block.op == RecipeBlock::Op::Call)
                    EXPECT_NE(RecipeRoutines()[size_t(block.routine)].run, nullptr) << id;
            break;
        }
        case Kind::None:
        case Kind::NewerFamily:
            break;
        }
    }
    for (int id : {1088, 1499, 60000, INT_MAX, -1}) EXPECT_EQ(FindEffectRoute(id).kind, Kind::Invalid) << id;
}

// Every route of the newer family names an id that family makes (so that
// launching never reaches the classic effect); built classic rows of its
// ids stay.
TEST(EffectRoutes, NewerFamilyRoutesAreTheIdsThatFamilyOwns)
{
    CEffectMgr manager;
    std::set<int> routed;
    for (const EffectRoute& route : EffectRoutes()) {
        if (route.kind != Kind::NewerFamily) continue;
        EXPECT_NE(route.routine, nullptr) << route.first;
        for (int id = route.first; id <= route.last; ++id) {
            EXPECT_TRUE(manager.HasEffectType(id)) << id;
            routed.insert(id);
        }
    }
    for (int id : {44, 228, 298, 299, 308, 435, 539, 541, 600, 613, 616, 735, 738, 914}) EXPECT_TRUE(routed.count(id)) << id;
    // The first top-level aura keeps its classic routine.
    EXPECT_TRUE(manager.HasEffectType(200));
    EXPECT_EQ(FindEffectRoute(200).kind, Kind::Routine);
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
        {246, Kind::Str, true},      {295, Kind::Routine, false}, {0, Kind::Routine, false},
        {300, Kind::Recipe, false}, {1082, Kind::Recipe, false}, {164, Kind::Routine, false}, {20, Kind::Routine, false},
        {202, Kind::Recipe, false}, {400, Kind::Recipe, false}, {40, Kind::Routine, true},
        {428, Kind::None, false},    {371, Kind::Recipe, false},   {60, Kind::Routine, false},  {582, Kind::Recipe, false},
        {308, Kind::NewerFamily, false}, {613, Kind::NewerFamily, false},  {738, Kind::NewerFamily, false},
        {914, Kind::NewerFamily, false}, {44, Kind::NewerFamily, false}, {416, Kind::Routine, false},
        {442, Kind::Recipe, false},  {457, Kind::Recipe, false},   {491, Kind::Recipe, false},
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
    // The user's own character says its line.
    master.m_isPc = 1;
    master.m_id = scope.game.ownId;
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
    auto count = [&log](const std::string& line) { return effecttest::CountLines(log, line); };
    EXPECT_EQ(count("Invalid Effect Id 19\n"), 1);
    EXPECT_EQ(count("Invalid Effect Id 243\n"), 1);
    EXPECT_EQ(count("Invalid Effect Id -3\n"), 1);
    // An id past the table, as a packet may name it: dropped, logged once.
    EXPECT_EQ(count("Invalid Effect Id 5000\n"), 1);
}

// A launcher's id that no classic effect has: each id up to 60000 is
// logged once however often it comes; of the ids outside that range only
// the first of the whole run is, so a stream of odd ids cannot flood the log.
TEST(ClassicEffectIds, AnUnknownIdIsLoggedOnceAndOddIdsAtMostOnce)
{
    testing::internal::CaptureStderr();
    for (int id : {41234, 41234, 41235, 41234, 70001, 70002, -7001, 70001}) EXPECT_FALSE(IsClassicEffectId(id)) << id;
    // A line written again would be counted by the log's repeat memory: its
    // "(N more times)" line shows here too.
    platform::FlushLogRepeats();
    const std::string log = testing::internal::GetCapturedStderr();
    auto count = [&log](const std::string& line) { return effecttest::CountLines(log, line); };
    EXPECT_EQ(count("no classic effect has id 41234"), 1);
    EXPECT_EQ(count("no classic effect has id 41235"), 1);
    EXPECT_LE(count("no classic effect has id 70001") + count("no classic effect has id 70002") +
                  count("no classic effect has id -7001"),
              1);
    EXPECT_TRUE(IsClassicEffectId(0));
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

// An id of the newer family made as a classic effect all the same counts
// its frames, launching nothing, and is no work left to build.
TEST_F(EffectDispatchTest, NewerFamilyIdAsAClassicEffectCountsItsFrames)
{
    std::vector<std::string> lines;
    SetPendingLog([&lines](const std::string& line) { lines.push_back(line); });
    for (int id : {44, 308, 539, 914}) {
        auto effect = Make(id);
        effect->SetLifetime(3);
        EXPECT_EQ(StepUntilEnd(*effect, 10), 3) << id;
        EXPECT_TRUE(effect->m_prims.empty()) << id;
    }
    EXPECT_TRUE(lines.empty());
    SetPendingLog(nullptr);
}

TEST_F(EffectDispatchTest, GameModeIsToldOnceAtFrameZero)
{
    // On the user's own character.
    master.m_isPc = 1;
    master.m_id = scope.game.ownId;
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
    std::vector<std::string> lines;
    SetPendingLog([&lines](const std::string& line) { lines.push_back(line); });
    testing::internal::CaptureStderr();
    std::vector<int> ids = {-1, 1500, 60000};
    for (int id = 0; id < 1500; ++id) ids.push_back(id);
    for (int id : ids) {
        auto effect = Make(id);
        const int lifetime = effect->GetLifetime();
        const EffectRoute& route = FindEffectRoute(id);
        const int steps = StepUntilEnd(*effect, 400);
        const bool looping = route.kind == Kind::Str && route.cue->special == StrCue::Special::Looping;
        if (route.kind == Kind::Routine || route.kind == Kind::Recipe) {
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
    // Nothing reached is left to build.
    EXPECT_EQ(lines, std::vector<std::string>{});
}

// --- The recipes of the mid and high ranges ---

// The routine table: every routine runs; and the rows: one per id of both
// ranges, each reached through its route but for the ids the newer family
// owns.
TEST(EffectRecipes, RoutineTableAndRowsMatchTheRoutes)
{
    for (const RecipeRoutine& routine : RecipeRoutines()) EXPECT_NE(routine.run, nullptr) << routine.name;
    EXPECT_STREQ(RecipeRoutines()[int(RecipeRoutineId::LaunchTargetSprite)].name, "LaunchTargetSprite");
    EXPECT_STREQ(RecipeRoutines()[int(RecipeRoutineId::YellowAura)].name, "YellowAura");

    const auto rows = RecipeRows();
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].effectId, rows[i].effectId);
    const std::set<int> newer = {308, 539, 541, 600, 613, 614, 615, 616, 735, 736, 737, 738, 914};
    for (int id = 300; id <= 1082; ++id) {
        if (id > 373 && id < 491) continue;
        const RecipeRow* row = FindRecipe(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(FindEffectRoute(id).kind, newer.count(id) ? Kind::NewerFamily : Kind::Recipe) << id;
        for (const RecipeBlock& block : row->blocks) {
            if (block.op == RecipeBlock::Op::Case) EXPECT_NE(block.run, nullptr) << id;
            if (block.op == RecipeBlock::Op::Call) EXPECT_GE(block.routine, 0) << id;
        }
    }
    for (int id : {424, 442, 446, 449, 457}) EXPECT_NE(FindRecipe(id), nullptr) << id;
    EXPECT_EQ(FindRecipe(1083), nullptr);
    for (int id : {357, 511, 591, 657, 664, 855, 1080}) EXPECT_TRUE(FindRecipe(id)->blocks.empty()) << id;

    // The numbered names of the tarot cards and the turning counters.
    auto firstText = [](int id) { return std::string(FindRecipe(id)->blocks[0].text); };
    for (int id = 523; id <= 536; ++id) {
        const int n = id - 522;
        EXPECT_EQ(firstText(id), std::string("effect\\Tarot") + (n < 10 ? "0" : "") + std::to_string(n) + ".tga");
    }
    for (int id = 758; id <= 767; ++id)
        EXPECT_EQ(firstText(id), "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" + std::to_string(id - 757) + ".tga");
}

class RecipeBlockTest : public EffectDispatchTest {
protected:
    // One block on a fresh long-lived effect at each frame of `frames`,
    // the master drawn between frames; what the master showed after each.
    struct Seen {
        uint32_t flags, color;
    };
    std::vector<Seen> Run(const RecipeBlock& block, std::initializer_list<int> frames)
    {
        auto effect = Make(105);
        std::vector<Seen> seen;
        for (int f : frames) {
            master.m_fxFlags = 0;
            effect->m_frame = f;
            EXPECT_TRUE(RunRecipeBlock(*effect, block));
            seen.push_back({master.m_fxFlags, master.m_color});
        }
        return seen;
    }
    static RecipeBlock Make(RecipeBlock::Op op, int from = 0, int to = INT_MAX)
    {
        RecipeBlock b{op};
        b.from = from, b.to = to;
        return b;
    }
    using EffectDispatchTest::Make;
};

TEST_F(RecipeBlockTest, BlinksMarksSpinsAndShakes)
{
    constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlue = 0xFF0000FFu;
    RecipeBlock blink = Make(RecipeBlock::Op::Blink, 2, 4);
    blink.b = 255;
    // Even frames tint and mark, odd ones restore; outside the window
    // nothing, so a window ending even leaves the tint.
    auto seen = Run(blink, {1, 2, 3, 4, 5});
    const Seen want[] = {{0, kWhite}, {0x1, kBlue}, {0, kWhite}, {0x1, kBlue}, {0, kBlue}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].flags, want[i].flags) << i;
        EXPECT_EQ(seen[i].color, want[i].color) << i;
    }
    blink.plus8 = true;  // +8: bit 0x8 on odd frames too
    seen = Run(blink, {2, 3});
    EXPECT_EQ(seen[0].flags, 0x9u);
    EXPECT_EQ(seen[1].flags, 0x8u);

    // A mark on a bit already set this frame writes nothing; a force does.
    // Values keep the field's low bits: a byte mark of 300 stores 44.
    auto effect = Make(105);
    RecipeBlock mark = Make(RecipeBlock::Op::Mark);
    mark.bit = 0x8000, mark.field = RecipeBlock::Field::Fifth, mark.offset = 300;
    master.m_fxFlags = 0;
    EXPECT_TRUE(RunRecipeBlock(*effect, mark));
    EXPECT_EQ(master.m_fxFifth, 44);
    mark.offset = 9;
    EXPECT_TRUE(RunRecipeBlock(*effect, mark));
    EXPECT_EQ(master.m_fxFifth, 44);
    mark.op = RecipeBlock::Op::Force;
    EXPECT_TRUE(RunRecipeBlock(*effect, mark));
    EXPECT_EQ(master.m_fxFifth, 9);

    // The spin steps before its wrap test: 355 + 12 is 7; 837 wraps at 360
    // itself, the others only above it.
    RecipeBlock spin = Make(RecipeBlock::Op::Spin);
    spin.bands[0][0] = INT_MAX, spin.bands[0][1] = 12, spin.bandCount = 1;
    struct Turn {
        float from;
        bool atFull;
        float to;
    };
    for (const Turn& t : {Turn{355, false, 7}, Turn{348, false, 360}, Turn{348, true, 0}, Turn{100, true, 112}}) {
        master.m_rotation = t.from;
        spin.wrapAtFull = t.atFull;
        EXPECT_TRUE(RunRecipeBlock(*effect, spin));
        EXPECT_FLOAT_EQ(master.m_rotation, t.to) << t.from;
    }
    master.m_rotation = 348;
    StepOnceAt(837, 3);
    EXPECT_FLOAT_EQ(master.m_rotation, 0);

    RecipeBlock shake = Make(RecipeBlock::Op::Shake);
    shake.value = 1;
    scope.game.modeMsgs.clear();
    EXPECT_TRUE(RunRecipeBlock(*effect, shake));
    ASSERT_EQ(scope.game.modeMsgs.size(), 1u);
    EXPECT_EQ(scope.game.modeMsgs[0].message, 122);
    EXPECT_EQ(scope.game.modeMsgs[0].p1, 1);
}

TEST_F(RecipeBlockTest, CuesFollowFallOrStayAtTheListener)
{
    master.m_position[0] = 40;
    master.m_position[2] = 12;
    scope.game.playerPos = C3dVector{10, 0, 2};
    // A cue whose frame lies at or past the lifetime never plays.
    for (int lifetime : {30, 31}) {
        scope.game.waves.clear();
        auto effect = Make(518);
        effect->SetLifetime(lifetime);
        StepUntilEnd(*effect, 100);
        EXPECT_EQ(Waves("effect\\wizard_fire_pillar_b.wav"), lifetime > 30 ? 1 : 0) << lifetime;
    }
    const auto& cue = scope.game.waves.front();
    EXPECT_FLOAT_EQ(cue.x, 30);
    EXPECT_FLOAT_EQ(cue.z, 10);

    // The falling kick sound of 553: 5 - frame, and -50 after frame 50.
    scope.game.waves.clear();
    auto drop = Make(553);
    drop->SetLifetime(100);
    StepUntilEnd(*drop, 100);
    std::vector<float> heights;
    for (const auto& wave : scope.game.waves) heights.push_back(wave.y);
    EXPECT_EQ(heights, (std::vector<float>{0, -15, -30, -45, -50}));
    EXPECT_FLOAT_EQ(drop->m_pos.x, 40);

    // 771 plays both its sounds at the listener and stays where it is.
    scope.game.waves.clear();
    auto listener = Make(771);
    listener->m_pos = C3dVector{1, 2, 3};
    listener->SetLifetime(10);
    StepUntilEnd(*listener, 10);
    ASSERT_EQ(scope.game.waves.size(), 2u);
    for (const auto& wave : scope.game.waves) EXPECT_EQ(wave.x + wave.y + wave.z, 0) << wave.name;
    EXPECT_FLOAT_EQ(listener->m_pos.x, 1);
}

TEST_F(RecipeBlockTest, SequencesOfTheLowTableWriteTheirBytesOnce)
{
    // 442: the fifth byte takes the frame when its bit was clear, and only
    // then; 446 the fourth.
    master.m_fxFlags = 0;
    StepOnceAt(442, 7);
    EXPECT_EQ(master.m_fxFlags, 0x8000u);
    EXPECT_EQ(master.m_fxFifth, 7);
    master.m_drawn = 0;  // not drawn yet: the bit stays
    StepOnceAt(442, 8);
    EXPECT_EQ(master.m_fxFifth, 7);
    master.m_fxFlags = 0;
    StepOnceAt(446, 12);
    EXPECT_EQ(master.m_fxFlags, 0x20000u | 0x40u);
    EXPECT_EQ(master.m_fxFourth, 12);
    EXPECT_EQ(master.m_fxStep, 23);
    StepOnceAt(446, 13);
    EXPECT_EQ(master.m_fxFourth, 12);
    EXPECT_EQ(master.m_fxStep, 23);
    // 424 caps its third byte at 200; 449 writes the fourth up to frame 50.
    master.m_fxFlags = 0;
    StepOnceAt(424, 250);
    EXPECT_EQ(master.m_fxThird, 200);
    master.m_fxFlags = 0;
    master.m_fxFourth = 3;
    StepOnceAt(449, 51);
    EXPECT_EQ(master.m_fxFlags, 0x4000u);
    EXPECT_EQ(master.m_fxFourth, 3);
    // 457's kick: action state 27 at frame 5, standing again at 35.
    master.m_state = 0;
    StepOnceAt(457, 5);
    EXPECT_EQ(master.m_state, 27);
    StepOnceAt(457, 35);
    EXPECT_EQ(master.m_state, 2);
}

// A row's steps in order: the ones before a clip step that ends the effect
// have run; a routine marked as ending lets the effect live its lifetime
// while it goes on.
TEST_F(EffectDispatchTest, RecipeRowsEdgeCases)
{
    std::vector<std::string> lines;
    SetPendingLog([&lines](const std::string& line) { lines.push_back(line); });
    auto nothing = Make(357);
    EXPECT_EQ(StepUntilEnd(*nothing, 400), 401);
    for (int id : {511, 1080, 1083}) {
        auto effect = Make(id);
        effect->SetLifetime(50);
        EXPECT_EQ(StepUntilEnd(*effect, 100), 50) << id;
    }
    EXPECT_TRUE(scope.game.waves.empty());
    EXPECT_EQ(master.m_color, 0xFFFFFFFFu);

    // 306 ends with its clip (none here: at once, after its wave); 369
    // lives on whatever its clip does.
    auto failed = Make(306);
    EXPECT_FALSE(failed->OnProcess());
    EXPECT_EQ(Waves("effect\\p_failed.wav"), 1);
    auto quicken = Make(369);
    quicken->SetLifetime(30);
    EXPECT_EQ(StepUntilEnd(*quicken, 100), 30);
    // A routine marked as ending (315's walls) that goes on.
    auto walls = Make(315);
    walls->SetLifetime(12);
    EXPECT_EQ(StepUntilEnd(*walls, 100), 12);

    // 343 launches its twenty rings at frame 0 only.
    auto heart = Make(343);
    heart->SetLifetime(10);
    EXPECT_TRUE(heart->OnProcess());
    EXPECT_EQ(heart->m_prims.size(), 20u);
    StepUntilEnd(*heart, 10);
    EXPECT_EQ(heart->m_prims.size(), 20u);

    // 303 tints in frames 20..120 and shakes at 44 only.
    scope.game.modeMsgs.clear();
    auto slow = Make(303);
    slow->SetLifetime(200);
    for (int f = 0; f < 130; ++f) {
        master.m_color = 0xFFFFFFFFu;
        master.m_drawn = 1;
        ASSERT_TRUE(slow->OnProcess());
        const bool in = f >= 20 && f <= 120;
        EXPECT_EQ(master.m_color, in ? 0xFFFFFF96u : 0xFFFFFFFFu) << f;
        EXPECT_EQ(master.m_fxFlags, in ? 0x8u : 0u) << f;
    }
    ASSERT_EQ(scope.game.modeMsgs.size(), 1u);
    EXPECT_EQ(Waves("effect\\\xbf\xac\xc1\xd6\xba\xd8\xb0\xdd.wav"), 1);

    // 543 on a set glow bit writes no value; its burst is called anyway.
    master.m_drawn = 0;
    master.m_fxFlags = 0x4000;
    master.m_fxFourth = 99;
    StepOnceAt(543, 10);
    EXPECT_EQ(master.m_fxFourth, 99);
    master.m_fxFlags = 0;
    StepOnceAt(543, 160);
    EXPECT_EQ(master.m_fxFourth, 15);

    // 723 restarts its sound every frame, 727 plays its own at frame 1.
    scope.game.waves.clear();
    for (int id : {723, 727}) {
        auto effect = Make(id);
        effect->SetLifetime(6);
        StepUntilEnd(*effect, 10);
    }
    EXPECT_EQ(Waves("hundred.wav"), 6);
    EXPECT_EQ(Waves("crimson_r.wav"), 1);

    // 812 blinks black in 6..60; past that a master that is no player
    // character with its health bit keeps its colour unlocked.
    auto gloom = Make(812);
    gloom->SetLifetime(100);
    std::vector<uint32_t> colours;
    for (int f = 0; f < 64; ++f) {
        master.m_color = 0xFF123456u;
        ASSERT_TRUE(gloom->OnProcess());
        colours.push_back(master.m_color);
    }
    EXPECT_EQ(colours[5], 0xFF123456u);
    EXPECT_EQ(colours[6], 0xFF000000u);
    EXPECT_EQ(colours[7], 0xFFFFFFFFu);
    EXPECT_EQ(colours[60], 0xFF000000u);
    EXPECT_EQ(colours[61], 0xFF123456u);
    EXPECT_EQ(master.m_colorLocked, 0);

    // 791 is 928 with a listener cue at frame 0.
    auto run = [this](int id) {
        std::vector<std::pair<uint32_t, uint32_t>> seen;
        auto effect = Make(id);
        effect->SetLifetime(50);
        for (int f = 0; f < 45; ++f) {
            master.m_drawn = 1;
            master.m_color = 0xFFFFFFFFu;
            EXPECT_TRUE(effect->OnProcess());
            seen.push_back({master.m_fxFlags, master.m_color});
        }
        return seen;
    };
    scope.game.waves.clear();
    EXPECT_EQ(run(791), run(928));
    EXPECT_EQ(Waves("ice_titan_attack.wav"), 1);
    EXPECT_EQ(scope.game.waves.size(), 1u);

    // 1057 plays its clip alone (twice here); 794's recipe plays its own
    // wave; neither reaches anything left to build.
    for (int id : {1057, 1057, 794}) {
        auto effect = Make(id);
        effect->SetLifetime(2);
        StepUntilEnd(*effect, 5);
    }
    EXPECT_EQ(Waves("effect\\INFRAREDSCAN.wav"), 1);
    EXPECT_EQ(lines, std::vector<std::string>{});
    SetPendingLog(nullptr);
}

// Message 44 keeps m_level at 50 at most, which bounds the repeats of a
// call that runs m_level times (621's wind).
TEST_F(EffectDispatchTest, LevelRepeatsAreBoundByTheLevelClamp)
{
    RecipeBlock call{RecipeBlock::Op::Call};
    call.routine = int(RecipeRoutineId::SpawnKind39);
    call.text = "effect\\twirl.bmp";
    call.levelLoop = true;
    call.loopSlot = 1;
    call.ends = true;
    for (const auto& [sent, launched] : {std::pair{0, 0u}, {3, 3u}, {70, 50u}}) {
        auto effect = Make(621);
        effect->SendEffectMsg(nullptr, 44, sent);
        EXPECT_TRUE(RunRecipeBlock(*effect, call));
        EXPECT_EQ(effect->m_prims.size(), launched) << sent;
    }
    const RecipeBlock& wind = FindRecipe(621)->blocks[1];
    EXPECT_TRUE(wind.levelLoop);
    EXPECT_EQ(wind.routine, int(RecipeRoutineId::LaunchHomingFan));
}

} // namespace
