// Message 110: what a status starting or ending shows on the actor, one row
// per case: the status with its values, the effects the actor had before,
// the classic effects it has after, the effect manager's effects made, and
// what else the row changes.
#include <algorithm>
#include <functional>

#include "actor_msg_fixture.h"
#include "effects/classes/energy_orb_effect.h"
#include "effects/classic/qvn_effect.h"
#include "fake_player_neighbours.h"
#include "render/overlays.h"

namespace {

using T = ActorMsgTest;
using A = MsgActor;
constexpr int kStatus = 110;
// The runner sets m_isPc only when a row's job equals kPlayerJob, so a row with another job, such
// as 4124, runs with that flag clear.
constexpr int kMonsterJob = 1002, kPlayerJob = 4;

// Rows fill this aggregate by position and leave trailing fields at their defaults. A row that
// ends in a check therefore has to spell out before, after and spawned, even as {}. A new field
// belongs at the end, since one put in the middle shifts the values of every row.
struct Case {
    const char* name;
    int status;
    // These go out as par2, par3 and par4 of the message, with the status itself as par1. The on
    // value is not just a flag: 439 tells 1 from 2.
    intptr_t on, par3 = 0, par4 = 0;
    // Places the actor under the player's own id instead of kActorId, which is what separates the
    // rows about the user from those about another actor.
    bool self = false;
    int job = kMonsterJob;
    // Launched one by one, so a repeated id means that many copies on the actor.
    std::vector<int> before = {};
    // Compared sorted but with repeats: the order is free, the number of copies is not. 97 off has
    // to turn {655, 655} into exactly two 656.
    std::vector<int> after = {};
    // Compared unsorted, so a row with more than one id would have to list them in the order
    // Spawned() gives.
    std::vector<int> spawned = {};
    // Runs after the common expectations and before the world is cleared. The neighbours come as a
    // separate argument because T is the base fixture, which does not hold them.
    std::function<void(T&, A&, FakePlayerNeighbours&)> check = nullptr;
};

// Takes its argument by value so that sorting leaves the shared, const row untouched.
std::vector<int> Sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The table is built on the first call and kept. Its lambdas capture nothing, so a check sees only
// the objects the runner hands it.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"on twice leaves one effect", 2, 1, 0, 0, false, kPlayerJob, {166}, {166}},
        {"an effect of its own comes and goes", 87, 1, 0, 0, false, kMonsterJob, {}, {254}},
        {"off takes every copy", 107, 0, 0, 0, false, kMonsterJob, {368, 368, 254}, {254}},
        {"86 shows two effects", 86, 1, 0, 0, false, kPlayerJob, {166, 166}, {166, 203}},
        {"97 off closes each shield", 97, 0, 0, 0, false, kMonsterJob, {655, 655}, {656, 656}},
        {"97 on with one shown adds none", 97, 1, 0, 0, false, kMonsterJob, {655}, {655}},
        {"339 level 3 replaces the earlier level", 339, 1, 3, 0, false, kMonsterJob, {758}, {760}},
        {"339 level 11 does nothing", 339, 1, 11, 0, false, kMonsterJob, {758}, {758}},
        {"339 off removes each level once", 339, 0, 0, 0, false, kMonsterJob, {758, 759, 759, 767}, {759}},
        {"152 off still shows the user's level", 152, 0, 0, 0, true, kPlayerJob, {}, {478, 487}, {},
         [](T& t, A&, FakePlayerNeighbours&) {
             // Comparing the whole vector also catches a second sound. Par2 is 0 here, yet the
             // effects and the sound are still expected.
             EXPECT_EQ(t.Waves(), std::vector<std::string>{"effect\\_blind.wav"});
         }},
        {"152 with the level shown adds none", 152, 1, 0, 0, true, kPlayerJob, {478}, {478}},
        {"152 of another actor does nothing", 152, 1, 0, 0, false, kPlayerJob, {}, {}},
        {"149 on for another actor does nothing", 149, 1, 0, 0, false, kMonsterJob, {424}, {424}, {},
         [](T&, A&, FakePlayerNeighbours& player) { EXPECT_TRUE(player.darkening.empty()); }},
        {"149 off for another actor removes its darkness", 149, 0, 0, 0, false, kMonsterJob, {424, 424}, {}},
        {"149 on dims the user's world only", 149, 1, 0, 0, true, kPlayerJob, {}, {}, {},
         [](T&, A&, FakePlayerNeighbours& player) { EXPECT_EQ(player.darkening, std::vector<bool>{true}); }},
        {"439 on with par2 2 does nothing", 439, 2, 0, 0, false, kMonsterJob, {865}, {865}},
        {"439 with par2 1 shows it anew", 439, 1, 0, 0, false, kMonsterJob, {865}, {865}},
        {"394 off takes each companion along", 394, 0, 0, 0, false, kMonsterJob, {809, 809, 819, 819, 819}, {819}},
        {"730 on shows three", 730, 1, 0, 0, false, kMonsterJob, {}, {1040, 1040, 1040}},
        {"422 on a monster plays the sound alone", 422, 1, 0, 0, false, kMonsterJob, {823}, {}, {},
         [](T& t, A&, FakePlayerNeighbours&) {
             // The row starts with 823 and ends with no effect, so on a monster job even switching
             // the status on takes the earlier effect away.
             EXPECT_EQ(t.Waves(), std::vector<std::string>{"effect\\manhole.wav"});
         }},
        {"422 on a player shows the hole", 422, 1, 0, 0, false, kPlayerJob, {}, {823}},
        {"445 only on a player job", 445, 1, 0, 0, false, kMonsterJob, {}, {}},
        {"445 on a player", 445, 1, 0, 0, false, kPlayerJob, {925}, {925}},
        {"133 breaks the barrier", 133, 0, 0, 0, false, kMonsterJob, {442, 442}, {442, 443}},
        {"645 on makes the manager's effect", 645, 1, 0, 0, false, kMonsterJob, {}, {}, {998}},
        {"718 on makes the manager's effect", 718, 1, 0, 0, false, kMonsterJob, {}, {}, {1034}},
        {"754 makes one either way", 754, 0, 0, 0, false, kMonsterJob, {}, {}, {1076}},
        {"757 off does nothing", 757, 0, 0, 0, false, kMonsterJob, {}, {}, {}},
        {"757 on makes its burst", 757, 1, 0, 0, false, kMonsterJob, {}, {}, {1074}},
        {"a status not shown does nothing", 9999, 1, 0, 0, false, kMonsterJob, {254}, {254}},
        {"416 greys and holds the actor", 416, 1, 0, 0, false, kMonsterJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) {
             EXPECT_EQ(a.m_color, 0x80404040u);  // the alpha stays
             EXPECT_EQ(a.m_freezeMotion, 1);
             EXPECT_EQ(a.m_colorLocked, 1);
         }},
        {"417 off brings the colour back", 417, 0, 0, 0, false, kMonsterJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) {
             // No "on" comes first, so the colour expected is the runner's starting value with its
             // alpha intact.
             EXPECT_EQ(a.m_color, 0x80FFFFFFu);
             EXPECT_EQ(a.m_freezeMotion, 0);
             EXPECT_EQ(a.m_colorLocked, 0);
         }},
        {"29 on locks the pose", 29, 1, 0, 0, false, kMonsterJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) {
             EXPECT_EQ(a.m_stateLocked, 1);
             EXPECT_EQ(a.m_freezeMotion, 1);
         }},
        {"29 off frees it", 29, 0, 0, 0, false, kMonsterJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) {
             EXPECT_EQ(a.m_stateLocked, 0);
             EXPECT_EQ(a.m_pickable, 1);
             EXPECT_EQ(a.m_freezeMotion, 0);
         }},
        {"613 off turns the drawn alternative job to its base", 613, 0, 0, 0, false, 4124, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) {
             // Job and flag move together: 0 with 0 after off, 4124 with 1 in the row for on.
             EXPECT_EQ(a.m_job, 0);
             EXPECT_EQ(a.m_altJobFlag, 0);
         }},
        {"613 on keeps the job", 613, 1, 0, 0, false, 4124, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) {
             EXPECT_EQ(a.m_job, 4124);
             EXPECT_EQ(a.m_altJobFlag, 1);
         }},
        {"621 on sets the body style", 621, 1, 7, 0, false, kPlayerJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) { EXPECT_EQ(a.m_bodyStyle[0], 7); }},
        {"672 on sets the mark flag", 672, 1, 0, 0, false, kMonsterJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) { EXPECT_EQ(a.m_markFlag, 1); }},
        {"673 on keeps the new mark kind", 673, 1, 5, 0, false, kMonsterJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) { EXPECT_EQ(a.m_markKind, 5); }},
        {"696 with a clan", 696, 1, 0, 77, false, kPlayerJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) {
             // The 77 travels in par4, while par3 stays 0.
             EXPECT_EQ(a.m_hasClan, 1);
             EXPECT_EQ(a.m_clanEmblem, 77);
         }},
        {"710 on tints", 710, 1, 0, 0, false, kMonsterJob, {}, {}, {},
         [](T&, A& a, FakePlayerNeighbours&) { EXPECT_EQ(a.m_color, 0xFF3296FFu); }},
        {"34 on turns the user's view over", 34, 1, 0, 0, true, kPlayerJob, {}, {}, {},
         [](T& t, A&, FakePlayerNeighbours&) {
             // The runner zeroes both globals before the row, so these values come from this
             // message. The camera list has one entry per call, hence exactly one true.
             EXPECT_EQ(g_distortionCycles, 10000);
             EXPECT_EQ(g_distortionMode, 2);
             EXPECT_EQ(t.m_mode.cameraUpsideDown, std::vector<bool>{true});
         }},
        {"34 off sets it upright", 34, 0, 0, 0, true, kPlayerJob, {}, {}, {},
         [](T& t, A&, FakePlayerNeighbours&) {
             // The cycles were already zero, so the recorded false below is what proves that the
             // message acted.
             EXPECT_EQ(g_distortionCycles, 0);
             EXPECT_EQ(t.m_mode.cameraUpsideDown, std::vector<bool>{false});
         }},
        {"34 of another actor leaves the view", 34, 1, 0, 0, false, kPlayerJob, {}, {}, {},
         [](T& t, A&, FakePlayerNeighbours&) {
             // An empty list is stricter than one holding false: the camera must not be called at
             // all.
             EXPECT_EQ(g_distortionCycles, 0);
             EXPECT_TRUE(t.m_mode.cameraUpsideDown.empty());
         }},
        {"264 distorts the user's screen once", 264, 0, 0, 0, true, kPlayerJob, {}, {}, {},
         [](T& t, A&, FakePlayerNeighbours&) {
             // Par2 is 0 in this row, so the distortion does not depend on an "on" value. Unlike
             // status 34 it leaves the camera alone.
             EXPECT_EQ(g_distortionCycles, 1);
             EXPECT_EQ(g_distortionMode, 1);
             EXPECT_TRUE(t.m_mode.cameraUpsideDown.empty());
         }},
        {"646 on shows the ring in its colour", 646, 1, 0, 0, false, kMonsterJob, {394}, {394}, {},
         [](T&, A& a, FakePlayerNeighbours&) {
             // The tints belong to the derived class, hence the cast. A failed ASSERT returns from
             // this lambda only, so the runner still clears the world afterwards.
             const auto* ring = dynamic_cast<const CQvnEffect*>(a.FindEffect(394));
             ASSERT_NE(ring, nullptr);
             EXPECT_EQ(ring->m_tintRed, 180);
             EXPECT_EQ(ring->m_tintGreen, 180);
             EXPECT_EQ(ring->m_tintBlue, -1);
         }},
        {"571 on gives the aura its lightning", 571, 1, 0, 0, false, kPlayerJob, {}, {}, {200},
         [](T&, A&, FakePlayerNeighbours&) {
             // The literal is split because a hex escape takes in every hex digit that follows.
             // Joined up, the 3 of "3.bmp" would become part of the escape before it.
             EXPECT_EQ(T::s_effects->log.textures, std::vector<std::string>{"effect\\\xB9\xF8\xB0\xB3" "3.bmp"});
             EXPECT_EQ(T::s_effects->log.colours, std::vector<std::string>{"80 80 255"});
         }},
        {"571 with a value does nothing", 571, 1, 2, 0, false, kPlayerJob, {}, {}, {}},
    };
    return cases;
}

