// The per-frame work of a ground skill unit by its job: effects kept alive
// for as long as the unit lies, effects relaunched on a period (some with a
// sound), effects scattered over the unit's range; and its pick box.
#include <cstdlib>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/launched_effect.h"
#include "actors/skills/skill.h"
#include "actors/skills/skill_unit_neighbours.h"
#include "actors/sprite_draw_common.h"
#include "actors/sprite_draw_neighbours.h"
#include "game/mode_messages.h"
#include "render/renderer.h"
#include "world/pick/pick_record.h"

namespace {

constexpr int kLifetimeGrowth = 21;  // steps added to a kept-alive effect each frame
constexpr int kShakingJob = 203, kShakingEffect = 142;
constexpr int kPickSkill = 2;
constexpr float kPickDepthBias = 350.0f;
constexpr float kMinPickSize = 34.0f;  // pixels on a 640-wide screen
constexpr int kPickHalfSize = 2;

struct JobEffect {
    int job;
    int effect;
};
// Jobs whose effect lives as long as the unit.
constexpr JobEffect kKeptAlive[] = {
    {131, 319}, {132, 318}, {135, 138}, {141, 74},  {146, 171}, {154, 239}, {155, 240}, {156, 241}, {157, 242},
    {158, 278}, {159, 279}, {160, 280}, {161, 281}, {162, 282}, {163, 283}, {164, 284}, {165, 285}, {166, 290},
    {167, 286}, {168, 287}, {169, 288}, {170, 289}, {171, 290}, {172, 291}, {173, 292}, {174, 293}, {175, 294},
    {177, 302}, {179, 370}, {180, 374}, {182, 405}, {183, 404}, {184, 522}, {185, 517}, {187, 620}, {188, 631},
    {195, 74},  {196, 74},  {197, 138}, {199, 674}, {200, 671}, {201, 672}, {204, 822}, {225, 772}, {226, 783},
    {227, 784}, {238, 939}, {kShakingJob, kShakingEffect},
};

// With a lifetime of 60 and a k of 8 the launches come 52 frames apart, so the new effect starts
// while the old one still has 8 frames to run.
struct JobRepeat {
    int job;
    int effect;
    int k;  // the launch comes k frames before the effect's end
    const char* sound;
};
// Jobs that relaunch their effect when the last one nears its end.
constexpr JobRepeat kRepeating[] = {
    {126, 315, 7, nullptr},  {127, 25, 7, nullptr},   {237, 25, 7, nullptr},   {202, 883, 7, nullptr},
    {220, 920, 7, nullptr},  {221, 926, 7, nullptr},  {129, 316, 8, nullptr},  {130, 91, 8, nullptr},
    {136, 97, 8, nullptr},   {178, 341, 8, nullptr},  {205, 825, 8, nullptr},  {206, 827, 8, nullptr},
    {207, 828, 8, nullptr},  {208, 829, 8, nullptr},  {142, 95, 20, nullptr},  {189, 634, 1, nullptr},
    {190, 638, 1, nullptr},  {191, 639, 1, nullptr},  {192, 640, 1, nullptr},  {193, 641, 1, nullptr},
    {194, 642, 1, nullptr},  {230, 912, 1, nullptr},  {239, 465, 1, nullptr},  {254, 1026, 1, nullptr},
    {255, 25, 1, nullptr},   {256, 25, 1, nullptr},   {257, 1050, 1, nullptr}, {258, 1051, 1, nullptr},
    {218, 856, 8, "effect\\REVERBERATION.wav"},      {219, 857, 8, "effect\\rainstorm.wav"},
    {222, 860, 8, "effect\\POEMOFNETHERWORLD.wav"},
    // The three below in the data's code page: "G가시나무덫", "S스펠피스트", "S워머".
    {234, 919, 1, "effect\\G\xb0\xa1\xbd\xc3\xb3\xaa\xb9\xab\xb5\xa3.wav"},
    {235, 921, 1, "effect\\S\xbd\xba\xc6\xe7\xc7\xc7\xbd\xba\xc6\xae.wav"},
    {228, 929, 1, "effect\\S\xbf\xf6\xb8\xd3.wav"},
    {231, 916, 1, "effect\\EF_FireWall.wav"},        {240, 916, 1, "effect\\EF_FireWall.wav"},
    {241, 916, 1, "effect\\EF_FireWall.wav"},        {232, 917, 1, "effect\\EF_FireWall.wav"},
    {233, 918, 1, "effect\\EF_FireWall.wav"},        {242, 916, 1, "effect\\EF_FireWall.wav"},
    {243, 916, 1, "effect\\EF_FireWall.wav"},        {244, 916, 1, "effect\\EF_FireWall.wav"},
};
// The colour override of the coloured fire walls.
struct JobColour {
    int job;
    int red, green, blue;
};
// These jobs need their rows in kRepeating too: the colour is looked up inside that branch and
// goes on the effect it has just launched.
constexpr JobColour kColoured[] = {{242, 20, 20, 180}, {243, 20, 180, 20}, {244, 40, 40, 40}};

// Jobs whose counter runs with an effect's lifetime but launch nothing.
constexpr JobEffect kCountOnly[] = {{210, 739}, {211, 740}, {212, 741}, {213, 742},
                                    {214, 743}, {215, 743}, {216, 743}, {217, 743}};
// Jobs that scatter new-style effects over their range.
constexpr JobEffect kScattering[] = {{245, 959}, {246, 964}, {247, 975}, {248, 992}, {249, 993},
                                     {250, 994}, {251, 995}, {252, 1007}, {253, 1020}};
constexpr int kPortalJob = 128, kPortalEffectOn = 317, kPortalEffectOff = 36, kPortalK = 8;
constexpr int kOnceSpawnJob = 224, kOnceSpawnEffect = 1080;
constexpr int kPeriodicSpawnJob = 261, kPeriodicSpawnEffect = 1064;

// Scans in table order and returns the first matching row, or null for a job without one. It works
// on any row type with a `job` member, and the pointer stays valid because the tables are static.
template <class Row, size_t N> const Row* FindJob(const Row (&rows)[N], int job)
{
    for (const Row& row : rows)
        if (row.job == job) return &row;
    return nullptr;
}

int Lifetime(int effect) { return shell::Need<IActorEffects>().EffectLifetime(effect); }

// The random nudge of a scattered effect: -1 .. +1 in steps of 0.2.
float Nudge(float step) { return float(std::rand() % 11) * step; }

} // namespace

