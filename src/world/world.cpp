#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsm_res.h"
#include "files/formats/rsw_res.h"
#include "world/c3d_object.h"
#include "world/world_neighbours.h"
#include "render/float_to_int.h"
#include "render/overlays.h"
#include "render/texture.h"
#include "world/ground/ground_mesh.h"

C3dVector g_sceneLightDir{};
float g_sceneDiffuse[3] = {};
float g_sceneAmbient[3] = {};

namespace {
// The load's messages, CP949.
constexpr const char* kNoWorld =
    "world\xbf\xa1 NULL\xb0\xaa\xc0\xcc \xb5\xe9\xbe\xee\xbf\xd4\xbd\xc0\xb4\xcf\xb4\xd9";  // world에 NULL값이 들어왔습니다
constexpr const char* kNoAttrName =
    "attr \xc6\xc4\xc0\xcf\xc0\xcc rsw \xb3\xbb\xbf\xa1 \xc1\xf6\xc1\xa4\xb5\xc7\xbe\xee \xc0\xd6\xc1\xf6 "
    "\xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9";  // attr 파일이 rsw 내에 지정되어 있지 않습니다
constexpr const char* kNoAttr = "attr \xc6\xc4\xc0\xcf \xc0\xd0\xb1\xe2\xbf\xa1 \xbd\xc7\xc6\xd0";  // attr 파일 읽기에 실패
constexpr const char* kNoGroundName =
    "gnd \xc6\xc4\xc0\xcf\xc0\xcc rsw \xb3\xbb\xbf\xa1 \xc1\xf6\xc1\xa4\xb5\xc7\xbe\xee \xc0\xd6\xc1\xf6 "
    "\xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9";  // gnd 파일이 rsw 내에 지정되어 있지 않습니다
constexpr const char* kNoGround =
    "ground\xbf\xa1 NULL\xc0\xcc \xb5\xe9\xbe\xee\xbf\xd4\xbd\xc0\xb4\xcf\xb4\xd9.";  // ground에 NULL이 들어왔습니다.
constexpr const char* kOldMap = "\xb8\xca\xc0\xcc \xbf\xbe \xb9\xf6\xc1\xaf\xc0\xd4\xb4\xcf\xb4\xd9";  // 맵이 옛 버젼입니다

constexpr int32_t kAttrCellSize = 5;

// The first object of the id in list order. The filed object is checked
// against the id it reports: should an id have changed without the list
// being told, the walk through the whole list still finds the right one.
template <class T> T* FindById(IWorldObjectKinds& kinds, const IdIndexedList<T>& list, int32_t id)
{
    T* filed = list.First(id);
    if (!filed) return nullptr;
    if (kinds.IdOf(*filed) == id) return filed;
    for (T* object : list)
        if (kinds.IdOf(*object) == id) return object;
    return nullptr;
}
} // namespace

CWorld::CWorld(IWorldNeighbours& neighbours) : m_neighbours(neighbours)
{
    // No battleground scores are shown until the map's packets give them.
    g_battleScoreA = g_battleScoreB = -1;
}

CWorld::~CWorld()
{
    WaitForModelThread();
    // Objects left by a caller that skipped Unload are not leaked.
    ClearObjects();
}

C3dWorldRes* CWorld::CurrentWorldRes()
{
    if (!m_owner) return nullptr;
    const auto* name = reinterpret_cast<const char*>(
        m_owner->SendMsg(IWorldOwner::kMsgCurrentWorldFile, 0, 0, 0, 0));
    if (!name) return nullptr;
    return dynamic_cast<C3dWorldRes*>(m_neighbours.GetRes(name));
}

void CWorld::Load()
{
    // A second load first lets the thread of the first one finish.
    WaitForModelThread();
    C3dWorldRes* world = CurrentWorldRes();
    if (!world) {
        m_neighbours.ErrorMsgBox(kNoWorld);
        return;
    }
    m_storedQuadTree = world->m_quadTree.get();
    m_owner->SetMapBounds(world->m_groundLimits);
    g_sceneLightDir = world->m_lightDir;
    std::copy(world->m_diffuseColor, world->m_diffuseColor + 3, g_sceneDiffuse);
    std::copy(world->m_ambientColor, world->m_ambientColor + 3, g_sceneAmbient);
    m_neighbours.SetDirectionalLight(g_sceneLightDir, g_sceneDiffuse, g_sceneAmbient);

    if (!LoadAttrAndGround(*world)) return;
    LoadNearModels(*world);
    BuildQuadTree();  // the quad tree
    CreateMapEffects();
    FinishGround(*world);
    m_placedModelCount = int32_t(m_models.size());
    StartModelThread();
    CreatePlayer();
}

