#pragma once
// The effect manager: owns every live effect of the newer family, makes an
// effect of a registered id for an owner at a position, steps them once per
// fixed step, draws them once per frame and deletes the ones that ended
// after the frame was drawn. Effects of one owner are kept in spawn order;
// owner 0 is no owner.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/lua/neighbours.h"

class CEffect;
class CEffectToolData;
class CGameActor;

// Makes one effect of a class; null when it cannot.
class CAllocator {
public:
    virtual ~CAllocator() = default;
    virtual CEffect* Create() = 0;
};

template <class T>
class CEffectAllocator final : public CAllocator {
public:
    CEffect* Create() override { return new (std::nothrow) T; }
};

// One row of the id table: a class and its ids.
struct EffectTypeRow {
    const char* className;
    std::vector<int> ids;
};
const std::vector<EffectTypeRow>& EffectTypeRows();

class CEffectMgr {
public:
    static constexpr int kMaxEffectId = 60000;

    CEffectMgr();
    virtual ~CEffectMgr();
    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;

    static bool CreateInstance();
    static void DestroyInstance();
    static CEffectMgr* GetInstance();

    bool HasEffectType(int effectId) const { return m_allocators.count(effectId) != 0; }
    // The new effect (or the owner's live one of that id); null when the id
    // is out of range or has no class, the level-150 aura is refused beside
    // a level-99 one, or the class made nothing. A launch value other than
    // -1 is the new effect's before it is built (a thrown bottle's colour).
    CEffect* SpawnEffect(int ownerId, int effectId, float x, float y, float z, int targetId,
                         int launchValue = -1);
    void RemoveEffect(int ownerId, int effectId);
    CEffect* FindOwnerEffect(int ownerId, int effectId) const;
    bool HasOwnerEffect(int ownerId, int effectId) const { return FindOwnerEffect(ownerId, effectId) != nullptr; }
    void AddOwnerEffect(int ownerId, CEffect* effect);
    void MoveOwnerEffectsToPending(int ownerId);
    // Queues an effect for deletion once; `unlink` also takes it out of its
    // owner's list. A queued effect leaves the tool registry (its slot stays
    // empty, so the indices of the others hold).
    void QueueDelete(CEffect* effect, bool unlink);

    void Process();
    void Render();
    void DeletePendingEffects();
    void ClearEffects();

    // The actor's top-level aura: unless `keepOld`, its aura effects go,
    // and when `show` the aura comes anew in its lightning texture and
    // colour. Nothing for a null actor.
    void SpawnMaxLevelAura(CGameActor* actor, bool show, bool keepOld);
    // "effect\번개3.bmp" in the data's code page.
    static constexpr const char* kMaxLevelAuraTexture = "effect\\\xB9\xF8\xB0\xB3" "3.bmp";

    // The live tool effect of that id at that index (spawn order); null when
    // there is none.
    CEffect* GetToolEffect(int effectId, int index) const;
    // The map's effect-tool data (effect_tool_data.h), for a world file
    // name: read once the world placed its effects, unless it placed no
    // tool effect.
    void LoadEffectToolData(std::string_view worldFileName);
    // One parameter of the tool effect of that id at that index, from the
    // table's setter; nothing for an empty slot, an effect of another
    // class, an unknown parameter, too few values or a value that is no
    // finite number.
    // The map data's state once a map read it (null before).
    CEffectToolData* ToolData() const { return m_toolData.get(); }
    void SetToolParam(EffectParamTable table, int effectId, int index, int parameter,
                      const std::vector<double>& values, const std::string& text);

    // Tests put their own class under a registered id; false for an id
    // that is not registered.
    bool ReplaceAllocator(int effectId, std::unique_ptr<CAllocator> allocator);

    bool m_isInitialized = false;
    std::map<int, std::unique_ptr<CAllocator>> m_allocators;
    std::map<int, std::vector<CEffect*>> m_ownerEffects;
    std::list<CEffect*> m_pendingEffects;
    std::map<int, std::vector<CEffect*>> m_toolEffects;

private:
    bool RegisterEffectTypes();
    std::unique_ptr<CEffectToolData> m_toolData;
};

// The effect base's tool parameters (16..42, 0 re-applies them) on one
// effect; an unknown parameter or too few values change nothing.
void SetBaseToolParam(CEffect& effect, int parameter, const std::vector<double>& values);
