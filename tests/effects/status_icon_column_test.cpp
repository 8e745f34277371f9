// The status icon column: which statuses get an icon, where the icons go,
// and the rebuild a refresh asks for.
#include "prim_kind_fixture.h"
#include "routine_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr int kColumnEffect = 164;
constexpr int kRefreshMessage = 44;

class StatusIconColumnTest : public RoutineTest {
protected:
    // The column reads its statuses through the installed interface, so the fake stays installed
    // for the whole test. The destructor body takes it out again before the member it points to is
    // destroyed.
    StatusIconColumnTest() { shell::Install<IStatusIconGame>(&statuses); }
    ~StatusIconColumnTest() override { shell::Install<IStatusIconGame>(nullptr); }

    // Replaces the whole active list and keeps the order given, which matters: the cases below get
    // a different icon for 42 and 12 depending on which comes first.
    void Has(std::initializer_list<int> ids)
    {
        statuses.statuses.clear();
        for (int id : ids) statuses.statuses.push_back({id, 0, {}});
    }
    // An icon carries its status id in the angle of layer 0, so the ids come back in the order of
    // the primitives.
    static std::vector<int> ShownIds(const std::vector<CEffectPrim*>& icons)
    {
        std::vector<int> ids;
        for (const CEffectPrim* icon : icons) ids.push_back(icon->m_layer[0].m_angle);
        return ids;
    }

    FakeStatusIconGame statuses;
};

TEST_F(StatusIconColumnTest, ShowsEachStatusOnceWithTheIconOfItsLowestGroup)
{
    // The keys are {status id, group}. Status 5 has an icon in groups 1 and 3, and the one from
    // group 1 is expected.
    statuses.icons = {{{5, 1}, "effect\\five_low.tga"}, {{5, 3}, "effect\\five_high.tga"},
                      {{42, 4}, "effect\\swift.tga"},   {{12, 4}, "effect\\quick.tga"},
                      {{7, 2}, "effect\\seven.tga"}};
    // Statuses 42 and 12 share one icon, shown under id 12 with the texture of whichever is listed
    // first. The last case lists 7 before 5 and still expects 5 first, so the icons go by id and
    // not by the active order.
    const struct {
        std::initializer_list<int> active;
        std::vector<int> shown;
        std::vector<std::string> textures;
    } cases[] = {
        {{}, {}, {}},
        {{99}, {}, {}},  // no icon in any group
        {{42, 12}, {12}, {"effect\\swift.tga"}},
        {{12, 42}, {12}, {"effect\\quick.tga"}},
        {{7, 5}, {5, 7}, {"effect\\five_low.tga", "effect\\seven.tga"}},
    };
    for (const auto& c : cases) {
        Has(c.active);
        const std::vector<CEffectPrim*> icons = Frame(Launch(kColumnEffect));
        EXPECT_EQ(ShownIds(icons), c.shown);
        std::vector<std::string> textures;
        for (const CEffectPrim* icon : icons) {
            textures.push_back(Texture(icon));
            EXPECT_EQ(icon->m_kind, prim_kind::kScreenSprite);
            EXPECT_EQ(icon->m_layer[0].m_active, 'b');
            EXPECT_EQ(icon->m_flags, 4u);
            EXPECT_EQ(icon->m_lifetime, 99999999);
            EXPECT_FLOAT_EQ(icon->m_width, 16);
            EXPECT_FLOAT_EQ(icon->m_height, 16);
            // Stops here on a wrong count, since the second texture is indexed below.
            ASSERT_EQ(icon->m_texList.size(), 2u);
            EXPECT_EQ(icon->m_texFrameCount, 2);
            EXPECT_STREQ(icon->m_texList[1]->m_name, "effect\\white02.bmp");
        }
        EXPECT_EQ(textures, c.textures);
    }
}

TEST_F(StatusIconColumnTest, StartsANewColumnLeftWhenTheNextIconWouldNearTheBottom)
{
    // The fixed screen is 640 x 480: eight icons fit above 430.
    for (int id = 1; id <= 10; ++id) statuses.icons[{id, 2}] = "effect\\icon.tga";
    Has({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const std::vector<CEffectPrim*> icons = Frame(Launch(kColumnEffect));
    ASSERT_EQ(icons.size(), 10u);
    // Icons stand 35 apart: the eighth is at 185 + 7 * 35 = 430. A ninth would be at 465, so it
    // starts again at 185, 45 further left (608 - 45 = 563).
    const struct {
        size_t index;
        float x, y;
    } places[] = {{0, 608, 185}, {1, 608, 220}, {7, 608, 430}, {8, 563, 185}, {9, 563, 220}};
    for (const auto& p : places) {
        EXPECT_FLOAT_EQ(icons[p.index]->m_ownerOffset.x, p.x) << p.index;
        EXPECT_FLOAT_EQ(icons[p.index]->m_ownerOffset.y, p.y) << p.index;
    }
}

TEST_F(StatusIconColumnTest, BuildsOnceAndARefreshEndsTheOldIconsAndRebuildsAtOnce)
{
    statuses.icons = {{{3, 2}, "effect\\three.tga"}, {{4, 2}, "effect\\four.tga"}};
    Has({3});
    CQvnEffect* column = Launch(kColumnEffect);
    const std::vector<CEffectPrim*> old = Frame(column);
    ASSERT_EQ(ShownIds(old), std::vector<int>{3});
    Has({3, 4});
    EXPECT_TRUE(LaunchFrames(column, 5).empty());  // no rebuild without a refresh

    column->SendEffectMsg(nullptr, kRefreshMessage, 1);
    EXPECT_TRUE(column->OnProcess());
    // Copied straight from the effect, because the frame was run by a direct OnProcess call.
    const std::vector<CEffectPrim*> rebuilt(column->m_prims.begin(), column->m_prims.end());
    EXPECT_EQ(ShownIds(rebuilt), (std::vector<int>{3, 4}));
    // The old icon is cut loose from its owner but not yet destroyed; it ends at its own next
    // step.
    EXPECT_EQ(old[0]->m_owner, nullptr);
    EXPECT_FALSE(old[0]->OnProcess());  // the old icon ends
    EXPECT_EQ(column->m_level, 0);
    // Frames had already run before the refresh, so a count of 1 shows that the rebuild starts it
    // over.
    EXPECT_EQ(column->m_frame, 1);
}

} // namespace
