#pragma once
// The message handler under test: an actor on cell (10, 10) of the
// recording game mode's open grid whose look calls are recorded, a record
// builder for the appear, move, path, hit and status records, the real
// window manager on an 800 x 600 screen and the effect manager's stand-in.
#include <string>
#include <vector>

#include "actors/msg_effect.h"
#include "actors/actor_records.h"
#include "../effects/effect_probe.h"
#include "game_actor_fixture.h"
#include "ui/manager/ui_window_mgr.h"

class MsgActor : public TestActor {
public:
    struct Look {
        int job, sex, third;
    };
    void SetJobLook(int job, int sex, int third) override
    {
        looks.push_back({job, sex, third});
        SetJob(job);
        SetSex(sex);
    }
    void SetMarkValues(int value, int second) override { marks = {value, second}; }

    std::vector<Look> looks;
    std::pair<int, int> marks{-1, -1};
};

// Records with defined values; each test changes what it needs.
struct MsgRecords {
    static ACTOR_APPEAR_INFO Appear(int32_t id, int32_t job, int32_t cellX, int32_t cellY)
    {
        ACTOR_APPEAR_INFO info{};
        info.id = id;
        info.job = job;
        info.sex = 1;
        info.cellX = cellX;
        info.cellY = cellY;
        info.direction = 2;
        info.moveSpeed = 200;
        info.xSize = 3;
        info.ySize = 4;
        info.head = 5;
        info.pickTag = 6;
        info.markValue = 7;
        info.secondMarkValue = 8;
        return info;
    }
    static ACTOR_APPEAR_MOVE_INFO Move(int32_t id, int32_t job, uint32_t start, int32_t fromX, int32_t fromY,
                                       int32_t toX, int32_t toY)
    {
        ACTOR_APPEAR_MOVE_INFO info{};
        info.id = id;
        info.job = job;
        info.sex = 0;
        info.pathStartTime = int32_t(start);
        info.srcCellX = fromX;
        info.srcCellY = fromY;
        info.srcSubX = info.srcSubY = 8;
        info.destCellX = toX;
        info.destCellY = toY;
        info.moveSpeed = 150;
        info.head = 2;
        info.pickTag = 4;
        return info;
    }
    static ACTOR_PATH_INFO Path(uint32_t start, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
    {
        return {int32_t(start), fromX, fromY, 8, 8, toX, toY};
    }
    static DELAYED_ACTOR_MSG Hit(int message, int32_t damage, int32_t attacker, int32_t target)
    {
        DELAYED_ACTOR_MSG hit;
        hit.m_messageId = message;
        hit.m_damage = damage;
        hit.m_attackerId = attacker;
        hit.m_targetId = target;
        hit.m_hitKind = -2;
        hit.m_hitMotionFactor = 0.5f;
        return hit;
    }
};

class ActorMsgTest : public GameActorTest {
public:
    using GameActorTest::m_mode;
    using GameActorTest::m_res;
    using GameActorTest::m_session;
    static constexpr int32_t kActorId = 41, kUser = 2000001;
    static constexpr int kCellX = 10, kCellY = 10;

    ActorMsgTest()
    {
        g_windowMgr.DestroyAllWindows();
        g_windowMgr.SetScreenSize(800, 600);
        s_effects = std::make_unique<EffectProbeScope>();
        m_session.serverTime = 80000;
    }
    ~ActorMsgTest() override
    {
        m_res.ClearWorld();
        g_windowMgr.PurgeDeletedWindows();
        g_windowMgr.DestroyAllWindows();
        s_effects.reset();
    }

    // A monster (job 1002) standing on (kCellX, kCellY), drawn at (400, 300).
    void Place(MsgActor& actor, int32_t id = kActorId, int job = 1002)
    {
        actor.m_id = uint32_t(id);
        actor.m_job = job;
        m_mode.CellToWorld(kCellX, kCellY, actor.m_position[0], actor.m_position[2]);
        actor.m_position[1] = m_mode.groundHeight;
        actor.m_screenX = 400;
        actor.m_screenY = 300;
    }

    // The floating numbers shown (removed ones are not drawn), as (value,
    // colour, kind): read back from
    // the digits in the world, units first, the first digit's offset
    // telling how many follow.
    std::vector<std::tuple<int, uint32_t, int>> Numbers() const
    {
        std::vector<const CMsgEffect*> digits;
        for (const CGameObject* object : m_res.world)
            if (const auto* digit = dynamic_cast<const CMsgEffect*>(object); digit && digit->m_drawn)
                digits.push_back(digit);
        std::vector<std::tuple<int, uint32_t, int>> out;
        for (size_t i = 0; i < digits.size();) {
            const size_t count = size_t(digits[i]->m_value / 4 + 1);
            int value = 0, scale = 1;
            for (size_t k = 0; k < count && i + k < digits.size(); ++k, scale *= 10) value += digits[i + k]->m_motion * scale;
            out.emplace_back(value, digits[i]->m_color, digits[i]->m_kind);
            i += std::max<size_t>(count, 1);
        }
        return out;
    }
    // Each digit shown, as (kind, colour): the kinds whose digits carry no
    // value (a heal's kind 0) show only how many there are.
    std::vector<std::pair<int, uint32_t>> DigitKinds() const
    {
        std::vector<std::pair<int, uint32_t>> out;
        for (const CGameObject* object : m_res.world)
            if (const auto* digit = dynamic_cast<const CMsgEffect*>(object); digit && digit->m_drawn)
                out.emplace_back(digit->m_kind, digit->m_color);
        return out;
    }
    // The effects launched on the actor, by type.
    static std::vector<int> EffectTypes(const CAbleToMakeEffect& object);
    // The ids the effect manager made effects of (probes), in order.
    static std::vector<int> Spawned() { return s_effects->log.spawnedIds; }
    static void ForgetSpawned()
    {
        s_effects->Manager().ClearEffects();
        s_effects->log.spawnedIds.clear();
    }
    static inline std::unique_ptr<EffectProbeScope> s_effects;
    static int WindowCount()
    {
        std::vector<int32_t> ids(1024);
        return g_windowMgr.GetWindowIds(ids.data());
    }
    size_t MsgEffectCount() const { return m_mode.msgEffects.size(); }
    RecordedMsgEffect* LastMsgEffect() const
    {
        return m_mode.msgEffects.empty() ? nullptr : m_mode.msgEffects.back().get();
    }
    std::vector<std::string> Waves() const
    {
        std::vector<std::string> out;
        for (const auto& wave : m_res.waves) out.push_back(wave.name);
        return out;
    }
};

#include "effects/classic/qvn_effect.h"

inline std::vector<int> ActorMsgTest::EffectTypes(const CAbleToMakeEffect& object)
{
    std::vector<int> out;
    for (const CLaunchedEffect* effect : object.m_effects) out.push_back(effect->GetType());
    return out;
}
