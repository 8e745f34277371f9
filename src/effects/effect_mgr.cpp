/*
 * Builds effects by id for an owner and carries each one from spawn to deletion. The constructor
 * fills the allocators from the id table, and SpawnEffect sets an effect up, runs its Init and
 * lists it under its owner. Process steps the listed effects and queues the ended ones, Render
 * draws what is not queued, and DeletePendingEffects frees the queue. Deletion is thus always
 * deferred, so a pointer stays valid while the lists are walked. Tool effects also sit in a
 * registry by id and index, through which the map's effect-tool data reaches them.
 */
#include "effects/effect_mgr.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "actors/game_actor.h"
#include "effects/classes/animated_emitter_effect.h"
#include "effects/classes/bind_trap_effect.h"
#include "effects/classes/common_floor_effect.h"
#include "effects/classes/cell_range_effect.h"
#include "effects/classes/cherry_blossom_effect.h"
#include "effects/classes/cloud_kill_effect.h"
#include "effects/classes/emitter_effect.h"
#include "effects/classes/evils_paw_effect.h"
#include "effects/classes/energy_orb_effect.h"
#include "effects/classes/level150_effect.h"
#include "effects/classes/level150_sub_effect.h"
#include "effects/classes/level99_effect.h"
#include "effects/classes/level99_orb2_effect.h"
#include "effects/classes/magic_floor_effect.h"
#include "effects/classes/map_chain_effect.h"
#include "effects/classes/rotate_item_effect.h"
#include "effects/classes/rotate_line_effect.h"
#include "effects/classes/scatter_effect.h"
#include "effects/classes/smoke_effect.h"
#include "effects/classes/str_clip_effect.h"
#include "effects/classes/sprite_effect.h"
#include "effects/classes/square_range_effect.h"
#include "effects/classes/storm_kick_effect.h"
#include "effects/classes/throw_item_effect.h"
#include "effects/classes/yersk_song_effect.h"
#include "effects/effect.h"
#include "effects/effect_scene.h"
#include "effects/effect_tool_data.h"
#include "data/lua/lua_call_values.h"