class StatusDisplayTest : public ActorMsgTest {
protected:
    FakePlayerNeighbours m_player;
};

// Each row gets a new actor, its starting effects, one message 110 and then the comparisons. All
// rows share one fixture and the same globals, so anything a row can change or record has to be
// reset at the top of the loop, or it leaks into the next row.
TEST_F(StatusDisplayTest, EachStatusShowsItsRow)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        A actor;
        Place(actor, c.self ? int32_t(m_res.playerId) : kActorId, c.job);
        actor.m_isPc = c.job == kPlayerJob;
        // An alpha other than FF lets a row tell a kept alpha from a written one: 416 ends at
        // 0x80404040, 710 at 0xFF3296FF.
        actor.m_color = 0x80FFFFFF;
        m_player.markSkillLevel = 4;
        m_player.darkening.clear();
        m_res.waves.clear();
        m_mode.cameraUpsideDown.clear();
        g_distortionCycles = 0;
        g_distortionMode = 0;
        s_effects->log.textures.clear();
        s_effects->log.colours.clear();
        ForgetSpawned();
        for (int effect : c.before) actor.LaunchEffect(effect, 0, 0, 0, 0);
        // Checks the starting point first. Otherwise a removal row such as 149 off, from {424,
        // 424} to none, would pass even if the launches had shown nothing.
        ASSERT_EQ(Sorted(EffectTypes(actor)), Sorted(c.before));
        // The answer is 0 for every row, including those that do nothing and the status 9999.
        EXPECT_EQ(actor.SendMsg(nullptr, kStatus, c.status, c.on, c.par3, c.par4), 0);
        EXPECT_EQ(Sorted(EffectTypes(actor)), Sorted(c.after));
        EXPECT_EQ(Spawned(), c.spawned);
        if (c.check) c.check(*this, actor, m_player);
        // The next row may use the same actor id, so the world is emptied while this row's actor
        // still exists.
        m_res.ClearWorld();
    }
    // These are globals and outlive the fixture, so later tests would inherit what the last row
    // left.
    g_distortionCycles = 0;
    g_distortionMode = 0;
}

