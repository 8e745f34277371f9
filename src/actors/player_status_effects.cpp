// The lasting effects of the user's active statuses (auras, orbs, rings
// and marks), launched again from the status list.
#include <algorithm>
#include <cstring>

#include "actors/actor_neighbours.h"
#include "actors/player.h"
#include "actors/player_neighbours.h"
#include "actors/launched_effect.h"

// The project's own test character of that skill.
const char kNoStatus152EffectsName[] = "Brannoc Tilewright";

namespace {

constexpr int kRemoveEffect = 109, kStatusIcon = 110;
constexpr int kEffectValue = 44, kEffectSpin = 14;
constexpr int kColourEffect = 166;
constexpr int kMarkSkill = 441;
// The spins are sent by address, so they live at file scope rather than in a call.
const float kSpinSlow[3] = {1.0f, 0.0f, 0.0f};
const float kSpinFast[3] = {2.0f, 0.0f, 0.0f};

// One status with a single effect.
struct PlainEffect {
    int status, effect;
};
constexpr PlainEffect kPlainEffects[] = {
    {86, 203}, {87, 254}, {235, 254}, {97, 655}, {103, 474}, {105, 369}, {107, 368}, {464, 368},
    {110, 375}, {473, 375}, {113, 382}, {123, 394}, {153, 419}, {263, 586}, {266, 673}, {328, 788},
    {330, 755}, {351, 789}, {360, 744}, {379, 744}, {394, 809}, {437, 940},
};
// One status whose effect replaces any earlier one of its id.
constexpr PlainEffect kReplacedEffects[] = {
    {656, 1004}, {657, 1003}, {716, 1057}, {717, 1048}, {735, 404}, {736, 1055}, {737, 1054}, {760, 1065},
};
// Statuses shown by colour effect 166 and its value.
constexpr PlainEffect kColours[] = {{2, 130}, {161, 130}, {25, 128}, {188, 128}, {31, 169}, {68, 250}};
// Statuses that show their icon with no value.
constexpr int kIconStatuses[] = {648, 649, 718, 719, 728, 779, 822, 823};
// Indexed by a status value of 0 to 3. These are effect ids, numbered apart from statuses: status
// 735 in the table above launches effect 404, not ring 735.
constexpr int kRingEffects[] = {735, 736, 737, 738};

template <class T, size_t N> const T* FindStatus(const T (&table)[N], int status)
{
    for (const T& row : table)
        if (row.status == status) return &row;
    return nullptr;
}

bool IsIn(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value) return true;
    return false;
}

} // namespace

// Walks the status list in order; each status takes the first branch that matches, so the tables
// win over the single cases below. An id found nowhere is passed over.
void CPlayer::ReapplyStatusEffects()
{
    IPlayerNeighbours& neighbours = shell::Need<IPlayerNeighbours>();
    // Darkening goes off first and only statuses 149 and 160 turn it on again, so the light comes
    // back once neither is in the list.
    neighbours.SetDarkening(false);
    bool ringShown = false;
    for (int ring : kRingEffects) ringShown = ringShown || HasEffect(ring);

    auto launch = [this](int effect) { return LaunchEffect(effect, 0, 0, 0, 0); };
    auto removeAll = [this](int effect) {
        // Bounded: a detach that keeps the effect must not hang the step.
        for (size_t n = m_effects.size(); n > 0 && HasEffect(effect); --n) SendMsg(this, kRemoveEffect, effect);
    };
    auto valueMsg = [](CLaunchedEffect* effect, int value) {
        if (effect) effect->SendEffectMsg(nullptr, kEffectValue, 65535, value);
    };
    auto spinMsg = [](CLaunchedEffect* effect, const float* spin) {
        if (effect) effect->SendEffectMsg(nullptr, kEffectSpin, reinterpret_cast<intptr_t>(spin));
    };

    // The list is returned by value, so messages sent during the loop cannot change what it walks
    // over.
    for (const PLAYER_STATUS& record : neighbours.GetActiveStatuses()) {
        const int status = record.id, v = record.value;
        if (const PlainEffect* row = FindStatus(kPlainEffects, status)) {
            launch(row->effect);
        } else if (const PlainEffect* row = FindStatus(kReplacedEffects, status)) {
            removeAll(row->effect);
            launch(row->effect);
        } else if (const PlainEffect* row = FindStatus(kColours, status)) {
            // In this table the second number is the value for effect 166 and not an effect:
            // status 25 launches 166 and sends it 128.
            valueMsg(launch(kColourEffect), row->effect);
        } else if (std::find(std::begin(kIconStatuses), std::end(kIconStatuses), status) != std::end(kIconStatuses)) {
            SendMsg(this, kStatusIcon, status, 1, 0);
        } else if (status >= 363 && status <= 367) {
            if (ringShown) break;
            // A value of 2 launches ring 737. Outside 0 to 3 there is no ring, and the check keeps
            // the index inside the table.
            if (v >= 0 && v <= 3) spinMsg(launch(kRingEffects[v]), kSpinSlow);
        } else if (status == 149) {
            neighbours.SetDarkening(true);
            launch(424);
        } else if (status == 160) {
            neighbours.SetDarkening(true);
        } else if (status == 152) {
            const int level = neighbours.GetSkillLevel(kMarkSkill);
            // Levels 1 to 10 map to effects 475 to 484, so level 3 gives 477. If that one is
            // already running, 487 is skipped as well, so a repeated call doubles neither.
            if (level >= 1 && level <= 10 && !HasEffect(474 + level) &&
                neighbours.GetPlayerName() != kNoStatus152EffectsName) {
                launch(474 + level);
                launch(487);
            }
        } else if (IsIn(status, {165, 166, 167, 232})) {
            launch(418);
            launch(544);
        } else if (status == 207) {
            valueMsg(launch(617), 617);
        } else if (status == 334 || status == 445) {
            const int effect = status == 334 ? 792 : 925;
            removeAll(effect);
            valueMsg(launch(effect), effect);
        } else if (status == 339) {
            // A value of 4 launches 761 and 9 launches 766; from 10 on nothing is launched.
            if (v < 10) launch(757 + v);
        } else if (status == 350) {
            removeAll(833);
            spinMsg(launch(833), kSpinFast);
        } else if (status == 422) {
            shell::Need<IActorNeighbours>().PlayWave("effect\\manhole.wav", 0, 0, 0, 250, 40, 1.0f);
            launch(823);
        } else if (status == 571) {
            SendMsg(this, kStatusIcon, 571, 1, v);
        } else if (status == 613) {
            SetAltJobFlag(1);
            SetBodySprite(GetJob());
        } else if (status == 659) {
            IActorEffects& effects = shell::Need<IActorEffects>();
            // The old orbs are removed first, so that a repeated call replaces them and does not
            // add a second set.
            effects.RemoveEffect(int(m_id), 1005);
            effects.SpawnOrbs(int(m_id), 1005, 0, 0, 0, 10);
            removeAll(963);
            launch(963);
        } else if (status == 673) {
            // Unlike status 571, the value comes from its own query and not from the list entry.
            SendMsg(this, kStatusIcon, 673, 1, neighbours.GetStatusValue(673));
        } else if (status == 722) {
            SendMsg(this, kRemoveEffect, 1056);
            IActorEffects& effects = shell::Need<IActorEffects>();
            if (effects.HasEffectType(1056))
                effects.SpawnEffect(int(m_id), 1056, m_position[0], m_position[1], m_position[2], 0, -1);
        }
    }
    // The aura call comes last, after m_level has been brought up to the session's value.
    m_level = int16_t(neighbours.GetLevel());
    ShowMaxLevelAura();
}
