#pragma once
// Actors under test: fake session neighbours (job classes by their id
// ranges, a server clock set by the test), a recording game mode over an
// open attribute grid of 5-unit cells, and a test actor whose step makes
// the calls every actor's step makes.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/actor_game_mode.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "fake_actor_neighbours.h"
#include "fake_game_actor_neighbours.h"
#include "recording_msg_effects.h"
#include "files/formats/gat_res.h"
#include "session/job_ranges.h"
#include "world/path/path_finder.h"
#include "world/pick/pick_record.h"

class RecordingActorGameMode final : public MsgEffectRecorder {
public:
    struct Message {
        int message;
        intptr_t a, b, c;
        bool operator==(const Message&) const = default;
    };
    struct Corpse {
        float x, z;
        std::string act, spr;
        int action, motion;
    };

    // An open grid of width x height cells of 5 units around the origin.
    explicit RecordingActorGameMode(int width = 40, int height = 40)
    {
        grid.m_width = width;
        grid.m_height = height;
        grid.m_zoom = 5;
        grid.m_cells.assign(size_t(width * height), CAttrCell{});
        finder.SetAttr(&grid);
        shell::Install<IActorGameMode>(this);
    }
    ~RecordingActorGameMode() override { shell::Install<IActorGameMode>(nullptr); }

    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c) override
    {
        messages.push_back({message, a, b, c});
        return 0;
    }
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) override
    {
        // Held to the int range: messages may place an actor far off the map.
        auto cell = [](float v) { return int32_t(std::clamp(std::floor(v), -2147483520.0f, 2147483520.0f)); };
        cellX = cell(x / 5.0f + float(grid.m_width / 2));
        cellY = cell(z / 5.0f + float(grid.m_height / 2));
    }
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override
    {
        x = (float(cellX) - float(grid.m_width / 2) + 0.5f) * 5.0f;
        z = (float(cellY) - float(grid.m_height / 2) + 0.5f) * 5.0f;
    }
    float GetGroundHeight(float x, float z) override { return heights ? heights->GetHeight(x, z) : groundHeight; }
    CAbleToMakeEffect* GetPlayerObject() override { return player; }
    CAbleToMakeEffect* GetWorldActor(int32_t id) override
    {
        auto found = actors.find(id);
        return found == actors.end() ? nullptr : found->second;
    }
    CPathFinder& GetPathFinder() override { return finder; }
    void InsertPickRecord(std::unique_ptr<PICK_RECORD> record) override { picks.push_back(*record); }
    bool IsShiftDown() override { return shift; }
    bool IsAimedSkillShiftInverted() override { return invertedSkill; }
    void MakeCorpse(const float position[3], const std::string& act, const std::string& spr, int action, int motion,
                    float) override
    {
        corpses.push_back({position[0], position[2], act, spr, action, motion});
    }
    void MakeGrannyCorpse(const float position[3], float facing, const std::string& model) override
    {
        modelCorpses.push_back({position[0], position[2], facing, model});
    }
    void AttachEmblemWnd(CGameActor&, int32_t guildId, int32_t version) override
    {
        emblems.push_back({guildId, version});
    }
    void ResetFollowTimers() override { ++followResets; }
    // The overhead half's questions: no names, missiles or map kinds here.
    std::string GetActorNameById(int32_t) override { return {}; }
    void LaunchArrowToActor(const float[3], int32_t, float, int) override {}
    void LaunchMandraAttackToActor(int32_t, int, int) override {}
    int GetStepsDueThisFrame() override { return 1; }
    bool IsMapKindFlagSet(int) override { return false; }

    // The messages of one number, in order.
    std::vector<Message> Sent(int message) const
    {
        std::vector<Message> out;
        for (const Message& m : messages)
            if (m.message == message) out.push_back(m);
        return out;
    }

    C3dAttr grid;
    CPathFinder finder;
    float groundHeight = -3.0f;
    const C3dAttr* heights = nullptr;  // a map's grid, when set, instead
    CAbleToMakeEffect* player = nullptr;
    std::map<int32_t, CAbleToMakeEffect*> actors;
    std::vector<Message> messages;
    std::vector<PICK_RECORD> picks;
    bool shift = false;
    bool invertedSkill = false;
    std::vector<Corpse> corpses;
    struct ModelCorpse {
        float x, z, facing;
        std::string model;
    };
    std::vector<ModelCorpse> modelCorpses;
    std::vector<std::pair<int32_t, int32_t>> emblems;
    int followResets = 0;
};

// An actor whose step is the state's work followed by its overhead work;
// it records the messages it sends itself and the body sprites it is given.
class TestActor : public CGameActor {
public:
    bool OnProcess() override
    {
        const bool keep = ProcessState();
        UpdateBalloons();
        UpdateHpGauge();
        ProcessStatusGlows();
        ProcessDelayedMsgs();
        return keep;
    }
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override
    {
        received.push_back(message);
        return CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
    }
    void SetBodySprite(int job) override { bodySprites.push_back(job); }
    void SetAction(int action, int motionKind, int playMode) override
    {
        lastMotionKind = motionKind;
        CGameActor::SetAction(action, motionKind, playMode);
    }

    int lastMotionKind = -1;  // of the last SetAction
    std::vector<int> received;
    std::vector<int> bodySprites;
};