// An actor whose removals keep their effect: "remove every E" stops after
// as many tries as there were copies instead of spinning forever.
class KeepingActor final : public MsgActor {
public:
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override
    {
        // The actor removes effects by sending itself message 109. Answering 0 without passing it
        // on makes the removal look done while the effect stays; every other message, 110
        // included, takes the normal route.
        if (message == 109) {
            ++removals;
            return 0;
        }
        return MsgActor::SendMsg(sender, message, par1, par2, par3, par4);
    }
    int removals = 0;
};

TEST_F(StatusDisplayTest, RemovingEveryCopyEndsWhenARemovalKeepsIt)
{
    KeepingActor actor;
    Place(actor);
    actor.LaunchEffect(453, 0, 0, 0, 0);
    actor.LaunchEffect(453, 0, 0, 0, 0);
    actor.SendMsg(nullptr, kStatus, 95, 0);
    // One try for each of the two copies of 453. The count is exact, so giving up after the first
    // failed removal would fail here too.
    EXPECT_EQ(actor.removals, 2);
    EXPECT_EQ(EffectTypes(actor), (std::vector<int>{453, 453}));
    m_res.ClearWorld();
}

// The manager's orb effects take the count the actor gives them: ten fog
// orbs for status 659, and the elemental orbs' own count.
TEST_F(StatusDisplayTest, OrbEffectsTakeTheActorsCount)
{
    CEffectMgr& manager = s_effects->Manager();
    // The casts below need real orb effects, so both ids get a real allocator for this test.
    // s_effects is shared between tests, which is why the ids are handed back to Probe at the end.
    for (int id : {1005, 737})
        ASSERT_TRUE(manager.ReplaceAllocator(id, std::make_unique<CEffectAllocator<CEnergyOrbEffect>>()));
    A actor;
    Place(actor, kActorId, kPlayerJob);
    // Lists the actor as an owner at the origin. The entry is erased only after the effects have
    // been cleared.
    s_effects->scene.owners[kActorId] = C3dVector{};
    actor.SendMsg(nullptr, kStatus, 659, 1);
    auto* fog = dynamic_cast<CEnergyOrbEffect*>(manager.FindOwnerEffect(kActorId, 1005));
    ASSERT_NE(fog, nullptr);
    // Two particles belong to each orb: ten orbs give 20 here, and four give 8 for the water orbs.
    EXPECT_EQ(fog->m_particles.size(), 20u);
    actor.SetElementOrb(1, 4);  // kind 1: the water orbs
    auto* water = dynamic_cast<CEnergyOrbEffect*>(manager.FindOwnerEffect(kActorId, 737));
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->m_orbCount, 4);
    EXPECT_EQ(water->m_particles.size(), 8u);
    // The effects go first, while the allocators that made them are still in place; only then are
    // the two ids changed back.
    manager.ClearEffects();
    for (int id : {1005, 737}) s_effects->Probe(id);
    s_effects->scene.owners.erase(kActorId);
    m_res.ClearWorld();
}