bool CWorld::LoadAttrAndGround(const C3dWorldRes& world)
{
    if (world.m_attrFile.empty()) {
        m_neighbours.ErrorMsgBox(kNoAttrName);
        return false;
    }
    m_attr = dynamic_cast<C3dAttr*>(m_neighbours.GetRes(world.m_attrFile));
    if (!m_attr) {
        m_neighbours.ErrorMsgBox(kNoAttr);
        return false;
    }
    m_attr->m_zoom = kAttrCellSize;
    if (world.m_groundFile.empty()) {
        m_neighbours.ErrorMsgBox(kNoGroundName);
        return false;
    }
    const auto* ground = dynamic_cast<CGndRes*>(m_neighbours.GetRes(world.m_groundFile));
    if (!ground) {
        m_neighbours.ErrorMsgBox(kNoGround);
        return false;
    }
    if (!ground->m_isLoaded) {
        m_neighbours.ErrorMsgBox(kOldMap);
        return false;
    }
    BuildGround(world, *ground);
    return true;
}

// --- The ground ---
void CWorld::BuildGround(const C3dWorldRes& world, const CGndRes& ground)
{
    m_ground = std::make_unique<C3dGround15>();
    m_ground->m_scene = &m_neighbours.GroundScene();
    const C3dVector diffuse{g_sceneDiffuse[0], g_sceneDiffuse[1], g_sceneDiffuse[2]};
    const C3dVector ambient{g_sceneAmbient[0], g_sceneAmbient[1], g_sceneAmbient[2]};
    m_ground->Build(ground, g_sceneLightDir, diffuse, ambient);
    m_ground->m_attr = m_attr;
    // Nothing of the file is needed once the ground is built.
    m_neighbours.ReleaseRes(world.m_groundFile);
}

void CWorld::FinishGround(const C3dWorldRes& world)
{
    m_ground->ComputeCellColors();
    // The world file keeps the wave pitch and speed as floats.
    m_ground->SetWaterParams(world.m_waterLevel, world.m_waterType, world.m_waterAnimSpeed,
                             TruncateToInt32(world.m_wavePitch), TruncateToInt32(world.m_waveSpeed), world.m_waveHeight);
}

void CWorld::LoadNearModels(const C3dWorldRes& world)
{
    const size_t count = world.m_models.size();
    m_models.clear();
    m_models.reserve(count);
    m_lazyModels.clear();
    int32_t cellX = 0, cellY = 0;
    m_owner->GetEntryCell(cellX, cellY);
    float entryX = 0, entryZ = 0;
    m_owner->CellToWorld(cellX, cellY, entryX, entryZ);
    m_entryPosition = {entryX, 0.0f, entryZ};

    int lastPercent = -1;
    for (size_t k = 0; k < count; ++k) {
        const int percent = int(100 * (k + 1) / count);
        if (percent != lastPercent) {
            lastPercent = percent;
            m_neighbours.ShowLoadingProgress(percent);
        }
        const C3dWorldModel& record = *world.m_models[k];
        const float dx = record.m_position.x - entryX, dy = record.m_position.y, dz = record.m_position.z - entryZ;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance > kNearModelDistance) {
            m_lazyModels.push_back(LAZY_MODEL{distance, &record});
            continue;
        }
        if (C3dModelRes* model = FindModel(record)) m_models.push_back(MakeObject(record, *model));
    }
}

C3dModelRes* CWorld::FindModel(const C3dWorldModel& record)
{
    // A name the file layer refuses finds no resource: skipped like a
    // missing file.
    auto* model = dynamic_cast<C3dModelRes*>(m_neighbours.GetRes(RecordText(record.m_modelFile)));
    if (!model || model->Nodes().empty()) return nullptr;
    return model;
}

std::unique_ptr<C3dObject> CWorld::MakeObject(const C3dWorldModel& record, C3dModelRes& model)
{
    // A model the loading thread read gets its textures from the cache now.
    model.AttachTextures();
    auto object = std::make_unique<C3dObject>();
    object->SetAnimSpeed(record.m_animSpeed);
    object->CopyBoxes(model.VolumeBoxes());  // placed models: collision boxes
    object->SetPosition(record.m_position.x, record.m_position.y, record.m_position.z);
    object->SetRotation(record.m_rotation.x, record.m_rotation.y, record.m_rotation.z);
    object->SetScale(record.m_scale.x, record.m_scale.y, record.m_scale.z);
    object->SetModel(&model);
    object->m_kind = record.m_blockType;
    object->m_mayFade = 0;
    object->m_name = RecordText(record.m_name);
    // --- placed models: lit once with the map's light and tinted by the
    // ground beneath (the ground is built before the models are placed) ---
    const C3dVector diffuse{g_sceneDiffuse[0], g_sceneDiffuse[1], g_sceneDiffuse[2]};
    const C3dVector ambient{g_sceneAmbient[0], g_sceneAmbient[1], g_sceneAmbient[2]};
    object->ApplyLight(g_sceneLightDir, diffuse, ambient, m_ground.get());
    // --- end placed models ---
    return object;
}

void CWorld::CreatePlayer()
{
    m_player = m_neighbours.ObjectKinds().NewPlayer();
    m_objects.push_back(m_neighbours.ObjectKinds().ObjectOf(m_player));
}

