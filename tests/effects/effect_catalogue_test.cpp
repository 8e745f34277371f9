// The catalogue: lifetimes by id, the clip each id plays with its reduced
// and numbered variants and extra passes, and the ids no effect has.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "effects/classic/reduced_effects.h"
#include "effects/classic/tables/effect_lifetimes.h"
#include "effects/classic/tables/effect_str_names.h"
#include "str_clip_fixture.h"

namespace {

// Checks the lookups by effect id (lifetime, clip name and extra passes) directly, and then
// through launched effects. The clip screen in the scope records the names asked for, so a test
// can see which clip a launch chose even when that clip cannot be loaded. Launches go to one probe
// master, and the reduced-effects switch is a global that the fixture resets.
class CatalogueTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends the test early, so the reduced setting cannot leak into the
    // next test.
    ~CatalogueTest() override { g_reducedEffects = 0; }
    // The clip names an effect of that id asked for over `launches` launches.
    std::set<std::string> NamesLoaded(int effectId, int launches)
    {
        // Forgets earlier requests, so the result covers these launches alone. The set returned
        // drops repeats and order.
        scope.clipScreen.requested.clear();
        for (int i = 0; i < launches; ++i) scope.Launch(master, effectId);
        scope.actors.ClearWorld();
        return {scope.clipScreen.requested.begin(), scope.clipScreen.requested.end()};
    }
    ClassicEffectScope scope;
    ProbeMaster master;
};

TEST_F(CatalogueTest, LifetimesByIdAndZeroOutsideTheTable)
{
    struct Row {
        int id, lifetime;
    } rows[] = {{0, 50},          {10, 100},   {22, 270},    {161, 0},      {164, 999999999},
                {184, 0},         {198, 0},    {1021, 20000}, {1084, 9999}, {1085, 0},
                {1499, 0},        {1500, 0},   {-1, 0},       {60000, 0},   {145, 32797}};
    // Zero is also the stored lifetime of ids such as 161, so it does not by itself mean that an
    // id is unknown.
    for (const Row& row : rows) EXPECT_EQ(EffectLifetime(row.id), row.lifetime) << row.id;
}

TEST_F(CatalogueTest, ClipNamesWithReducedAndSharedRows)
{
    struct Row {
        int id;
        bool reduced;
        const char* name;
    } rows[] = {{10, false, "Maemor.str"},       {10, true, "memor_min.str"},      {153, false, "Concentration.str"},
                {750, false, "Concentration.str"}, {41, false, "Angelus.str"},    {717, false, "Angelus.str"},
                {717, true, "jong_mini.str"},    {13, true, "SafetyWall.str"},     {0, false, ""},
                {1499, false, ""},               {-5, false, ""}};
    // The rows show that ids can share a clip and still differ when reduced: 41 and 717 both play
    // Angelus.str, but 717 has jong_mini.str as its reduced one. An id without a clip gives an
    // empty name, not null.
    for (const Row& row : rows) EXPECT_EQ(EffectStrFileName(row.id, row.reduced, 0), row.name) << row.id;
}

TEST_F(CatalogueTest, InitLoadsTheReducedClipWhileEffectsAreReduced)
{
    EXPECT_EQ(NamesLoaded(10, 1), std::set<std::string>{"Maemor.str"});
    // The switch is read at launch, so setting it between two launches is enough.
    g_reducedEffects = 1;
    EXPECT_EQ(NamesLoaded(10, 1), std::set<std::string>{"memor_min.str"});
}

TEST_F(CatalogueTest, NumberedClipsDrawOneOfTheirVariants)
{
    // With even odds, 60 launches would miss one of three variants less than once in a billion
    // runs.
    EXPECT_EQ(NamesLoaded(52, 60), (std::set<std::string>{"WindHit1.str", "WindHit2.str", "WindHit3.str"}));
    EXPECT_EQ(NamesLoaded(25, 40), (std::set<std::string>{"Firewall1.str", "Firewall2.str"}));
    EXPECT_EQ(EffectStrFileName(1020, false, 7), "bubble4_1.str");
    // A negative pick still has to give a valid name.
    EXPECT_EQ(EffectStrFileName(109, false, -1), "Bubble2.str");
}

TEST_F(CatalogueTest, EffectWithoutClipStartsAtItsMaster)
{
    // The position is set before the launch because the effect is expected to start from it.
    master.m_position[0] = 7;
    master.m_position[1] = -3;
    CQvnEffect* effect = scope.Launch(master, 0);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->HasStrClip());
    EXPECT_TRUE(scope.clipScreen.requested.empty());
    EXPECT_EQ(effect->m_lifetime, 50);
    EXPECT_FLOAT_EQ(effect->m_pos.x, 7);
    EXPECT_FLOAT_EQ(effect->m_pos.y, -3);
    EXPECT_FALSE(effect->ProcessStrAnimation(0, -80, 0));
}

TEST_F(CatalogueTest, ExtraPassesByRow)
{
    int count = 0;
    const EffectStrClip* rows = EffectStrClips(&count);
    std::set<int> extra;
    for (int i = 0; i < count; ++i)
        if (rows[i].extraPasses) extra.insert(rows[i].effectId);
    // Comparing whole sets catches a row that gains extra passes as well as one that loses them.
    EXPECT_EQ(extra, (std::set<int>{1021, 1040, 1048, 1050, 1055, 1057}));

    // Dust plays its clip eleven times: the first pass and ten more.
    CQvnEffect* dust = LaunchWithClip(scope, master, 1021, "dust.str", ClipOf({SpanLayer(0, 3)}));
    ASSERT_TRUE(dust->HasStrClip());
    EXPECT_EQ(dust->m_strExtraLoops, 10);
    const int framesAPass = 4;  // frames 0..3: the last key is reached on frame 3
    // Eleven passes of four frames make 44.
    EXPECT_EQ(PlayToEnd(*dust), 11 * framesAPass);
}

TEST_F(CatalogueTest, MissingClipLeavesTheEffectWithoutOne)
{
    CQvnEffect* effect = scope.Launch(master, 29);
    ASSERT_NE(effect, nullptr);
    // The clip is asked for exactly once, and its absence does not stop the effect from being
    // created.
    EXPECT_EQ(scope.clipScreen.requested, std::vector<std::string>{"Lightning.str"});
    EXPECT_FALSE(effect->HasStrClip());
    EXPECT_FALSE(effect->ProcessStrAnimation(0, -80, 0));
}

TEST_F(CatalogueTest, LifetimeZeroEndsAfterOneFrame)
{
    for (int id : {161, 184, 198}) {
        CQvnEffect* effect = scope.Launch(master, id);
        ASSERT_NE(effect, nullptr) << id;
        // The launch itself succeeds; the first step already reports the end.
        EXPECT_FALSE(effect->OnProcess()) << id;
    }
}

TEST_F(CatalogueTest, IdsWithoutClassicEffectAreRefused)
{
    for (int id : {1085, 1499, 1500, 60000}) EXPECT_EQ(scope.Launch(master, id), nullptr) << id;
    // A refused launch must leave nothing behind in the master's list.
    EXPECT_TRUE(master.m_effects.empty());
    // The last valid id marks the upper edge, so the refusals above cannot come from a launcher
    // that refuses everything.
    EXPECT_NE(scope.Launch(master, kLastClassicEffectId), nullptr);
}

} // namespace