// Status 571 through the manager's aura request: on brings the aura,
// with a value nothing changes, off takes it away.
TEST_F(StatusDisplayTest, TheTopLevelAuraComesAndGoes)
{
    CEffectMgr& manager = s_effects->Manager();
    A actor;
    Place(actor, kActorId, kPlayerJob);
    actor.SendMsg(nullptr, kStatus, 571, 1);
    // The pointer is kept so that the later lookup can show it is the same aura, not one removed
    // and made again.
    CEffect* aura = manager.FindOwnerEffect(kActorId, 200);
    ASSERT_NE(aura, nullptr);
    // In the manager's lightning texture and blue.
    EXPECT_EQ(s_effects->log.textures, std::vector<std::string>{CEffectMgr::kMaxLevelAuraTexture});
    EXPECT_EQ(s_effects->log.colours, std::vector<std::string>{"80 80 255"});
    // A par3 other than 0 blocks the status both ways: the table's row with on and 2 makes no
    // aura, and off with 3 removes none.
    actor.SendMsg(nullptr, kStatus, 571, 0, 3);  // a value: the aura is kept
    EXPECT_EQ(manager.FindOwnerEffect(kActorId, 200), aura);
    actor.SendMsg(nullptr, kStatus, 571, 0);
    // The aura is gone as soon as the message returns, with no processing step in between.
    EXPECT_EQ(manager.FindOwnerEffect(kActorId, 200), nullptr);
    manager.ClearEffects();
    m_res.ClearWorld();
}

} // namespace