void CWorld::CreateMapEffects()
{
    C3dWorldRes* world = CurrentWorldRes();
    if (!world) return;
    IWorldEffects& effects = m_neighbours.Effects();
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    for (const auto& record : world->m_effects) {
        if (effects.SpawnMapEffect(record->m_kind, record->m_position)) continue;
        m_objects.push_back(kinds.NewEffectSource(*record));
    }
    effects.LoadEffectTool(reinterpret_cast<const char*>(
        m_owner->SendMsg(IWorldOwner::kMsgCurrentWorldFile, 0, 0, 0, 0)));
    if (!m_neighbours.IsSoundOn()) return;
    for (const auto& record : world->m_sounds) m_objects.push_back(kinds.NewSoundSource(*record));
}

void CWorld::ProcessObjects()
{
    PlaceArrivedModels(TakeArrivedModels());  // the quad tree
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        CGameObject* object = *it;
        if (kinds.Step(*object)) {
            ++it;
            continue;
        }
        m_actors.Erase(object);
        // Items and skill units report true; one that ends all the same
        // leaves no dangling entry behind.
        m_items.Erase(object);
        m_skills.Erase(object);
        if (m_player && object == kinds.ObjectOf(m_player)) m_player = nullptr;
        it = m_objects.erase(it);
        kinds.Delete(object);
    }
}

void CWorld::DrawObjects(const C3dMatrix& view)
{
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    for (CGameObject* object : m_objects) kinds.Draw(*object, view);
}

bool CWorld::GetPlayerPosition(C3dVector& position) const
{
    if (!m_player) return false;
    position = m_neighbours.ObjectKinds().PositionOf(*m_player);
    return true;
}

void CWorld::ClearObjects()
{
    // Taken out of the list before deletion: an effect deleted here tells
    // its owner, and an owner deleted here tells its effects.
    std::list<CGameObject*> objects;
    objects.swap(m_objects);
    m_player = nullptr;
    m_actors.Clear();
    m_items.Clear();
    m_skills.Clear();
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    for (CGameObject* object : objects) kinds.Delete(object);
    m_neighbours.Effects().ClearEffects();
}

void CWorld::Unload()
{
    WaitForModelThread();
    DeleteQuadTree();  // the quad tree
    ClearObjects();
    m_models.clear();
    m_placedModelCount = 0;
    m_ground.reset();
    m_neighbours.PurgeUnused();
}

void CWorld::AddActor(CAbleToMakeEffect* actor)
{
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    m_objects.push_back(kinds.ObjectOf(actor));
    m_actors.PushBack(actor, kinds.IdOf(*actor));
}

CAbleToMakeEffect* CWorld::GetGameActorById(int32_t id) const { return FindById(m_neighbours.ObjectKinds(), m_actors, id); }

void CWorld::RefileActor(CAbleToMakeEffect* actor)
{
    if (actor) m_actors.Refile(actor, m_neighbours.ObjectKinds().IdOf(*actor));
}

CAbleToMakeEffect* CWorld::GetActorOrPlayerById(int32_t id) const
{
    if (id == m_neighbours.GetAccountId()) return m_player ? m_neighbours.ObjectKinds().ActorOf(m_player) : nullptr;
    return GetGameActorById(id);
}

void CWorld::RemoveObject(CGameObject* object)
{
    auto found = std::find(m_objects.begin(), m_objects.end(), object);
    if (found == m_objects.end()) return;
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    if (m_player && object == kinds.ObjectOf(m_player)) m_player = nullptr;
    m_objects.erase(found);
    kinds.Delete(object);
}

template <class T> bool CWorld::RemoveById(IdIndexedList<T>& list, int32_t id)
{
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    T* object = FindById(kinds, list, id);
    if (!object) return false;
    list.Erase(object);
    RemoveObject(kinds.ObjectOf(object));
    return true;
}

bool CWorld::RemoveActor(int32_t id) { return RemoveById(m_actors, id); }

// --- Ground items and ground skill units ---
void CWorld::AddItem(CItem* item)
{
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    m_objects.push_back(kinds.ObjectOf(item));
    m_items.PushBack(item, kinds.IdOf(*item));
}

void CWorld::AddSkill(CSkill* skill)
{
    IWorldObjectKinds& kinds = m_neighbours.ObjectKinds();
    m_objects.push_back(kinds.ObjectOf(skill));
    m_skills.PushBack(skill, kinds.IdOf(*skill));
}

CItem* CWorld::GetItemById(int32_t id) const { return FindById(m_neighbours.ObjectKinds(), m_items, id); }

CSkill* CWorld::GetSkillById(int32_t id) const { return FindById(m_neighbours.ObjectKinds(), m_skills, id); }

bool CWorld::RemoveItem(int32_t id) { return RemoveById(m_items, id); }

bool CWorld::RemoveSkill(int32_t id) { return RemoveById(m_skills, id); }

void CWorld::AddDynamicModel(C3dObject* model)
{
    if (model && std::find(m_dynamicModels.begin(), m_dynamicModels.end(), model) == m_dynamicModels.end())
        m_dynamicModels.push_back(model);
}

void CWorld::RemoveDynamicModel(C3dObject* model)
{
    m_dynamicModels.erase(std::remove(m_dynamicModels.begin(), m_dynamicModels.end(), model), m_dynamicModels.end());
}
// --- end of ground items and ground skill units ---
