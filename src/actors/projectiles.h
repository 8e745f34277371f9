#pragma once
// Projectiles and ground markers: an arrow or bullet flying from a shooter
// to a target point or actor (CArrowEffect), a sprite played once at a
// target after a delay (CMandraAttackEffect), and the turning square of
// marks on the cells a ground skill aims at (CGroundScope). Frames are 24
// ms, counted from the launch.
#include <cstdint>
#include <string>

#include "actors/able_to_make_effect.h"

class CArrowEffect final : public CRenderObject {
public:
    // 14: p1 start position, p2 target actor id, p3 delay in frames (a
    // pointer, or null), p4 the shooter's job. 64: p1 start, p2 target
    // position, p3 delay.
    static constexpr int kMsgToActor = 14, kMsgToPos = 64;
    static constexpr float kFlightFrames = 8, kShortFlight = 40, kAimDrop = 10;

    CArrowEffect();
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    // The ".spr" name of a shooter's bullet (the ".act" has the same name).
    static std::string BulletSpriteName(int job);

    float m_start[3] = {};
    float m_velocity[3] = {};  // per frame
    float m_target[3] = {};    // the point aimed at, already lowered
    float m_speedFactor = 0;
    float m_delay = 0;         // frames
    int32_t m_targetId = 0;    // 0: a place
    int m_frameCount = 0;
    uint32_t m_startMs = 0;

private:
    void Launch(const float* start, const float* delay, const std::string& spriteName);
    // The first flight frame: aim at the target's place now.
    bool Aim();
};

class CMandraAttackEffect final : public CRenderObject {
public:
    // 14: p1 target actor id, p2 delay in frames (a pointer, or null), p3
    // the monster's job.
    static constexpr int kMsgLaunch = 14;

    CMandraAttackEffect();
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    static std::string SpriteName(int job);

    float m_delay = 0;  // frames
    bool m_motionDone = false;
    uint32_t m_startMs = 0;
};

class CGroundScope final : public CAbleToMakeEffect {
public:
    static constexpr int kMsgCell = 14, kMsgOwner = 22, kMsgEndTime = 115, kMsgSkill = 117;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    void Render(const C3dMatrix& view) override;
    // The side of a skill's area in cells; 0 for a skill of no listed area.
    static int GetAreaSize(int skillId);
    // The alpha of the marks at the current angle.
    int MarkAlpha() const;
    // The texture coordinates of a cell's four corners (see
    // ISkillUnitNeighbours::DrawCellDecal) at column c and row r.
    void CellCorners(int column, int row, float uv[4][2]) const;

    int32_t m_ownerId = 0;
    int32_t m_cellX = 0, m_cellY = 0;
    uint32_t m_endTime = 0;  // ms
    int m_size = 1;          // cells a side
    float m_angle = 0;       // radians
    float m_angleStep = 0;
};
