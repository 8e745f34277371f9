#pragma once
// The map the user stands in: the placed map models, the attribute grid,
// and the lists of every live object, stepped once per logic tick. Models
// within 200 units of the entry position load while the loading screen
// shows; farther ones are read by the model-loading thread, nearest first,
// while the map is already shown, and the main thread places each one in
// the tick after it arrived (model_load_thread.cpp).
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/math/math3d.h"
#include "world/id_indexed_list.h"
#include "world/quad/world_quad_node.h"

class C3dAttr;
class C3dGround15;
class C3dObject;
class C3dModelRes;
class C3dWorldRes;
class CGndRes;
class CAbleToMakeEffect;
class CGameObject;
class CItem;
class CSkill;
class CPlayer;
class CWorldBoundNode;
class IWorldNeighbours;
class IWorldOwner;
struct C3dWorldModel;

// The current map's light, copied from the world file at load.
extern C3dVector g_sceneLightDir;
extern float g_sceneDiffuse[3];
extern float g_sceneAmbient[3];

// A model farther than 200 units from the entry position.
struct LAZY_MODEL {
    float distance = 0;
    const C3dWorldModel* record = nullptr;
};

// A far model the loading thread has read (its file and pictures), waiting
// for the main thread to make and place its object.
struct ARRIVED_MODEL {
    const C3dWorldModel* record = nullptr;
    C3dModelRes* model = nullptr;
};

class CWorld {
public:
    static constexpr float kNearModelDistance = 200.0f;

    explicit CWorld(IWorldNeighbours& neighbours);
    virtual ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Loads the owner's current map; a failure shows its message and
    // leaves what was set up so far.
    void Load();
    // One logic tick: newly loaded models join the drawn set, then every
    // object steps and those that end are deleted.
    void ProcessObjects();
    // Every object draws itself, in list order.
    void DrawObjects(const C3dMatrix& view);
    // The user's own character's position; false without one.
    bool GetPlayerPosition(C3dVector& position) const;
    void Unload();
    void WaitForModelThread();
    void CreatePlayer();
    void CreateMapEffects();
    void ClearObjects();

    // Appends an actor to the object list and the actor list.
    void AddActor(CAbleToMakeEffect* actor);
    CAbleToMakeEffect* GetGameActorById(int32_t id) const;
    CAbleToMakeEffect* GetActorOrPlayerById(int32_t id) const;
    // Files an actor of the list under the id it has now; an actor's id
    // changes when it comes into sight, dies or fades out.
    void RefileActor(CAbleToMakeEffect* actor);
    void RemoveObject(CGameObject* object);
    bool RemoveActor(int32_t id);

    IWorldOwner* m_owner = nullptr;
    std::list<CGameObject*> m_objects;
    // Changed only through the world's calls, which keep the index by id.
    IdIndexedList<CAbleToMakeEffect> m_actors;
    CPlayer* m_player = nullptr;
    C3dAttr* m_attr = nullptr;
    // Only the main thread changes it.
    std::vector<std::unique_ptr<C3dObject>> m_models;
    int32_t m_placedModelCount = 0;
    // Arrived models not yet placed: the loading thread fills a slot of
    // m_arrivedModels, then adds one (release); the main thread reads the
    // count (acquire), then the slots below it, and takes away what it placed.
    std::atomic<int32_t> m_lazyModelCount{0};
    int32_t m_mapModeA = 0;
    int32_t m_mapModeB = 0;
    int32_t m_battleground = 0;
    int32_t m_mapModeD = 0;
    const CWorldBoundNode* m_storedQuadTree = nullptr;
    // --- The model-loading thread (model_load_thread.cpp) ---
    // Filled before the thread starts, sorted and read by it, emptied only
    // after it has ended.
    std::vector<LAZY_MODEL> m_lazyModels;
    // One slot for every far record, made before the thread starts: the
    // thread writes slots in order and never moves the array.
    std::vector<ARRIVED_MODEL> m_arrivedModels;
    size_t m_takenModelCount = 0;  // arrivals the main thread has taken
    std::thread m_modelThread;
    // --- end of the model-loading thread ---
    C3dVector m_entryPosition{};

    // --- The ground ---
    // Built from the map's ground file at load; released with the world.
    std::unique_ptr<C3dGround15> m_ground;

    // --- The quad tree (world_quad_tree.cpp) ---
    // Built once per map over the ground, the attribute grid and the models
    // placed so far; the stored tree of the world file, when there is one,
    // gives its bounds.
    void BuildQuadTree();
    // Deletes the root's four subtrees.
    void DeleteQuadTree();
    // Lists the next `count` models of m_models after the placed ones in
    // the tree and counts them placed (taking them off m_lazyModelCount).
    void PlaceArrivedModels(int32_t count);
    CWorldQuadNode m_quadRoot;
    // --- end of the quad tree ---
    // --- Ground items and ground skill units ---
    // Each is also in m_objects, which owns it; they leave the world only
    // by their removal.
    void AddItem(CItem* item);
    void AddSkill(CSkill* skill);
    CItem* GetItemById(int32_t id) const;
    CSkill* GetSkillById(int32_t id) const;
    // Deletes the first of that id and takes it out of both lists; false
    // when there is none.
    bool RemoveItem(int32_t id);
    bool RemoveSkill(int32_t id);
    IdIndexedList<CItem> m_items;
    IdIndexedList<CSkill> m_skills;
    // Models placed by objects (traps): drawn and animated every frame
    // until their owner takes them back; the owner keeps them.
    void AddDynamicModel(C3dObject* model);
    void RemoveDynamicModel(C3dObject* model);
    std::vector<C3dObject*> m_dynamicModels;
    // --- end of ground items and ground skill units ---

private:
    // The ground steps of the load: build (after the attribute grid), then
    // the cell light colours and the water once the models are placed.
    void BuildGround(const C3dWorldRes& world, const CGndRes& ground);
    void FinishGround(const C3dWorldRes& world);

    C3dWorldRes* CurrentWorldRes();
    bool LoadAttrAndGround(const C3dWorldRes& world);
    void LoadNearModels(const C3dWorldRes& world);
    // --- The model-loading thread (model_load_thread.cpp) ---
    // Starts the thread over m_lazyModels; when no thread can be made, the
    // same work runs here and the first tick places what it read.
    void StartModelThread();
    // The thread's work: reads the far models nearest first and hands each
    // one over. Touches nothing but m_lazyModels, the arrival slots, the
    // count and the resource manager.
    void LoadLazyModels();
    // Makes the objects of the models arrived since the last tick (main
    // thread) and appends them to m_models; returns how many.
    int32_t TakeArrivedModels();
    // --- end of the model-loading thread ---
    // The record's model, or null when its file is missing or has no node.
    C3dModelRes* FindModel(const C3dWorldModel& record);
    // A new object of the record and its model, lit (main thread).
    std::unique_ptr<C3dObject> MakeObject(const C3dWorldModel& record, C3dModelRes& model);

    // Deletes the first object of that id in `list` and takes it out of
    // both lists; false when there is none.
    template <class T> bool RemoveById(IdIndexedList<T>& list, int32_t id);

    IWorldNeighbours& m_neighbours;
};

// A fixed-size text field of a world record as a string: up to the first
// NUL, never past the field.
template <size_t N> std::string RecordText(const char (&field)[N])
{
    size_t length = 0;
    while (length < N && field[length] != '\0') ++length;
    return std::string(field, length);
}
