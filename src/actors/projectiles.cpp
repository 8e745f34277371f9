/*
 * Runs short-lived effects that are set up by messages and then stepped until OnProcess returns
 * false. The arrow and the target sprite store a launch time and a delay, and work out where they
 * are from the 24 ms frames elapsed since then. The arrow looks its target up again when the delay
 * ends, while the target sprite takes its position once, at the message. The ground marker
 * receives its cell, end time and skill in separate messages, lives by the clock, and turns its
 * square as it is drawn.
 */
#include "actors/projectiles.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/skills/skill_unit_neighbours.h"
#include "files/formats/act_res.h"
#include "render/tex_mgr.h"

namespace {
constexpr float kFrameMs = 24.0f;
// "몬스터\" in the data's code page.
constexpr const char* kMonsterFolder = "\xb8\xf3\xbd\xba\xc5\xcd\\";

// The subtraction is done on whole milliseconds before the conversion, so a wrapped clock or a
// large time value does no harm. 240 ms gives 10 frames.
float FramesSince(uint32_t startMs) { return float(shell::Need<IActorNeighbours>().NowMs() - startMs) / kFrameMs; }

bool OneOf(int value, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The name must end in a four-character extension such as ".spr", because the last four characters
// are cut blindly.
std::string WithAct(const std::string& spr) { return spr.substr(0, spr.size() - 4) + ".act"; }

// The position of the actor of that id (the user's own character too);
// false when the world has no such actor.
bool FindActorPosition(int32_t id, float position[3])
{
    IActorNeighbours& neighbours = shell::Need<IActorNeighbours>();
    if (id == neighbours.GetPlayerId()) return neighbours.GetPlayerPosition(position);
    return neighbours.GetWorldActorPosition(id, position);
}
} // namespace

// --- Arrows ---

CArrowEffect::CArrowEffect() { m_baseAction = m_action = m_motion = 0; }

// A job that is not listed gets the plain arrow, and so does the 0 that SendMsg passes for a shot
// at a place.
std::string CArrowEffect::BulletSpriteName(int job)
{
    const char* name = "skel_archer_arrow";
    if (OneOf(job, {1410, 1550})) name = "PEACH_TREE_BULLET";
    else if (OneOf(job, {1412, 1531})) name = "GINSENG_BULLET";
    else if (job == 1495) name = "STONE_SHOOTER_BULLET";
    else if (job == 1498) name = "HARLEP_SHOOTER_BULLET";
    else if (OneOf(job, {1500, 1555})) name = "PARASITE_BULLET";
    else if (job == 1664) name = "CANON_BULLET";
    else if (job == 1665) name = "CANON_BULLET_1";
    else if (job == 1666) name = "CANON_BULLET_2";
    else if (job == 1667) name = "CANON_BULLET_3";
    else if (OneOf(job, {1688, 2021})) name = "LADY_SULVI_BULLET";
    else if (job == 1865) name = "RAGGED_ZOMBIE_BULLET";
    else if (job == 2364) name = "PETAL_BULLET";
    else if (job == 2475) name = "MG_CORRUPTION_ROOT_BULLET";
    return std::string(kMonsterFolder) + name + ".spr";
}

// Sets up everything but the target, so SendMsg calls it before filling in m_target. A null start
// keeps the present start point and a null delay keeps the present delay.
void CArrowEffect::Launch(const float* start, const float* delay, const std::string& spriteName)
{
    SetSprName(spriteName);
    SetActName(WithAct(spriteName));
    m_speedFactor = 1;
    if (start)
        for (int i = 0; i < 3; ++i) m_position[i] = m_start[i] = start[i];
    m_position[1] = m_start[1] -= kAimDrop;
    // Hidden also means not yet aimed: OnProcess calls Aim on the first step past the delay
    // because this is 0.
    m_visible = 0;
    m_startMs = shell::Need<IActorNeighbours>().NowMs();
    if (delay) m_delay = *delay;
}

int CArrowEffect::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    const auto* start = reinterpret_cast<const float*>(par1);
    const auto* delay = reinterpret_cast<const float*>(par3);
    if (message == kMsgToActor) {
        Launch(start, delay, BulletSpriteName(int(par4)));
        m_targetId = int32_t(par2);
        GetTargetPosOrMirror(m_targetId, m_target);
        m_target[1] -= kAimDrop;
    } else if (message == kMsgToPos) {
        Launch(start, delay, BulletSpriteName(0));
        if (const auto* to = reinterpret_cast<const float*>(par2))
            for (int i = 0; i < 3; ++i) m_target[i] = to[i];
        m_target[1] -= kAimDrop;
        m_targetId = 0;
    }
    return 0;
}