// The counter moves on after the job's work. A launch sets it to 0 and it leaves the frame at 1,
// so a period of 52 fires again exactly 52 frames later. Counting first would shorten each gap by
// one frame.
bool CSkill::OnProcess()
{
    UpdateBalloons();
    ProcessDelayedMsgs();
    ProcessByJob();
    ++m_frameCount;
    return true;
}

// The branches are tried in order and the first match ends the work, so a job added to two tables
// would get just the earlier one. The result tells whether the job was known; OnProcess does not
// use it.
bool CSkill::ProcessByJob()
{
    const int job = m_job;
    if (const JobEffect* row = FindJob(kKeptAlive, job)) {
        KeepAlive(row->effect);
        // The shake is sent again every frame, but not while the launch has failed and there is no
        // effect.
        if (job == kShakingJob && m_effect)
            if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(mode_msg::kShake, 0, 0, 0);
        return true;
    }
    if (job == kPortalJob) {
        // The option is read every frame, so a switch counts at once for the period and picks the
        // effect of the next launch; one already running is left alone.
        const bool effectsOn = shell::Need<IActorNeighbours>().IsEffectOptionOn();
        Repeat(effectsOn ? kPortalEffectOn : kPortalEffectOff, kPortalK);
        return true;
    }
    if (const JobRepeat* row = FindJob(kRepeating, job)) {
        // Null on the frames between launches as well as on a failed launch, so the sound and the
        // tint below come once per launched effect.
        CLaunchedEffect* effect = Repeat(row->effect, row->k);
        if (effect && row->sound) PlayUnitSound(row->sound);
        if (const JobColour* colour = FindJob(kColoured, job); colour && effect)
            effect->SetTint(colour->red, colour->green, colour->blue);
        return true;
    }
    if (job == kOnceSpawnJob) {
        // The flag is set only after SpawnEffect reports success, so a failed spawn is tried again
        // next frame and a successful one is not repeated.
        if (!m_newEffectSpawned &&
            shell::Need<IActorEffects>().SpawnEffect(m_unitKey, kOnceSpawnEffect, m_position[0], m_position[1],
                                                     m_position[2], 0, -1)) {
            m_newEffectSpawned = 1;
            m_triggerEffect = kOnceSpawnEffect;
        }
        return true;
    }
    if (job == kPeriodicSpawnJob) {
        // Fires one frame before the lifetime is over: with 60 steps, when the counter reaches 59.
        // The result of the spawn is not checked, so a failed one waits for the next period.
        if (m_frameCount >= uint32_t(Lifetime(kPeriodicSpawnEffect) - 1)) {
            m_frameCount = 0;
            shell::Need<IActorEffects>().SpawnEffect(0, kPeriodicSpawnEffect, m_position[0], m_position[1],
                                                     m_position[2], 0, -1);
        }
        return true;
    }
    if (const JobEffect* row = FindJob(kScattering, job)) {
        // A period of 0 makes ScatterEffects take the effect's own lifetime.
        ScatterEffects(row->effect, 0);
        return true;
    }
    if (const JobEffect* row = FindJob(kCountOnly, job)) {
        if (m_frameCount >= uint32_t(Lifetime(row->effect) - 1)) m_frameCount = 0;
        return true;
    }
    return false;
}

