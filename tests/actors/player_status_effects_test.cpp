// The effects of the user's statuses: which effects each status group
// launches or removes, the ring statuses' early end and the darkening.
#include "actors/player.h"

#include "effects/effect_mgr.h"
#include "effects/classic/qvn_effect.h"
#include "fake_player_neighbours.h"
#include "game_actor_fixture.h"
#include "pc_fixture.h"

namespace {

// Gives the user's character lists of statuses and compares the effects it then carries. Reapply
// puts a list into the fake neighbours, lets the character walk through it and returns the effect
// types in launch order, leaving out the cursor effect with this number. Effects stay on the
// character between calls, so a second Reapply tests what happens when something is already shown,
// and a test that needs a clean start makes a new character.
constexpr int kCursorEffect = 164;

class PlayerStatusTest : public GameActorTest {
protected:
    // Created in the body, once the fakes exist, because a new character already consults them.
    PlayerStatusTest() { m_player = std::make_unique<CPlayer>(); }

    // The effects on the character, in launch order, without its cursor.
    std::vector<int> Effects() const
    {
        std::vector<int> ids;
        // Slots in the list may be null, so each is tested before its type is read.
        for (CLaunchedEffect* effect : m_player->m_effects)
            if (effect && effect->GetType() != kCursorEffect) ids.push_back(effect->GetType());
        return ids;
    }
    std::vector<int> Reapply(std::vector<PLAYER_STATUS> statuses)
    {
        m_neighbours.statuses = std::move(statuses);
        m_player->ReapplyStatusEffects();
        return Effects();
    }

    FakePcNeighbours m_pc{m_res};
    FakePlayerNeighbours m_neighbours;
    // Declared last so that it is destroyed first, while the fakes are still there.
    std::unique_ptr<CPlayer> m_player;
};

TEST_F(PlayerStatusTest, EachStatusGroupLaunchesItsEffects)
{
    // The level picks the first effect of status 152: level 3 gives 477 here, and level 1 gives
    // 475 in a later test.
    m_neighbours.markSkillLevel = 3;
    const struct {
        std::vector<PLAYER_STATUS> statuses;
        std::vector<int> effects;
    } rows[] = {
        {{{2, 0}}, {166}},
        {{{86, 0}, {87, 0}, {235, 0}}, {203, 254, 254}},
        {{{149, 0}}, {424}},
        {{{152, 0}}, {477, 487}},
        {{{165, 0}}, {418, 544}},
        {{{339, 3}}, {760}},
        {{{339, 10}}, {}},  // value 10: nothing
        {{{363, 2}}, {737}},
        {{{363, 4}}, {}},   // no ring for that value
        {{{735, 0}, {760, 0}}, {404, 1065}},
        {{{12345, 0}}, {}},  // an unlisted status
    };
    for (const auto& row : rows) {
        // A new character for each row, since effects left from the row before would show up in
        // the comparison.
        m_player = std::make_unique<CPlayer>();
        EXPECT_EQ(Reapply(row.statuses), row.effects) << row.statuses.front().id;
    }
}

TEST_F(PlayerStatusTest, ValueMessagesGoToTheLaunchedEffect)
{
    Reapply({{31, 0}, {350, 0}});
    // The cursor effect and one effect for each of the two statuses.
    ASSERT_EQ(m_player->m_effects.size(), 3u);
    const auto* colour = static_cast<const CQvnEffect*>(m_player->FindEffect(166));
    ASSERT_NE(colour, nullptr);
    // (65535, 169): the after-image colour (180, 180, 250).
    EXPECT_FLOAT_EQ(colour->m_pos.x, 180);
    EXPECT_FLOAT_EQ(colour->m_pos.z, 250);
    const auto* spin = static_cast<const CQvnEffect*>(m_player->FindEffect(833));
    ASSERT_NE(spin, nullptr);
    EXPECT_FLOAT_EQ(spin->m_targetPos.x, 2.0f);  // the fast spin
}

TEST_F(PlayerStatusTest, ARingAlreadyShownEndsTheWalkAtTheFirstRingStatus)
{
    m_player->LaunchEffect(736, 0, 0, 0, 0);
    m_neighbours.level = 99;
    // Status 86 comes before the ring status and still launches 203. The walk stops at 364, so 87
    // adds nothing.
    EXPECT_EQ(Reapply({{86, 0}, {364, 1}, {87, 0}}), (std::vector<int>{736, 203}));
    EXPECT_EQ(m_player->m_level, 99);  // the level aura is still refreshed
}

TEST_F(PlayerStatusTest, Status334TwiceLeavesOneEffect)
{
    EXPECT_EQ(Reapply({{334, 0}, {334, 0}}), std::vector<int>{792});
    EXPECT_EQ(Reapply({{334, 0}}), std::vector<int>{792});  // again: still one
}

TEST_F(PlayerStatusTest, AnEmptyListOnlySwitchesTheDarkeningOff)
{
    m_neighbours.level = 42;
    EXPECT_TRUE(Reapply({}).empty());
    EXPECT_EQ(m_neighbours.darkening, std::vector<bool>{false});
    EXPECT_EQ(m_player->m_level, 42);
    Reapply({{160, 0}});
    // The record runs on across calls: one false from the empty list, then a false that opens the
    // second call and the true that status 160 adds.
    EXPECT_EQ(m_neighbours.darkening, (std::vector<bool>{false, false, true}));
}

TEST_F(PlayerStatusTest, Status152SparesTheFixedNameAndAShownMark)
{
    // A level out of range holds back both effects of the status, 487 as well as the one chosen by
    // level.
    m_neighbours.markSkillLevel = 11;  // out of 1..10
    EXPECT_TRUE(Reapply({{152, 0}}).empty());
    m_neighbours.markSkillLevel = 1;
    m_neighbours.name = kNoStatus152EffectsName;
    EXPECT_TRUE(Reapply({{152, 0}}).empty());
    m_neighbours.name = "Ilsa Marrow";
    EXPECT_EQ(Reapply({{152, 0}}), (std::vector<int>{475, 487}));
    EXPECT_EQ(Reapply({{152, 0}}), (std::vector<int>{475, 487}));  // 475 shown: not again
}

TEST_F(PlayerStatusTest, IconStatusesAndTheAltJobGoToTheCharacter)
{
    m_neighbours.statusValue = 6;
    Reapply({{571, 4}, {673, 0}, {613, 0}});
    EXPECT_EQ(m_player->m_altJobFlag, 1);
}

TEST_F(PlayerStatusTest, ACreatedCharacterReappliesAfterTwoMapNotices)
{
    // Set directly instead of through Reapply, because here the constructor has to do the
    // reapplying.
    m_neighbours.statuses = {{86, 0}};
    m_neighbours.mapNoticeCount = 1;
    EXPECT_TRUE(CPlayer().m_effects.size() == 1);  // the cursor alone
    m_neighbours.mapNoticeCount = 2;
    // A new character is needed, as the fixture's own was built before the statuses and the notice
    // count were set.
    CPlayer second;
    EXPECT_TRUE(second.HasEffect(203));
}

} // namespace