// Fixes the velocity once, so the arrow does not follow a target that moves during the flight.
// Returning false makes OnProcess end the effect.
bool CArrowEffect::Aim()
{
    m_visible = 1;
    float to[3] = {m_target[0], m_target[1], m_target[2]};
    if (m_targetId && FindActorPosition(m_targetId, to)) to[1] -= kAimDrop;
    const float l = Distance3d(to[0], to[1], to[2]);
    // Already there: nothing to fly.
    if (!(l > 0)) return false;
    // The whole distance is covered in kFlightFrames, so longer shots fly faster: 80 units make 10
    // a frame.
    for (int i = 0; i < 3; ++i) m_velocity[i] = (to[i] - m_position[i]) / kFlightFrames;
    if (l < kShortFlight) {
        // Below kShortFlight the speed is held at 40 / 8 = 5 units a frame. A distance of 20 would
        // give 2.5, so the factor 2 doubles it and the flight lasts 4 frames.
        m_speedFactor = kShortFlight / l;
        for (float& v : m_velocity) v *= m_speedFactor;
    }
    FaceToward(to[0], to[2]);
    return true;
}

bool CArrowEffect::OnProcess()
{
    const float t = FramesSince(m_startMs);
    if (t < m_delay) return true;
    if (!m_visible && !Aim()) return false;
    m_action = m_baseAction;
    // This counts steps, not 24 ms frames. From the ninth step on, the motion advances by one each
    // step and stops at the action's last one.
    if (++m_frameCount > int(kFlightFrames)) {
        const int last = GetActRes() ? GetActRes()->GetMotionCount(m_action) - 1 : 0;
        m_motion = std::min(m_motion + 1, last);
    }
    m_spriteAngle = int(CameraRelativeAngle(m_rotation));
    const float d = t - m_delay;
    // Computing from the start point instead of adding up keeps the flight independent of how
    // often it is stepped.
    for (int i = 0; i < 3; ++i) m_position[i] = m_start[i] + m_velocity[i] * d;
    // The flight time shrinks by the factor that raised the speed, so a sped-up arrow ends at its
    // target and not beyond it.
    return d <= kFlightFrames / m_speedFactor;
}

// --- Target sprites ---

CMandraAttackEffect::CMandraAttackEffect()
{
    // Job 0 selects the default sprite, which stands in until the launch message names the real
    // job.
    const std::string name = SpriteName(0);
    SetSprName(name);
    SetActName(WithAct(name));
}

std::string CMandraAttackEffect::SpriteName(int job)
{
    const char* name = "mandragora_atk";
    if (job == 1068) name = "hydra_atk";
    else if (OneOf(job, {1704, 1709})) name = "sor_odium_ef";
    else if (job == 1781) name = "drosera_bullet";
    else if (OneOf(job, {1884, 1886})) name = "MAVKA_BULLET";
    else if (job >= 1957 && job <= 1961) name = "KORSAVELM_BULLET";
    else if (job == 1988) name = "NEPENTHES_BULLET";
    return std::string(kMonsterFolder) + name + ".spr";
}

int CMandraAttackEffect::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t)
{
    if (message != kMsgLaunch) return 0;
    constexpr int kHydra = 1068;
    constexpr float kHydraDelay = 2.0f;
    const int job = int(par3);
    const std::string name = SpriteName(job);
    SetSprName(name);
    SetActName(WithAct(name));
    // A target that has left the world leaves nothing to play at.
    if (!FindActorPosition(int32_t(par1), m_position)) m_motionDone = true;
    m_visible = 1;
    m_startMs = shell::Need<IActorNeighbours>().NowMs();
    // The motion time is taken from action 0 of the act file just loaded, so the names must be set
    // first. The fixed delay for kHydra comes after it in order to win.
    if (const CActRes* act = GetActRes(); act && !act->GetIntervals().empty()) SetMotionDelay(act->GetIntervals()[0]);
    if (job == kHydra) SetMotionDelay(kHydraDelay);
    if (const auto* delay = reinterpret_cast<const float*>(par2)) m_delay = *delay;
    return 0;
}

bool CMandraAttackEffect::OnProcess()
{
    const float t = FramesSince(m_startMs);
    if (t < m_delay) {
        // The launch message leaves the sprite visible, so each step of the wait has to hide it.
        m_visible = 0;
        return true;
    }
    m_visible = 1;
    // The flag may already be set by the launch message when no target was found, in which case
    // the effect ends as soon as the delay is over.
    if (m_motionDone) return false;
    const int count = GetActRes() ? GetActRes()->GetMotionCount(m_action) : 1;
    // A motion delay of zero or less counts as 1 to avoid dividing by zero. With 5 motions of 4
    // frames each, 10 frames after the delay show motion 2, and at 20 the effect ends on motion 4.
    const int played = int((t - m_delay) / (m_motionDelay > 0 ? m_motionDelay : 1.0f));
    if (played >= count) {
        m_motion = count - 1;
        m_motionDone = true;
        return false;
    }
    m_motion = played % count;
    return true;
}