namespace {

CEffectMgr* g_effectMgr = nullptr;

// Takes the list by value and returns it with from..to appended, both ends included, so calls can
// be nested: Range({228, 1005}, 735, 738) gives 228, 1005, 735, 736, 737, 738.
std::vector<int> Range(std::vector<int> ids, int from, int to)
{
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

// One function per class, all of the same signature, so that a plain function pointer in the map
// below can stand for a class.
template <class T>
std::unique_ptr<CAllocator> Allocator()
{
    return std::make_unique<CEffectAllocator<T>>();
}

// The classes that are built, by their name in the id table.
using MakeAllocator = std::unique_ptr<CAllocator> (*)();
// The keys are std::string, so a row's const char* name is matched by its text and not by its
// address.
const std::map<std::string, MakeAllocator>& BuiltClasses()
{
    static const std::map<std::string, MakeAllocator> classes = {
        {"CSmokeEffect", &Allocator<CSmokeEffect>},
        {"CEZ2STREffect", &Allocator<CEZ2STREffect>},
        {"CEmitterEffect", &Allocator<CEmitterEffect>},
        {"CAnimatedEmitterEffect", &Allocator<CAnimatedEmitterEffect>},
        {"CSpriteEffect", &Allocator<CSpriteEffect>},
        {"CScatterEffect", &Allocator<CScatterEffect>},
        {"CLevel99Effect", &Allocator<CLevel99Effect>},
        {"CLevel99Orb1Effect", &Allocator<CLevel99Orb1Effect>},
        {"CLevel99Orb2Effect", &Allocator<CLevel99Orb2Effect>},
        {"CLevel150Effect", &Allocator<CLevel150Effect>},
        {"CLevel150SubEffect", &Allocator<CLevel150SubEffect>},
        {"CEnergyOrbEffect", &Allocator<CEnergyOrbEffect>},
        {"CCellRangeEffect", &Allocator<CCellRangeEffect>},
        {"CSquareRangeEffect", &Allocator<CSquareRangeEffect>},
        {"CMapChainEffect", &Allocator<CMapChainEffect>},
        {"CMagicFloorEffect", &Allocator<CMagicFloorEffect>},
        {"CBindTrapEffect", &Allocator<CBindTrapEffect>},
        {"CCommonFloorEffect", &Allocator<CCommonFloorEffect>},
        {"CEvilsPawEffect", &Allocator<CEvilsPawEffect>},
        {"CThrowItemEffect", &Allocator<CThrowItemEffect>},
        {"CRotateItemEffect", &Allocator<CRotateItemEffect>},
        {"CRotateLineEffect", &Allocator<CRotateLineEffect>},
        {"CCherryBlossomEffect", &Allocator<CCherryBlossomEffect>},
        {"CStormKickEffect", &Allocator<CStormKickEffect>},
        {"CYerskSongEffect", &Allocator<CYerskSongEffect>},
        {"CCloudKillEffect", &Allocator<CCloudKillEffect>},
    };
    return classes;
}

// The ids whose parameters the effect-tool setters address.
// The animated emitter (1073) joins them, so that its setter reaches it.
bool IsToolEffectId(int id) { return id == 974 || id == 1025 || id == 1039 || id == 1073; }

} // namespace

// Each class name here must be a key of BuiltClasses and each id may stand in one row only; a
// breach makes RegisterEffectTypes fail, and then no manager is created at all.
const std::vector<EffectTypeRow>& EffectTypeRows()
{
    static const std::vector<EffectTypeRow> rows = {
        {"CSmokeEffect", {44}},
        {"CLevel99Effect", {200}},
        {"CLevel99Orb1Effect", {976}},
        {"CLevel99Orb2Effect", {977}},
        {"CEmitterEffect", {974}},
        {"CLevel150Effect", {978, 1022}},
        {"CLevel150SubEffect", {979, 1023}},
        {"CMapChainEffect", {1024}},
        {"CMagicFloorEffect", {1025}},
        {"CEZ2STREffect",
         Range(Range(Range(Range(Range(Range(Range({1001, 1083, 1084}, 204, 211), 992, 999), 1008, 1011), 1034,
                                         1036),
                               1061, 1064),
                         1066, 1068),
               1074, 1079)},
        {"CThrowItemEffect",
         Range(Range({298, 299, 308, 539, 541, 600, 914, 989}, 613, 616), 980, 983)},
        {"CRotateItemEffect", {984}},
        {"CRotateLineEffect", {986, 1000}},
        {"CEnergyOrbEffect", Range({228, 1005}, 735, 738)},
        {"CSpriteEffect", {990}},
        {"CSquareRangeEffect", {991}},
        {"CScatterEffect", {1002}},
        {"CCellRangeEffect", {1007}},
        {"CCherryBlossomEffect", {1013}},
        {"CStormKickEffect", {435}},
        {"CEvilsPawEffect", {1039}},
        {"CCommonFloorEffect", {1056}},
        {"CYerskSongEffect", {1059}},
        {"CBindTrapEffect", {1069, 1070, 1071}},
        {"CAnimatedEmitterEffect", {1073}},
        {"CCloudKillEffect", {1080}},
    };
    return rows;
}

// A constructor returns nothing, so the outcome of the registration is kept in m_isInitialized for
// CreateInstance to test.
CEffectMgr::CEffectMgr() { m_isInitialized = RegisterEffectTypes(); }

CEffectMgr::~CEffectMgr()
{
    // With the allocators gone first, an effect that asks for a spawn during its own teardown
    // finds no class to build, and the queue can run empty.
    m_allocators.clear();
    ClearEffects();
}

// Every id gets an allocator of its own, even where ids share a class: 978 and 1022 both make
// CLevel150Effect, yet ReplaceAllocator on one leaves the other as it was.
bool CEffectMgr::RegisterEffectTypes()
{
    for (const EffectTypeRow& row : EffectTypeRows()) {
        for (int id : row.ids) {
            auto built = BuiltClasses().find(row.className);
            if (built == BuiltClasses().end()) return false;  // every row names a built class
            // emplace keeps the first entry and reports a repeated id as not inserted, which ends
            // the registration here.
            if (!m_allocators.emplace(id, built->second()).second) return false;
        }
    }
    return true;
}

// False leaves things as they were: an existing manager stays in place, and one whose registration
// failed is deleted before it is published.
bool CEffectMgr::CreateInstance()
{
    if (g_effectMgr) return false;
    auto* manager = new (std::nothrow) CEffectMgr;
    if (!manager) return false;
    if (!manager->m_isInitialized) {
        delete manager;
        return false;
    }
    g_effectMgr = manager;
    return true;
}

void CEffectMgr::DestroyInstance()
{
    // The pointer is cleared only after the delete, so GetInstance still answers while the
    // destructor releases the effects. Without an instance this does nothing.
    delete g_effectMgr;
    g_effectMgr = nullptr;
}

CEffectMgr* CEffectMgr::GetInstance() { return g_effectMgr; }

// A null allocator is refused because SpawnEffect calls Create on the stored one without a test.
// Effects already made are not touched.
bool CEffectMgr::ReplaceAllocator(int effectId, std::unique_ptr<CAllocator> allocator)
{
    auto found = m_allocators.find(effectId);
    if (found == m_allocators.end() || !allocator) return false;
    found->second = std::move(allocator);
    return true;
}

CEffect* CEffectMgr::SpawnEffect(int ownerId, int effectId, float x, float y, float z, int targetId,
                                 int launchValue)
{
    if (effectId < 0 || effectId > kMaxEffectId) return nullptr;
    // This stands before the test for owner 0 and so holds for that owner too. Only this direction
    // is checked: 200 is not refused beside a live 978 or 979.
    if ((effectId == 978 || effectId == 979) && FindOwnerEffect(ownerId, 200)) return nullptr;
    // An owner has one effect per id: a second request returns the live one unchanged, and its
    // position, target and launch value are ignored. Owner 0 gets a new effect each time.
    if (ownerId != 0)
        if (CEffect* existing = FindOwnerEffect(ownerId, effectId)) return existing;
    auto found = m_allocators.find(effectId);
    if (found == m_allocators.end()) return nullptr;
    CEffect* effect = found->second->Create();
    if (!effect) return nullptr;
    effect->SetOwnerId(ownerId);
    effect->SetTarget(targetId);
    effect->m_pos = C3dVector{x, y, z};
    effect->m_effectId = effectId;
    // -1 leaves the value the effect was constructed with, which is 1 in the base.
    if (launchValue != -1) effect->m_launchValue = launchValue;
    // Init reads the fields set above, so it comes after them. The effect is in no list yet:
    // FindOwnerEffect does not see it, and one that Init spawns for the same owner is listed ahead
    // of it.
    effect->Init();
    AddOwnerEffect(ownerId, effect);
    return effect;
}

// The tool registry is only appended to here, so an effect's index is its spawn order among those
// of its id, across all owners.
void CEffectMgr::AddOwnerEffect(int ownerId, CEffect* effect)
{
    if (!effect) return;
    m_ownerEffects[ownerId].push_back(effect);
    if (IsToolEffectId(effect->m_effectId)) m_toolEffects[effect->m_effectId].push_back(effect);
}

// Looks up with find rather than [], so asking about an unknown owner adds no empty list. With
// several matches, possible for owner 0, the earliest spawned is returned.
CEffect* CEffectMgr::FindOwnerEffect(int ownerId, int effectId) const
{
    auto owner = m_ownerEffects.find(ownerId);
    if (owner == m_ownerEffects.end()) return nullptr;
    for (CEffect* effect : owner->second)
        if (effect->m_effectId == effectId) return effect;
    return nullptr;
}

// Takes out one match only and defers its deletion; the effect's memory lasts until
// DeletePendingEffects.
void CEffectMgr::RemoveEffect(int ownerId, int effectId)
{
    if (CEffect* effect = FindOwnerEffect(ownerId, effectId)) QueueDelete(effect, true);
}

void CEffectMgr::QueueDelete(CEffect* effect, bool unlink)
{
    if (!effect) return;
    // Unlinking comes before the queued test, so an effect that was queued while still listed can
    // be taken out of its list by a later call.
    if (unlink) {
        auto owner = m_ownerEffects.find(effect->m_ownerId);
        if (owner != m_ownerEffects.end()) std::erase(owner->second, effect);
    }
    // A second entry in the queue would delete the effect twice.
    if (effect->m_isQueued) return;
    effect->m_isQueued = true;
    m_pendingEffects.push_back(effect);
    auto tool = m_toolEffects.find(effect->m_effectId);
    // Of three effects {a, b, c}, queueing b leaves {a, null, c}, and c is still index 2. The cast
    // gives std::replace two values of the same type.
    if (tool != m_toolEffects.end()) std::replace(tool->second.begin(), tool->second.end(), effect, (CEffect*)nullptr);
}

void CEffectMgr::MoveOwnerEffectsToPending(int ownerId)
{
    auto owner = m_ownerEffects.find(ownerId);
    if (owner == m_ownerEffects.end()) return;
    std::vector<CEffect*> effects;
    // The list is emptied before anything is queued, which is why QueueDelete need not unlink. The
    // owner's key stays in the map, so ClearEffects can call this while walking it.
    effects.swap(owner->second);
    for (CEffect* effect : effects) QueueDelete(effect, false);
}

void CEffectMgr::Process()
{
    // A step may spawn for an owner not yet in the map, as inserting into a std::map keeps its
    // iterators valid. A new owner with a higher id is still reached in this walk, one with a
    // lower id in the next.
    for (auto& [ownerId, list] : m_ownerEffects) {
        // The effects that end leave the list first ...
        for (size_t i = 0; i < list.size();) {
            CEffect* effect = list[i];
            if (effect->m_isQueued || !effect->IsOwnerValid()) {
                // No unlinking here: it would already remove the entry, and the erase below would
                // then take out the next effect. After the erase, i addresses the following one,
                // so it is not advanced.
                QueueDelete(effect, false);
                list.erase(list.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
        // ... then the others step; an effect spawned for the same owner
        // during the walk is reached in it. The list is read by index, as a
        // step may add to it or take from it.
        for (size_t i = 0; i < list.size(); ++i) {
            CEffect* effect = list[i];
            // Tested again because an earlier step of this same pass may have queued the effect.
            if (!effect->m_isQueued) effect->Step(ownerId);
        }
    }
}

// Draws in ascending owner id and, within an owner, in spawn order. With the display off nothing
// is drawn, but Process does not look at the switch and keeps ageing the effects.
void CEffectMgr::Render()
{
    if (!shell::Need<IEffectScene>().IsEffectDisplayOn()) return;
    for (auto& [ownerId, list] : m_ownerEffects)
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i]->m_isQueued) list[i]->RenderIfVisible();
}

void CEffectMgr::DeletePendingEffects()
{
    // An effect's release or destructor may queue no other; still, take the
    // queue first so that nothing queued meanwhile is lost.
    while (!m_pendingEffects.empty()) {
        std::list<CEffect*> queued;
        queued.swap(m_pendingEffects);
        for (CEffect* effect : queued) {
            // ReleaseParticles is virtual and must run while the derived object is whole. By now
            // the effect must be out of its owner's list, or the next walk would read freed
            // memory.
            effect->ReleaseParticles();
            delete effect;
        }
    }
}

// Deletes at once and empties the map, so it must not be called from within a step or a draw.
// Clearing the registry restarts the tool indices at 0 for the effects placed next.
void CEffectMgr::ClearEffects()
{
    for (auto& entry : m_ownerEffects) MoveOwnerEffectsToPending(entry.first);
    m_ownerEffects.clear();
    m_toolEffects.clear();
    DeletePendingEffects();
}

void CEffectMgr::SpawnMaxLevelAura(CGameActor* actor, bool show, bool keepOld)
{
    if (!actor || keepOld) return;
    // The old aura has to go first, since SpawnEffect would hand back a live effect of the same id
    // instead of building one.
    actor->RemoveMaxLevelAura();
    if (!show) return;
    CEffect* aura = SpawnEffect(int(actor->m_id), CLevel99Effect::kEffectId, actor->m_position[0],
                                actor->m_position[1], actor->m_position[2], 0);
    if (!aura) return;
    aura->SetTextureName(kMaxLevelAuraTexture);
    aura->SetColor(80, 80, 255);
}

// Null stands for an id with no tool effects, an index out of range, and a slot whose effect has
// been queued.
CEffect* CEffectMgr::GetToolEffect(int effectId, int index) const
{
    auto found = m_toolEffects.find(effectId);
    if (found == m_toolEffects.end() || index < 0 || size_t(index) >= found->second.size()) return nullptr;
    return found->second[size_t(index)];
}

void CEffectMgr::LoadEffectToolData(std::string_view worldFileName)
{
    // Slots of ended effects count as well, because QueueDelete nulls them without shortening the
    // list.
    const bool anyToolEffect = std::any_of(m_toolEffects.begin(), m_toolEffects.end(),
                                           [](const auto& entry) { return !entry.second.empty(); });
    if (!anyToolEffect) return;
    // Made on first need and kept from map to map, so files already read remain loaded.
    if (!m_toolData) m_toolData = std::make_unique<CEffectToolData>();
    m_toolData->Load(worldFileName);
}

void CEffectMgr::SetToolParam(EffectParamTable table, int effectId, int index, int parameter,
                              const std::vector<double>& values, const std::string& text)
{
    CEffect* effect = GetToolEffect(effectId, index);
    if (!effect) return;
    // One NaN or infinity rejects the whole call, even in a value the parameter would not use.
    if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) return;
    switch (table) {
    case EffectParamTable::Emitter:
        // The table names the setter but not the effect's class, so the cast decides; a mismatch
        // changes nothing. The Base table needs no cast, as its fields are in CEffect.
        if (auto* emitter = dynamic_cast<CEmitterEffect*>(effect)) emitter->SetEmitterInfo(parameter, values, text);
        break;
    case EffectParamTable::Base: SetBaseToolParam(*effect, parameter, values); break;
    case EffectParamTable::Sign:
        if (auto* sign = dynamic_cast<CEvilsPawEffect*>(effect)) sign->SetEvilsPawInfo(parameter, values);
        break;
    }
}

void SetBaseToolParam(CEffect& effect, int parameter, const std::vector<double>& values)
{
    // Parameter 0 carries no value and is therefore handled before the test for an empty list. The
    // others only store into fields; it takes this call to bring them to the particles.
    if (parameter == 0) {
        effect.ApplyParams();
        return;
    }
    if (values.empty()) return;
    const double value = values[0];
    const int32_t whole = TruncToInt32(value);
    switch (parameter) {
    case 16: effect.m_toolValue = float(value); break;
    case 17: effect.m_toolAngle = whole; break;
    case 18: effect.m_toolPhaseStep = float(whole); break;
    case 19: effect.m_toolAlpha = whole; break;
    case 20: effect.m_toolInt = whole; break;
    case 42: effect.m_toolSize = float(value); break;
    default:
        // 21 parameters fill the 21 slots: 21 goes to index 0 and 41 to index 20.
        if (parameter >= 21 && parameter <= 41) effect.m_toolValues[parameter - 21] = float(whole);
        break;
    }
}
