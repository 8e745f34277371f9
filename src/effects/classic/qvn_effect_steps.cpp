/*
 * Building blocks for effect routines: they create a primitive, dress it, place or aim it, and
 * play sounds relative to the player. Launch hands back the new primitive, and the later steps
 * change it in place. The aiming steps measure from the primitive's own m_pos to the effect's
 * m_targetPos, so both must be set before they run. Random placement draws from one shared
 * sequence, so changing the order of calls changes the values later callers get.
 */
#include "effects/classic/qvn_effect_steps.h"

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/str_neighbours.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_neighbours.h"
#include "platform/core/project_rand.h"
#include "render/render_prim.h"

namespace qvn {

namespace {

float Radians(float degrees) { return DegToRad(prim::DegreesInTurn(degrees)); }

// Where the primitive would face to look at (x, z), 0..360.
float FacingToward(const CEffectPrim& prim, float x, float z) { return AngleToPoint(prim.m_pos.x, prim.m_pos.z, x, z); }

float GroundDistance(const CEffectPrim& prim, float x, float z)
{
    const float dx = x - prim.m_pos.x, dz = z - prim.m_pos.z;
    return FloatSqrt(dx * dx + dz * dz);
}

} // namespace

std::string SpriteBase(const char* name) { return std::string(kSpriteFolder) + name; }

// A count of zero or less returns 0 without drawing, so the shared random sequence does not
// advance.
int Roll(int n) { return n > 0 ? qv::Rand() % n : 0; }

void FollowMaster(CQvnEffect& effect)
{
    if (!effect.m_master) return;
    const float* p = effect.m_master->m_position;
    effect.m_pos = {p[0], p[1], p[2]};
}

// Without a master or a game view the old anchor stays. Only x and y are written; the third anchor
// value is left alone.
void ProjectMaster(CQvnEffect& effect)
{
    C3dMatrix view;
    if (!effect.m_master || !shell::Need<IStrClipScreen>().GameView(&view)) return;
    const float* p = effect.m_master->m_position;
    D3DTLVERTEX projected;
    shell::Need<IPrimRenderer>().ProjectVertex({p[0], p[1], p[2]}, view, &projected);
    effect.m_screenAnchor[0] = projected.x;
    effect.m_screenAnchor[1] = projected.y;
}

// Uses the effect's stored position, not the master's, so FollowMaster has to run first when the
// sound should come from where the master is now.
void SoundCue(const CQvnEffect& effect, const std::string& name)
{
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    const C3dVector player = game.PlayerPosition();
    game.PlayWave(name, effect.m_pos.x - player.x, 0, effect.m_pos.z - player.z);
}

void UnpositionedSoundCue(const std::string& name) { shell::Need<IClassicEffectGame>().PlayWave(name, 0, 0, 0); }

int Facing(const CQvnEffect& effect)
{
    const float facing = effect.m_master ? effect.m_master->m_rotation : 0;
    // The cast drops the fraction, and one added turn covers facings up to 540: a facing of 270
    // gives -90, then 270. Without a master the result is 180.
    int a = int(180.0f - facing);
    if (a < 0) a += 360;
    return a;
}

CEffectPrim& Launch(CQvnEffect& effect, int kind)
{
    // The dereference below relies on LaunchEffectPrim never returning null.
    CEffectPrim* prim = effect.LaunchEffectPrim(kind, 0, 0, 0);
    effect.m_lastPrim = prim;
    return *prim;
}

void SetTexture(CEffectPrim& prim, const std::string& name)
{
    prim.m_texList.assign(size_t(prim.m_texFrameCount > 0 ? prim.m_texFrameCount : 1), prim.m_texList.front());
    prim.m_texList[0] = shell::Need<IClassicEffectGame>().GetTexture(name);
}

void SetSprite(CEffectPrim& prim, const std::string& base)
{
    prim.SetSprName(base + ".spr");
    prim.SetActName(base + ".act");
    prim.FillSegmentHistory();
}

C3dMatrix PitchThenAngle(float pitch, float angle) { return prim::PitchThenYaw(pitch, angle); }

C3dMatrix AngleThenPitch(float angle, float pitch)
{
    C3dMatrix m;
    m.MakeRotateY(Radians(angle));
    m.RotateX(Radians(pitch));
    return m;
}

C3dMatrix AngleOnly(float angle)
{
    C3dMatrix m;
    m.MakeRotateY(Radians(angle));
    return m;
}

C3dMatrix PitchOnly(float pitch)
{
    C3dMatrix m;
    m.MakeRotateX(Radians(pitch));
    return m;
}

C3dVector Turned(const C3dVector& point, const C3dMatrix& m)
{
    C3dVector out;
    out.Transform(point, m);
    return out;
}

void PlaceAround(CEffectPrim& prim, float y, int reach, int spread, float pitch)
{
    // The matrix first turns the offset and is then overwritten by the pitch, so this order
    // matters. The direction is rolled before the distance; reach 5 and spread 3 give a distance
    // of 5 to 7.
    prim.m_dirMatrix = AngleOnly(float(Roll(360)));
    prim.m_ownerOffset = Turned({0, y, float(reach + Roll(spread))}, prim.m_dirMatrix);
    prim.m_dirMatrix = PitchOnly(pitch);
}

void Spark(CEffectPrim& prim)
{
    prim.m_dirMatrix = AngleThenPitch(prim.m_angle, prim.m_pitch);
    const float d = float(4 + Roll(4));
    prim.m_drift = Turned({0, 0, d}, prim.m_dirMatrix);
    // The offset already includes one frame of drift, so the spark starts 4 to 7 units out along
    // its heading.
    prim.m_ownerOffset = prim.m_drift + C3dVector{0, -10, 0};
    prim.m_segmentCount = 3;
}

// The lifetime must not be zero. With the target at bearing 270 and no heading change, m_angle
// becomes -270 and m_facing 180 - 270 = -90, wrapped to 270. The speed is negative: distance 100
// over 20 frames gives -5.
void SeekTarget(const CQvnEffect& effect, CEffectPrim& prim, int lifetime, float headingChange)
{
    const C3dVector& target = effect.m_targetPos;
    prim.m_ownerOffset = {0, -15, 0};
    prim.m_facing = FacingToward(prim, target.x, target.z);
    if (headingChange != 0) {
        prim.m_facing += headingChange;
        // One correction each way is enough while the change stays within a full turn: 350 + 20 =
        // 370 becomes 10.
        if (prim.m_facing < 0) prim.m_facing += 360;
        if (prim.m_facing > 360) prim.m_facing -= 360;
    }
    prim.m_angle = -prim.m_facing;
    prim.m_facing = 180 - prim.m_facing;
    if (prim.m_facing < 0) prim.m_facing += 360;
    prim.m_speed = -(GroundDistance(prim, target.x, target.z) / float(lifetime));
    prim.m_dirMatrix = AngleOnly(prim.m_angle);
}

// Unlike SeekTarget, this keeps the plain bearing in m_facing and a positive speed: distance 120
// over 30 frames gives 4. The lifetime must not be zero here either.
void BoltToward(const CQvnEffect& effect, CEffectPrim& prim, int lifetime)
{
    const C3dVector& target = effect.m_targetPos;
    prim.m_ownerOffset = {0, -10, 0};
    prim.m_radius = GroundDistance(prim, target.x, target.z);
    prim.m_facing = FacingToward(prim, target.x, target.z);
    prim.m_angle = -prim.m_facing;
    prim.m_speed = prim.m_radius / float(lifetime);
    prim.m_dirMatrix = AngleOnly(prim.m_angle);
    prim.m_drift = Turned({0, 0, 1}, prim.m_dirMatrix);
    prim.m_spinAxis = prim.m_drift;
}

} // namespace qvn