// The effect is made when there is none (a failed launch is tried again
// next frame) and never runs out while the unit lies.
void CSkill::KeepAlive(int effectId)
{
    // The unit does not own the effect, so the pointer is checked against the living effects
    // before any use; without this step it could be followed after the effect is gone.
    if (m_effect && !HasEffectObject(m_effect)) m_effect = nullptr;  // it ended or was removed
    if (!m_effect) m_effect = LaunchEffect(effectId, 0, 0, 0, 0);
    // Done every frame, also on the one that launched it: an effect with 10 steps left is set to
    // end in 31.
    if (m_effect) m_effect->EndIn(m_effect->StepsLeft() + kLifetimeGrowth);
}

CLaunchedEffect* CSkill::Repeat(int effectId, int k)
{
    const int period = Lifetime(effectId) - k;
    // Compared as signed 64-bit values: a k larger than the lifetime gives a negative period,
    // which launches every frame, where an unsigned comparison would turn it into a huge one.
    if (int64_t(m_frameCount) < int64_t(period)) return nullptr;
    // Reset before the launch, so a launch that fails is not retried until a whole period has
    // passed, unlike in KeepAlive.
    m_frameCount = 0;
    return LaunchEffect(effectId, 0, 0, 0, 0);
}

void CSkill::ScatterEffects(int effectId, int period)
{
    IActorEffects& effects = shell::Need<IActorEffects>();
    // Runs on every frame, ahead of the period check below, and is separate from the scattered
    // launches.
    if (effects.HasEffectType(effectId))
        effects.SpawnEffect(int32_t(m_id), effectId, 0, 0, 0, 0, -1);
    // The launches come 20 frames before the effects end. A lifetime of 120 gives a firing period
    // of 100, and each launch is told to live firing + 20 = 120 steps, so successive waves overlap
    // by 20.
    const int firing = (period > 0 ? period : Lifetime(effectId)) - 20;
    if (int64_t(m_frameCount) < int64_t(firing)) return;
    m_frameCount = 0;
    IActorGameMode* gameMode = ActorGameMode();
    // A negative range counts as 0, which still launches one effect at the unit's own place. A
    // range of 2 gives 5 x 5 = 25 launches, 6 world units apart.
    const int range = m_range > 0 ? m_range : 0;
    const bool raised = effectId == 959 || effectId == 975;
    for (int i = -range; i <= range; ++i) {
        for (int j = -range; j <= range; ++j) {
            float at[3];
            // Nudge(0.2f) gives 0 to 2, and taking 1 off centres it, so x moves by -1 to +1.
            at[0] = m_position[0] + 6.0f * float(i) + Nudge(0.2f) - 1.0f;
            at[2] = m_position[2] + 6.0f * float(j) + Nudge(0.2f) - 1.0f;
            const float ground = gameMode ? gameMode->GetGroundHeight(at[0], at[2]) : 0.0f;
            // The height is taken at the nudged point, not at the unit, so the effects follow
            // uneven ground. The nudge here is not centred: it takes off 0 to 4.
            at[1] = ground + (raised ? 20.0f : 0.0f) - Nudge(0.4f);
            shell::Need<ISkillUnitNeighbours>().LaunchEffectAtPos(at, effectId, firing + 20, 0);
        }
    }
}

// No body is drawn: a small box over the unit's place for picking.
void CSkill::Render(const C3dMatrix& matrix)
{
    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    if (!shell::Need<ISpriteDrawNeighbours>().GetViewFactors(renderer, factors) || !renderer) return;
    const SpriteView view{matrix, *renderer, factors};
    FootPlacement foot;
    if (!PlaceFoot(*this, view, foot)) return;
    // Out of sight the unit still keeps its screen place up to date, but leaves no pick record and
    // so cannot be picked.
    if (!InSight()) {
        SetScreenPos(foot.point.x, foot.point.y);
        return;
    }
    // The box stands on the foot point: with a scale of 10 and ratios of 1 it reaches 20 pixels to
    // either side and 20 up, with its bottom edge at the foot.
    const float halfWidth = float(kPickHalfSize) * foot.scale * renderer->GetXRatio();
    const float height = float(kPickHalfSize) * foot.scale * renderer->GetYRatio();
    const int box[4] = {int(foot.point.x - halfWidth), int(foot.point.y - height), int(foot.point.x + halfWidth),
                        int(foot.point.y)};
    RegisterPickBox(box, int(foot.point.x), int(foot.point.y));
}

void CSkill::RegisterPickBox(const int box[4], int screenX, int screenY)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (m_pickable && gameMode) {
        auto record = NewPickRecord(box, kPickDepthBias);
        // The record carries m_unitKey, not m_id, so whoever reads the pick must look the unit up
        // by that key.
        record->id = m_unitKey;
        record->job = m_job;
        record->kind = kPickSkill;
        // Worked out on the first call that gets here and then shared by all units. A ratio of 1
        // gives 34 pixels, a ratio of 1.6 gives 54 after truncation.
        static const int minimum = int((g_renderer ? g_renderer->GetXRatio() : 1.0f) * kMinPickSize);
        WidenPickRecord(*record, minimum);
        gameMode->InsertPickRecord(std::move(record));
    }
    // Set even when no record was made, since the screen place is needed for more than picking.
    SetScreenPos(float(screenX), float(screenY));
}
