// The world's actors by id: after every change of the actor list (actors
// coming into sight, ending, removed by id, changing their id, the world
// cleared) a look-up by id answers what a walk through the list in draw
// order answers, and the list keeps its order.
#include "world_fixture.h"

#include <set>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/ground_item.h"
#include "actors/skills/skill.h"

namespace {

// An actor that ends at the step after it is told to.
class IndexedActor final : public CAbleToMakeEffect {
public:
    explicit IndexedActor(uint32_t id) { m_id = id; }
    bool OnProcess() override { return !m_ending; }
    bool m_ending = false;
};

// One change of the world's actors.
struct Step {
    enum Kind { Add, EndAtTick, Remove, ChangeId, Clear } kind;
    int32_t id = 0;     // Add, Remove, EndAtTick and ChangeId: the actor's id now
    int32_t newId = 0;  // ChangeId
};

class WorldActorIndexTest : public WorldTest {
protected:
    void Apply(const Step& step)
    {
        switch (step.kind) {
        case Step::Add:
            m_world.AddActor(new IndexedActor(uint32_t(step.id)));
            break;
        case Step::EndAtTick:
            for (CAbleToMakeEffect* actor : m_world.m_actors)
                if (int32_t(actor->m_id) == step.id) static_cast<IndexedActor*>(actor)->m_ending = true;
            m_world.ProcessObjects();
            break;
        case Step::Remove:
            m_world.RemoveActor(step.id);
            break;
        case Step::ChangeId:
            for (CAbleToMakeEffect* actor : m_world.m_actors) {
                if (int32_t(actor->m_id) != step.id) continue;
                actor->m_id = uint32_t(step.newId);
                m_world.RefileActor(actor);
                break;
            }
            break;
        case Step::Clear:
            m_world.ClearObjects();
            break;
        }
    }

    // The first actor of the id in draw order, by walking the list.
    CAbleToMakeEffect* Walk(int32_t id) const
    {
        for (CAbleToMakeEffect* actor : m_world.m_actors)
            if (int32_t(actor->m_id) == id) return actor;
        return nullptr;
    }

    // Every id the case used, and each actor's filed id, agree with the list.
    void ExpectIndexMatchesList(const std::set<int32_t>& ids, const std::string& where) const
    {
        for (int32_t id : ids) EXPECT_EQ(m_world.GetGameActorById(id), Walk(id)) << where << ", id " << id;
        for (CAbleToMakeEffect* actor : m_world.m_actors) {
            int32_t filed = 0;
            ASSERT_TRUE(m_world.m_actors.FiledId(actor, filed)) << where;
            EXPECT_EQ(filed, int32_t(actor->m_id)) << where;
        }
    }

