// Message 110: a status starts or ends on the actor. Each status is a row
// of steps (remove, launch, tint, mark, look, sound ...), each step with the
// conditions under which it runs; one interpreter runs the rows.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "actors/player_neighbours.h"
#include "render/overlays.h"
#include "ui/gauges/ui_gauges.h"

namespace {

constexpr int kStatusMsg = 110, kRemoveEffect = 109, kChat = 7, kTint = 127;
constexpr int kEffectValue = 44, kEffectSpin = 14;
constexpr uint32_t kBalloonColor = 0x00FFFFFF;
constexpr int kFirstMonsterJob = 1001, kLastMonsterJob = 3999;

// When a step runs: every bit set must hold.
enum When : unsigned {
    kAlways = 0,
    kOn = 1u << 0,          // par2 is not 0
    kOff = 1u << 1,         // par2 is 0
    kParOne = 1u << 2,      // par2 is exactly 1
    kParNotOne = 1u << 3,   // par2 is not 1
    kSelf = 1u << 4,        // the user's own character
    kPlayerJob = 1u << 5,   // the drawn job is a player job
};

enum class Op {
    RemoveAll,          // every effect `a` the actor has
    RemoveOnce,         // its first effect `a`
    Launch,             // effect `a`, `b` times (at least once)
    LaunchValue,        // effect `a`, then effect message 44 (b, c)
    LaunchSpin,         // effect `a`, then effect message 14 with (b / 10, 0, 0)
    LaunchSized,        // effect `a` drawn in (b, b, -1): its blue stays its own
    LaunchIfMissing,    // effect `a` unless the actor has one
    LaunchUnlessMonster,  // effect `a` unless the drawn job is a monster's
    LaunchIfHas,        // effect `b` when the actor has an effect `a`
    Replace,            // each effect `a` becomes one effect `b`
    RemoveAllWith,      // every effect `a`, removing one `b` with each
    RemoveRange,        // the first effect of each id `a`..`b`
    LevelMark,          // par3 1..10: the range `a`+1..`a`+10 goes, `a` + par3 comes
    NewEffect,          // the effect manager's `a` at the actor's position
    DropNew,            // the effect manager's `a` of this actor goes
    DropNewBySelf,      // message 109 for `a` with the actor as sender
    SetNew,             // on: the manager's `a` at (0, 0, 0); off: it goes
    SpawnAtOrigin,      // the manager's `a` at (0, 0, 0), unasked
    SpawnUnowned,       // the manager's `a` at the actor's position, owned by none
    NewOrbs,            // the manager's `a` at (0, 0, 0) given `b` orbs
    Sound,              // wave `name` at the actor, relative to the player
    SoundAt,            // wave `name` at (0, b, 0) relative
    Balloon,            // chat balloon `name` over the actor
    SelfMsg,            // message `a` to itself with (b, c, d)
    GreyTint,           // on: frozen and grey; off: back
    Freeze,             // status 29: frozen in its pose
    Dim,                // the user's world dims (on) or clears (off)
    ScreenEffect,       // the user's screen effect of kind `a` (1 row distortion, 2 upside down)
    LevelEffect,        // status 152: the level effect of skill 441
    OrbSlot,            // orb slot `a` (par2, par3)
    BodyStyle,          // body style slot `a`
    GaugeFlag,          // the gauge hides while on
    MarkFlag,
    MarkKind,
    Clan,
    AltLook,
    LevelAura,          // status 571: the manager's top-level aura
};

struct Step {
    unsigned when;
    Op op;
    int a = 0, b = 0, c = 0, d = 0;
    const char* name = nullptr;
};

struct StatusRow {
    std::vector<int> statuses;
    std::vector<Step> steps;
};

// Toggle E: every E goes; when on, one E comes, with its effect message.
std::vector<Step> Toggle(int effect, int value = -1, int valueKey = 0xFFFF)
{
    if (value < 0) return {{kAlways, Op::RemoveAll, effect}, {kOn, Op::Launch, effect}};
    return {{kAlways, Op::RemoveAll, effect}, {kOn, Op::LaunchValue, effect, valueKey, value}};
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> steps;
    for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

const std::vector<StatusRow>& StatusRows()
{
    static const std::vector<StatusRow> rows = [] {
        std::vector<StatusRow> r = {
            {{2, 161}, Toggle(166, 130)},
            {{25, 188}, Toggle(166, 128)},
            {{31}, Toggle(166, 169)},
            {{68}, Toggle(166, 250)},
            {{334}, Toggle(792, 792)},
            {{29}, {{kAlways, Op::Freeze}}},
            {{34}, {{kSelf, Op::ScreenEffect, 2}}},
            {{86}, Join({Toggle(203), {{kAlways, Op::RemoveAll, 166}, {kOn, Op::LaunchValue, 166, 0xFFFE, 128}}})},
            {{95}, {{kAlways, Op::RemoveAll, 453}}},
            {{97}, {{kOff, Op::Replace, 655, 656}, {kOn, Op::LaunchIfMissing, 655}}},
            {{103}, {{kAlways, Op::RemoveAll, 367}, {kAlways, Op::RemoveAll, 474}, {kOn, Op::Launch, 367},
                     {kOn, Op::Launch, 474}}},
            {{105}, {{kAlways, Op::RemoveOnce, 369}, {kOn, Op::Launch, 369}}},
            {{110, 473}, {{kAlways, Op::RemoveAll, 375}}},
            {{121}, Join({{{kAlways, Op::RemoveOnce, 395}}, Toggle(396)})},
            {{133}, {{kAlways, Op::LaunchIfHas, 442, 443}, {kAlways, Op::RemoveOnce, 442}}},
            {{134}, {{kAlways, Op::Sound, 0, 0, 0, 0, "effect\\T_벽튕김.wav"}, {kAlways, Op::Launch, 426},
                     {kAlways, Op::RemoveOnce, 442}}},
            {{149}, {{kSelf | kOn, Op::Dim, 1}, {kSelf | kOff, Op::Dim, 0}, {kOff, Op::RemoveAll, 424}}},
            {{152}, {{kSelf, Op::LevelEffect}}},
            {{159}, {{kOn, Op::Launch, 546}}},
            {{160}, {{kSelf | kOn, Op::Dim, 1}, {kSelf | kOff, Op::Dim, 0}}},
            {{165, 166, 167, 232}, {{kAlways, Op::RemoveAll, 418}, {kAlways, Op::RemoveAll, 544},
                                    {kOn, Op::Launch, 418}, {kOn, Op::Launch, 544}}},
            {{264}, {{kSelf, Op::ScreenEffect, 1}}},
            {{339}, {{kParOne, Op::LevelMark, 757}, {kParNotOne, Op::RemoveRange, 758, 767}}},
            {{350}, {{kAlways, Op::RemoveAll, 833}, {kOn, Op::LaunchSpin, 833, 20}}},
            {{360}, Join({Toggle(744), {{kAlways, Op::GaugeFlag}}})},
            {{394}, {{kAlways, Op::RemoveAllWith, 809, 819}, {kOn, Op::Launch, 809}}},
            {{405}, {{kOn, Op::LaunchIfMissing, 909}}},
            {{416, 417}, {{kAlways, Op::GreyTint}}},
            {{422}, {{kAlways, Op::RemoveAll, 823}, {kOn, Op::SoundAt, 0, 0, 0, 0, "effect\\manhole.wav"},
                     {kOn, Op::LaunchUnlessMonster, 823}}},
            {{434}, {{kAlways, Op::RemoveOnce, 879}, {kParOne, Op::Launch, 879}}},
            {{435}, {{kParOne, Op::SelfMsg, 69}, {kParNotOne, Op::SelfMsg, 70}}},
            {{445}, {{kPlayerJob, Op::RemoveAll, 925}, {kPlayerJob | kOn, Op::LaunchValue, 925, 0xFFFF, 925}}},
            {{571}, {{kAlways, Op::LevelAura, 200}}},
            {{613}, {{kAlways, Op::AltLook}}},
            {{621}, {{kAlways, Op::BodyStyle, 0}}},
            {{651}, {{kAlways, Op::BodyStyle, 1}}},
            {{665}, {{kAlways, Op::BodyStyle, 2}}},
            {{645}, {{kAlways, Op::DropNew, 998}, {kOn, Op::NewEffect, 998}}},
            {{646}, {{kAlways, Op::RemoveAll, 394}, {kOn, Op::LaunchSized, 394, 180}}},
            {{659}, Join({{{kAlways, Op::DropNew, 1005}, {kOn, Op::NewOrbs, 1005, 10}}, Toggle(963)})},
            {{672}, {{kAlways, Op::MarkFlag}}},
            {{673}, {{kAlways, Op::MarkKind}}},
            {{675}, {{kOff, Op::DropNew, 1013}, {kOn, Op::SpawnAtOrigin, 1013}}},
            {{696}, {{kAlways, Op::Clan}}},
            {{710}, {{kOn, Op::SelfMsg, kTint, 50, 150, 255}}},
            {{722}, {{kAlways, Op::DropNewBySelf, 1056}, {kOn, Op::NewEffect, 1056}}},
            {{730}, {{kAlways, Op::RemoveAll, 1040}, {kOn, Op::Launch, 1040, 3}}},
            {{754}, {{kAlways, Op::SpawnUnowned, 1076}}},
            {{755}, {{kAlways, Op::DropNewBySelf, 1075}, {kOn, Op::NewEffect, 1061}, {kOn, Op::NewEffect, 1075}}},
            {{756}, {{kOff, Op::RemoveAll, 1061}, {kOn, Op::Launch, 1061, 3}}},
            {{757}, {{kOn, Op::RemoveOnce, 1061}, {kOn, Op::SpawnUnowned, 1074}}},
        };
        // The statuses shown by one effect of their own.
        constexpr std::pair<int, int> kToggled[] = {
            {87, 254},   {235, 254},  {107, 368},  {113, 382},  {122, 396},  {123, 394},  {153, 419},
            {198, 601},  {200, 604},  {201, 604},  {207, 617},  {263, 586},  {328, 788},  {330, 755},
            {351, 789},  {358, 752},  {379, 744},  {433, 453},  {437, 940},  {464, 368},  {606, 963},
            {655, 963},  {656, 1004}, {657, 1003}, {660, 544},  {676, 1019}, {713, 1037}, {716, 1057},
            {717, 1048}, {734, 1049}, {735, 404},  {736, 1055}, {737, 1054}, {760, 1065},
        };
        for (const auto& [status, effect] : kToggled) r.push_back({{status}, Toggle(effect)});
        // A pair of status and effect relaunched while par2 is exactly 1.
        constexpr std::pair<int, int> kRelaunched[] = {{439, 865}, {441, 867}, {451, 871}, {452, 873}, {453, 875}};
        for (const auto& [status, effect] : kRelaunched)
            r.push_back({{status}, {{kParOne, Op::RemoveOnce, effect}, {kParOne, Op::Launch, effect}}});
        const char* const boosts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};
        for (int i = 0; i < 5; ++i)
            r.push_back({{277 + i}, {{kAlways, Op::Balloon, 0, 0, 0, 0, boosts[i]}, {kAlways, Op::Launch, 456}}});
        // The effect manager's effects switched with the status.
        constexpr std::pair<int, int> kSwitched[] = {
            {718, 1034}, {719, 1035}, {728, 1036}, {779, 1079}, {822, 1083}, {823, 1084}};
        for (const auto& [status, effect] : kSwitched) r.push_back({{status}, {{kAlways, Op::SetNew, effect}}});
        // The five orb slots.
        for (int slot = 0; slot < 5; ++slot) r.push_back({{363 + slot}, {{kAlways, Op::OrbSlot, slot}}});
        return r;
    }();
    return rows;
}

const StatusRow* FindStatusRow(int status)
{
    for (const StatusRow& row : StatusRows())
        if (std::find(row.statuses.begin(), row.statuses.end(), status) != row.statuses.end()) return &row;
    return nullptr;
}

// Alternative job -> its base job.
constexpr std::array<std::pair<int, int>, 98> kAltJobBases = {{
    {4114, 25},   {4115, 24},   {4116, 1},    {4117, 4049}, {4118, 4011}, {4119, 5},    {4120, 4078},
    {4121, 4019}, {4122, 3},    {4123, 4047}, {4124, 0},    {4125, 15},   {4126, 4},    {4127, 4070},
    {4128, 23},   {4129, 4057}, {4130, 2},    {4131, 16},   {4132, 4067}, {4133, 4055}, {4134, 9},
    {4135, 4017}, {4136, 4010}, {4137, 18},   {4138, 10},   {4139, 4016}, {4140, 4059}, {4141, 6},
    {4142, 17},   {4143, 4072}, {4144, 4018}, {4145, 12},   {4146, 4013}, {4147, 20},   {4148, 4068},
    {4149, 19},   {4150, 4012}, {4151, 4069}, {4152, 4021}, {4153, 4020}, {4154, 11},   {4155, 4046},
    {4156, 8},    {4157, 4009}, {4158, 4023}, {4159, 4024}, {4160, 4025}, {4161, 4026}, {4162, 4027},
    {4163, 4028}, {4164, 4034}, {4165, 4035}, {4166, 4038}, {4167, 4039}, {4168, 4040}, {4169, 4041},
    {4170, 4042}, {4171, 4043}, {4172, 4045}, {4173, 4097}, {4174, 4099}, {4175, 4101}, {4176, 4103},
    {4177, 4104}, {4178, 4105}, {4179, 4106}, {4180, 4107}, {4181, 4029}, {4182, 4108}, {4183, 4001},
    {4184, 4002}, {4185, 4003}, {4186, 4004}, {4187, 4005}, {4188, 4006}, {4189, 4007}, {4192, 4190},
    {4193, 4191}, {4194, 4031}, {4195, 4032}, {4196, 4033}, {4197, 4058}, {4198, 4056}, {4199, 7},
    {4200, 4008}, {4201, 4066}, {4202, 4054}, {4203, 14},   {4204, 4015}, {4205, 4100}, {4206, 4098},
    {4207, 4030}, {4208, 4102}, {4209, 4096}, {4210, 4037}, {4213, 4211}, {4214, 4212}, {4216, 4215},
}};

constexpr int kLevelMarkSkill = 441, kLevelMarkBase = 474, kLevelMarkSign = 487;
constexpr int kMaxLevel = 10;
constexpr int kStandState = 0, kDeadState = 3;
constexpr uint32_t kGreyChannel = 0x40, kFullChannel = 0xFF;
constexpr uint32_t kHidingBits = (1u << 1) | (1u << 2) | (1u << 6);
constexpr int kMarkOn = 51, kMarkOff = 52;
constexpr int kUpsideDownKind = 2, kUpsideDownCycles = 10000;

// The base job of an alternative job; -1 for any other job.
int BaseJobOfAltJob(int job)
{
    for (const auto& [alt, base] : kAltJobBases)
        if (alt == job) return base;
    return -1;
}

} // namespace

