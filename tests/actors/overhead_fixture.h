/*
 * Runs the actor's overhead calls against a game mode whose answers a test sets through public
 * fields, and gathers what comes back in public vectors. A test queues hits or makes windows,
 * calls OnProcess on the actor and then compares the recorded messages, states and missiles. The
 * window manager is a global shared between tests, so the fixture empties it both before and after
 * each one. The actor is the fixture's last member: it is built after the neighbours and the game
 * mode and destroyed before them.
 */
#pragma once
// An actor for the overhead tests: its step makes the per-step calls of the
// overhead windows, and it records the messages it sends itself and the
// states it is asked for. The game mode records names asked, missiles and
// ground attacks; the window manager is the real one on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/actor_game_mode.h"
#include "world/path/path_finder.h"
#include "world/pick/pick_record.h"
#include "actors/game_actor.h"
#include "fake_actor_neighbours.h"
#include "fake_game_actor_neighbours.h"
#include "recording_msg_effects.h"
#include "ui/manager/ui_window_mgr.h"

class RecordingGameMode final : public MsgEffectRecorder {
public:
    // Both launch calls share this record. A mandra attack has arrow false and leaves speed and
    // start at zero, so those two fields mean something for arrows only.
    struct Missile {
        bool arrow;
        int32_t targetId;
        float speed;
        int job;
        float start[3];
    };

    // The installed game mode is one global slot: a second instance would replace the first, and
    // destroying either one leaves the slot null.
    RecordingGameMode() { shell::Install<IActorGameMode>(this); }
    ~RecordingGameMode() override { shell::Install<IActorGameMode>(nullptr); }

    std::string GetActorNameById(int32_t id) override
    {
        auto found = names.find(id);
        return found == names.end() ? std::string() : found->second;
    }
    void LaunchArrowToActor(const float start[3], int32_t targetId, float speed, int job) override
    {
        missiles.push_back({true, targetId, speed, job, {start[0], start[1], start[2]}});
    }
    void LaunchMandraAttackToActor(int32_t targetId, int job, int) override
    {
        missiles.push_back({false, targetId, 0, job, {}});
    }
    int GetStepsDueThisFrame() override { return stepsDue; }
    // The index is not checked, so it must be 0 to 3.
    bool IsMapKindFlagSet(int index) override { return mapKindFlags[index]; }
    // The states' questions: an empty world of 5-unit cells around the origin.
    intptr_t SendMsg(int message, intptr_t, intptr_t, intptr_t) override
    {
        gameModeMessages.push_back(message);
        return 0;
    }
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) override
    {
        // The cast truncates toward zero, so cell 0 spans both sides of the origin: x = -3 and x =
        // 3 both give 0, and x = 7 gives 1.
        cellX = int32_t(x / 5.0f);
        cellY = int32_t(z / 5.0f);
    }
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override
    {
        // Gives the cell's multiple of 5, not the original point: x = 7 becomes cell 1 and comes
        // back as 5.
        x = float(cellX) * 5.0f;
        z = float(cellY) * 5.0f;
    }
    float GetGroundHeight(float, float) override { return 0; }
    CAbleToMakeEffect* GetPlayerObject() override { return nullptr; }
    CAbleToMakeEffect* GetWorldActor(int32_t) override { return nullptr; }
    CPathFinder& GetPathFinder() override { return pathFinder; }
    void InsertPickRecord(std::unique_ptr<PICK_RECORD>) override {}
    bool IsShiftDown() override { return false; }
    bool IsAimedSkillShiftInverted() override { return false; }
    void MakeCorpse(const float[3], const std::string&, const std::string&, int, int, float) override {}
    void MakeGrannyCorpse(const float[3], float, const std::string&) override {}
    void AttachEmblemWnd(CGameActor&, int32_t, int32_t) override {}
    void ResetFollowTimers() override {}

    std::map<int32_t, std::string> names;
    std::vector<Missile> missiles;
    int stepsDue = 1;
    std::vector<int> gameModeMessages;
    CPathFinder pathFinder;
    bool mapKindFlags[4] = {};
};

class OverheadActor : public CGameActor {
public:
    struct Sent {
        bool fromSelf;
        int message;
        intptr_t par1;
        // For a hit record: its damage and how many records were listed.
        int damage = 0;
        size_t listed = 0;
    };

    // Replaces the base step instead of extending it, so only these four calls run. Hits come
    // last, after the windows and glows were updated for the step.
    bool OnProcess() override
    {
        UpdateBalloons();
        UpdateHpGauge();
        ProcessStatusGlows();
        ProcessDelayedMsgs();
        return true;
    }
    // Does not call the base, so a requested state is only noted and the actor's own state stays
    // as it was.
    void SetState(int state, int flag) override { states.push_back({state, flag}); }
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override
    {
        Sent sent{sender == this, message, par1};
        // From 1000 up, par1 is read as a pointer to a hit record, so a test must not send such a
        // message with a plain number. The damage is copied out now, so that no test has to follow
        // the pointer later.
        if (message >= kFirstHitMessage) {
            sent.damage = reinterpret_cast<const DELAYED_ACTOR_MSG*>(par1)->m_damage;
            // Taken before the base handles the message, so it shows how long the list was at the
            // moment of delivery.
            sent.listed = m_delayedMsgs.size();
        }
        this->sent.push_back(sent);
        return CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
    }
    // Queues a hit record delivered as `message` (kFirstHitMessage or above).
    void QueueHit(int message, uint32_t due, int damage, int32_t attacker, int32_t target)
    {
        DELAYED_ACTOR_MSG hit;
        hit.m_messageId = message;
        hit.m_dueTime = due;
        hit.m_damage = damage;
        hit.m_attackerId = attacker;
        hit.m_targetId = target;
        // Appended as is, without sorting by due time; a test that needs a certain order must
        // queue in that order.
        m_delayedMsgs.push_back(hit);
    }
    std::vector<int> SentMessages() const
    {
        std::vector<int> out;
        for (const Sent& s : sent) out.push_back(s.message);
        return out;
    }

    static constexpr int kFirstHitMessage = 1000;
    std::vector<Sent> sent;
    std::vector<std::pair<int, int>> states;
};

class OverheadTest : public ::testing::Test {
protected:
    OverheadTest()
    {
        g_windowMgr.DestroyAllWindows();
        g_windowMgr.SetScreenSize(800, 600);
        g_windowMgr.m_uiMessages.clear();
        g_windowMgr.m_pendingChatLines.clear();
    }
    ~OverheadTest() override
    {
        // Runs before the members are destroyed, so the windows go while the actor and the game
        // mode still exist.
        g_windowMgr.PurgeDeletedWindows();
        g_windowMgr.DestroyAllWindows();
        g_windowMgr.m_uiMessages.clear();
        g_windowMgr.m_pendingChatLines.clear();
    }

    // A window of that size listed by the window manager, which deletes it.
    template <class Window = UIWindow>
    Window* MakeWindow(int w, int h)
    {
        auto* window = new Window;
        window->m_w = w;
        window->m_h = h;
        g_windowMgr.AddWindow(window);
        return window;
    }
    bool IsQueuedForDelete(UIWindow* window) const
    {
        // Compares addresses only and never reads the window.
        const auto& queued = g_windowMgr.m_deleteList;
        return std::find(queued.begin(), queued.end(), window) != queued.end();
    }

    FakeActorNeighbours m_neighbours;
    FakeGameActorNeighbours m_gameActorNeighbours;
    RecordingGameMode m_gameMode;
    OverheadActor m_actor;
};