    std::vector<uint32_t> IdsInDrawOrder() const
    {
        std::vector<uint32_t> ids;
        for (CAbleToMakeEffect* actor : m_world.m_actors) ids.push_back(actor->m_id);
        return ids;
    }
};

TEST_F(WorldActorIndexTest, LookUpsByIdAnswerAsTheListDoes)
{
    constexpr int32_t kFaded = -1;
    constexpr int32_t kCorpse = -70001;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<uint32_t> drawOrder;  // ids left, in draw order
    };
    const Case cases[] = {
        {"actors come into sight", {{Step::Add, 11}, {Step::Add, 12}, {Step::Add, 13}}, {11, 12, 13}},
        {"one ends at its step",
         {{Step::Add, 11}, {Step::Add, 12}, {Step::Add, 13}, {Step::EndAtTick, 12}},
         {11, 13}},
        {"one is removed by id", {{Step::Add, 11}, {Step::Add, 12}, {Step::Remove, 11}}, {12}},
        {"an unknown id removes nothing", {{Step::Add, 11}, {Step::Remove, 99}}, {11}},
        {"the same id comes into sight again after its actor ended",
         {{Step::Add, 11}, {Step::Add, 12}, {Step::EndAtTick, 11}, {Step::Add, 11}},
         {12, 11}},
        {"a corpse keeps playing while a new actor takes its id",
         {{Step::Add, 11}, {Step::Add, 12}, {Step::ChangeId, 11, kCorpse}, {Step::Add, 11}},
         {uint32_t(kCorpse), 12, 11}},
        {"fading actors share one id and end in any order",
         {{Step::Add, 11},
          {Step::Add, 12},
          {Step::Add, 13},
          {Step::ChangeId, 13, kFaded},
          {Step::ChangeId, 11, kFaded},
          {Step::EndAtTick, kFaded},
          {Step::Add, 13}},
         {12, 13}},
        {"of two actors under one id the earlier in draw order is found",
         {{Step::Add, 21}, {Step::Add, 22}, {Step::Add, 23}, {Step::ChangeId, 23, 5}, {Step::ChangeId, 21, 5}},
         {5, 22, 5}},
        {"removing the earlier of two under one id leaves the later",
         {{Step::Add, 21}, {Step::Add, 5}, {Step::Add, 5}, {Step::Remove, 5}},
         {21, 5}},
        {"an actor that comes into sight under a placeholder id takes its own",
         {{Step::Add, kFaded}, {Step::ChangeId, kFaded, 31}, {Step::Add, kFaded}, {Step::ChangeId, kFaded, 32}},
         {31, 32}},
        {"a cleared world knows no one, then fills again",
         {{Step::Add, 11}, {Step::Add, 12}, {Step::Clear}, {Step::Add, 12}},
         {12}},
    };
    for (const Case& c : cases) {
        std::set<int32_t> ids = {0, 99};
        for (size_t k = 0; k < c.steps.size(); ++k) {
            const Step& step = c.steps[k];
            ids.insert({step.id, step.newId});
            Apply(step);
            ExpectIndexMatchesList(ids, std::string(c.what) + ", step " + std::to_string(k));
        }
        EXPECT_EQ(IdsInDrawOrder(), c.drawOrder) << c.what;
        m_world.ClearObjects();
    }
}

TEST_F(WorldActorIndexTest, AnActorOutsideTheWorldIsNotFiled)
{
    m_world.AddActor(new IndexedActor(11));
    IndexedActor stranger(12);
    stranger.m_id = 11;
    m_world.RefileActor(&stranger);
    m_world.RefileActor(nullptr);
    EXPECT_NE(m_world.GetGameActorById(11), &stranger);
    EXPECT_EQ(m_world.GetGameActorById(12), nullptr);
    m_world.ClearObjects();
}

// Should an actor's id change without the world being told, the look-up
// still checks the id the actor reports and finds the right one.
TEST_F(WorldActorIndexTest, AnIdChangedUntoldIsNeverAnsweredByTheOldOne)
{
    auto* first = new IndexedActor(11);
    auto* second = new IndexedActor(12);
    m_world.AddActor(first);
    m_world.AddActor(second);
    first->m_id = 12;
    second->m_id = 11;
    EXPECT_EQ(m_world.GetGameActorById(11), second);
    EXPECT_EQ(m_world.GetGameActorById(12), first);
    m_world.ClearObjects();
}

TEST_F(WorldActorIndexTest, ItemsAndSkillUnitsAreFoundByIdAfterRemovals)
{
    constexpr int kCount = 64;
    for (int k = 0; k < kCount; ++k) {
        auto* item = new CItem;
        item->m_id = uint32_t(1000 + k);
        m_world.AddItem(item);
        auto* skill = new CSkill;
        skill->m_id = uint32_t(1000 + k);
        m_world.AddSkill(skill);
    }
    for (int k = 0; k < kCount; k += 2) {
        EXPECT_TRUE(m_world.RemoveItem(1000 + k));
        EXPECT_TRUE(m_world.RemoveSkill(1000 + k + 1));
    }
    for (int k = 0; k < kCount; ++k) {
        const bool even = k % 2 == 0;
        EXPECT_EQ(m_world.GetItemById(1000 + k) != nullptr, !even) << k;
        EXPECT_EQ(m_world.GetSkillById(1000 + k) != nullptr, even) << k;
        if (!even) EXPECT_EQ(m_world.GetItemById(1000 + k)->m_id, uint32_t(1000 + k));
    }
    EXPECT_EQ(m_world.m_items.size(), size_t(kCount / 2));
    EXPECT_EQ(m_world.m_skills.size(), size_t(kCount / 2));
    m_world.ClearObjects();
}

}  // namespace