bool CGameActor::HandleStatusMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    if (message != kStatusMsg) return false;
    const int status = int(par1);
    const StatusRow* row = FindStatusRow(status);
    if (!row) return true;  // a status the actor does not show

    unsigned holds = par2 ? kOn : kOff;
    holds |= par2 == 1 ? kParOne : kParNotOne;
    if (IsMe()) holds |= kSelf;
    if (IsPlayerJob(GetJob())) holds |= kPlayerJob;
    const bool on = par2 != 0;

    IActorEffects& effects = shell::Need<IActorEffects>();
    auto removeOnce = [this](int effect) { SendMsg(nullptr, kRemoveEffect, effect); };
    // Counted first: a removal that keeps its effect never hangs the step.
    auto removeAll = [this, &removeOnce](int effect, int companion = 0) {
        const size_t copies = size_t(std::count_if(m_effects.begin(), m_effects.end(), [effect](CLaunchedEffect* e) {
            return e && e->GetType() == effect;
        }));
        for (size_t n = 0; n < copies && HasEffect(effect); ++n) {
            removeOnce(effect);
            if (companion) removeOnce(companion);
        }
    };
    auto launch = [this](int effect) { return LaunchEffect(effect, 0, 0, 0, 0); };
    auto spawn = [&effects](int owner, int effect, const float* at) {
        effects.SpawnEffect(owner, effect, at[0], at[1], at[2], 0, -1);
    };
    static constexpr float kOrigin[3] = {};

    for (const Step& step : row->steps) {
        if ((step.when & holds) != step.when) continue;
        switch (step.op) {
        case Op::RemoveAll:
            removeAll(step.a);
            break;
        case Op::RemoveOnce:
            removeOnce(step.a);
            break;
        case Op::Launch:
            for (int n = 0; n < std::max(1, step.b); ++n) launch(step.a);
            break;
        case Op::LaunchValue:
            if (CLaunchedEffect* effect = launch(step.a)) effect->SendEffectMsg(nullptr, kEffectValue, step.b, step.c);
            break;
        case Op::LaunchSpin:
            if (CLaunchedEffect* effect = launch(step.a)) {
                const float spin[3] = {float(step.b) / 10.0f, 0.0f, 0.0f};
                effect->SendEffectMsg(nullptr, kEffectSpin, reinterpret_cast<intptr_t>(spin));
            }
            break;
        case Op::LaunchSized:
            if (CLaunchedEffect* effect = launch(step.a)) effect->SetTint(step.b, step.b, -1);
            break;
        case Op::LaunchIfMissing:
            if (!HasEffect(step.a)) launch(step.a);
            break;
        case Op::LaunchUnlessMonster:
            if (GetJob() < kFirstMonsterJob || GetJob() > kLastMonsterJob) launch(step.a);
            break;
        case Op::LaunchIfHas:
            if (HasEffect(step.a)) launch(step.b);
            break;
        case Op::Replace:
            for (size_t n = m_effects.size(); n > 0 && HasEffect(step.a); --n) {
                removeOnce(step.a);
                launch(step.b);
            }
            break;
        case Op::RemoveAllWith:
            removeAll(step.a, step.b);
            break;
        case Op::RemoveRange:
            for (int effect = step.a; effect <= step.b; ++effect) removeOnce(effect);
            break;
        case Op::LevelMark:
            if (par3 >= 1 && par3 <= kMaxLevel) {
                for (int level = 1; level <= kMaxLevel; ++level) removeOnce(step.a + level);
                launch(step.a + int(par3));
            }
            break;
        case Op::NewEffect:
            if (effects.HasEffectType(step.a)) spawn(int(m_id), step.a, m_position);
            break;
        case Op::DropNew:
            effects.RemoveEffect(int(m_id), step.a);
            break;
        case Op::DropNewBySelf:
            SendMsg(this, kRemoveEffect, step.a);
            break;
        case Op::SetNew:
            if (on) spawn(int(m_id), step.a, kOrigin);
            else effects.RemoveEffect(int(m_id), step.a);
            break;
        case Op::SpawnAtOrigin:
            spawn(int(m_id), step.a, kOrigin);
            break;
        case Op::SpawnUnowned:
            spawn(0, step.a, m_position);
            break;
        case Op::NewOrbs:
            effects.SpawnOrbs(int(m_id), step.a, 0, 0, 0, step.b);
            break;
        case Op::Sound:
            PlayStatusSound(step.name);
            break;
        case Op::SoundAt:
            shell::Need<IActorNeighbours>().PlayWave(step.name, 0, float(step.b), 0, 250, 40, 1.0f);
            break;
        case Op::Balloon:
            SendMsg(this, kChat, reinterpret_cast<intptr_t>(step.name), kBalloonColor);
            break;
        case Op::SelfMsg:
            SendMsg(this, step.a, step.b, step.c, step.d);
            break;
        case Op::GreyTint: {
            m_freezeMotion = on ? 1 : 0;
            m_colorLocked = on ? 1 : 0;
            const uint32_t channel = on ? kGreyChannel : kFullChannel;
            m_color = (m_color & 0xFF000000u) | channel << 16 | channel << 8 | channel;
            break;
        }
        case Op::Freeze:
            if (on) {
                m_stateLocked = 1;
                SetAction(GetBodyStyle() < 1 ? 64 : 32, 4, 1);
                m_freezeMotion = 1;
            } else {
                m_stateLocked = 0;
                m_state = 0;
                m_fixedDepth = 0;
                m_pickable = 1;
                SetState(kStandState, 1);
                m_freezeMotion = 0;
            }
            break;
        case Op::Dim:
            shell::Need<IPlayerNeighbours>().SetDarkening(step.a != 0);
            break;
        case Op::ScreenEffect:
            if (step.a == kUpsideDownKind) {
                // The whole view turns over while the status lasts.
                g_distortionCycles = on ? kUpsideDownCycles : 0;
                if (on) g_distortionMode = uint8_t(kUpsideDownKind);
                if (IActorGameMode* mode = ActorGameMode()) mode->SetCameraUpsideDown(on);
            } else {
                // One pass of the shifted-row distortion.
                g_distortionCycles = 1;
                g_distortionMode = uint8_t(step.a);
            }
            break;
        case Op::LevelEffect: {
            IPlayerNeighbours& player = shell::Need<IPlayerNeighbours>();
            const int level = player.GetSkillLevel(kLevelMarkSkill);
            if (level >= 1 && level <= kMaxLevel && !HasEffect(kLevelMarkBase + level)) {
                launch(kLevelMarkBase + level);
                launch(kLevelMarkSign);
                shell::Need<IActorNeighbours>().PlayWave("effect\\_blind.wav", 0, -100, 0, 250, 40, 1.0f);
            }
            break;
        }
        case Op::OrbSlot:
            SetOrbSlot(step.a, int(par2), int(par3));
            break;
        case Op::BodyStyle:
            if (on) {
                SetBodyStyle(int(par3), step.a);
            } else {
                SetBodyStyle(-1, step.a);
                if (m_state == kDeadState) SetAction(GetStateAction(kDeadState), 4, 1);
            }
            break;
        case Op::GaugeFlag:
            if (m_hpGauge) m_hpGauge->SetDisplayFlag(on ? 0 : 1);
            break;
        case Op::MarkFlag:
            m_markFlag = on ? 1 : 0;
            break;
        case Op::MarkKind:
            if (!on) {
                m_markKind = 0;
                SendMsg(this, kMarkOff);
            } else if (par3 != m_markKind) {
                m_markKind = int32_t(par3);
                if (!(m_effectState & kHidingBits)) {
                    SendMsg(this, kMarkOff);
                    SendMsg(this, kMarkOn);
                }
            }
            break;
        case Op::Clan:
            if (par4) SetClanInfo(1, int(par4));
            else SetClanInfo(0, 0);
            break;
        case Op::AltLook:
            if (on) {
                SetAltJobFlag(1);
                SetBodySprite(GetJob());
                SetBodyPalette(m_usePalette);
            } else {
                SetAltJobFlag(0);
                if (const int base = BaseJobOfAltJob(GetJob()); base >= 0) {
                    m_job = base;
                    SetBodySprite(GetJob());
                }
                SetBodySprite(GetJob());
            }
            SetRobe(0, 1);
            break;
        case Op::LevelAura:
            effects.SpawnMaxLevelAura(this, on, par3 != 0);
            break;
        }
    }
    return true;
}