// --- Ground markers ---

int CGroundScope::GetAreaSize(int skillId)
{
    struct Area {
        int size;
        std::initializer_list<int> skills;
    };
    // Rows are searched from the top and the first one holding the id decides, so an id belongs in
    // one row only.
    static const Area kAreas[] = {
        {3, {11, 25, 47, 69, 80, 86, 88, 110, 129, 130, 137, 140, 381, 483, 2261}},
        {5, {17, 21, 70, 91, 92, 484, 2005, 2032, 2044}},
        {7, {79, 478, 733, 2237, 2450, 2452, 2453, 2454, 5006, 5013}},
        {9, {83, 89, 723, 731, 2008, 2260, 2446, 2447, 5004}},
        {11, {85, 736, 2449}},
        {18, {708, 2213}},
    };
    for (const Area& area : kAreas)
        if (OneOf(skillId, area.skills)) return area.size;
    return 0;
}

int CGroundScope::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3,
                          intptr_t par4)
{
    switch (message) {
    case kMsgCell:
        m_cellX = int32_t(par1);
        m_cellY = int32_t(par2);
        return 0;
    case kMsgOwner:
        m_ownerId = int32_t(par1);
        return 0;
    case kMsgEndTime:
        m_endTime = uint32_t(par1);
        return 0;
    case kMsgSkill:
        // The drawn square is two cells wider than the area: skill 83 has 9 and is drawn with 11.
        // An unlisted skill gives 2, so the division below never meets zero.
        m_size = GetAreaSize(int(par1)) + 2;
        // Dividing by the size gives every square the same edge speed: the middle of a side lies
        // m_size / 2 from the centre and so moves a quarter cell a step.
        m_angleStep = 0.5f / float(m_size);
        return 0;
    default:
        return CAbleToMakeEffect::SendMsg(sender, message, par1, par2, par3, par4);
    }
}

// The signed difference works across a clock wrap and still counts the end time itself as alive.
bool CGroundScope::OnProcess() { return int32_t(m_endTime - shell::Need<IActorNeighbours>().NowMs()) >= 0; }

// The alpha swings between 88 and 168, driven by the same angle that turns the square.
int CGroundScope::MarkAlpha() const { return 128 + int(40 * std::sin(m_angle)); }

void CGroundScope::CellCorners(int column, int row, float uv[4][2]) const
{
    const float size = float(m_size), h = size / 2;
    const float c = std::cos(m_angle), s = std::sin(m_angle);
    // The cell's low corner, from the square's centre.
    const float x0 = float(column) - h, z0 = float(row) - h;
    const float corners[4][2] = {{x0, z0}, {x0 + 1, z0}, {x0, z0 + 1}, {x0 + 1, z0 + 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], z = corners[i][1];
        // Rotates the corner about the centre of the square, which is why the half size was taken
        // off before and is added back below.
        const float rx = x * c + z * s, rz = z * c - x * s;
        // Scales to the texture's 0..1 range. With size 4 and angle 0, column 1 of row 0 has its
        // low corner at (0.25, 0); a turned square reaches outside 0..1 at its corners.
        uv[i][0] = (h + rx) / size;
        uv[i][1] = (h + rz) / size;
    }
}

void CGroundScope::Render(const C3dMatrix& view)
{
    CTexture* texture = g_texMgr ? g_texMgr->GetTexture("effect\\magic_target.tga", false) : nullptr;
    const uint32_t colour = uint32_t(MarkAlpha()) << 24 | 0xFFFFFFu;
    ISkillUnitNeighbours& ground = shell::Need<ISkillUnitNeighbours>();
    for (int r = 0; r < m_size; ++r) {
        for (int c = 0; c < m_size; ++c) {
            float uv[4][2];
            CellCorners(c, r, uv);
            // The halving is in whole cells: size 11 runs from -5 to +5 around the marked cell,
            // while size 20 runs from -10 to +9.
            ground.DrawCellDecal(view, m_cellX - m_size / 2 + c, m_cellY - m_size / 2 + r, colour, texture, uv);
        }
    }
    IActorGameMode* gameMode = ActorGameMode();
    // The angle moves only in frames where a game step is due, so drawing more often does not
    // speed up the turning.
    if (gameMode && gameMode->GetStepsDueThisFrame() != 0) m_angle += m_angleStep;
}
