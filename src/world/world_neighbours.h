#pragma once
// What the world needs of the game mode that owns it and of the rest of
// the client while it loads, steps and tears down a map.
#include "shell/neighbour_slot.h"
#include <cstdint>
#include <string>

#include "shell/math/math3d.h"

class CAbleToMakeEffect;
class CGameObject;
class CItem;
class CPlayer;
class CRes;
class CSkill;
class IGroundScene;
struct C3dMatrix;
struct C3dWorldEffect;
struct C3dWorldSound;

// What the world and its camera need of the objects in the world's lists.
// The objects are made and known higher up (the actors): the world keeps,
// steps, draws and deletes them through this, and makes the user's own
// character and the map's effect and sound sources with it at load.
class IWorldObjectKinds {
public:
    virtual ~IWorldObjectKinds() = default;
    // --- Every object of the world ---
    // One step of the object: false once it has ended.
    virtual bool Step(CGameObject& object) = 0;
    virtual void Draw(CGameObject& object, const C3dMatrix& view) = 0;
    virtual void Delete(CGameObject* object) = 0;
    // --- The kinds the world keeps in lists of their own ---
    virtual CGameObject* ObjectOf(CAbleToMakeEffect* actor) = 0;
    virtual CGameObject* ObjectOf(CItem* item) = 0;
    virtual CGameObject* ObjectOf(CSkill* skill) = 0;
    virtual CGameObject* ObjectOf(CPlayer* player) = 0;
    virtual CAbleToMakeEffect* ActorOf(CPlayer* player) = 0;
    virtual int32_t IdOf(const CAbleToMakeEffect& actor) = 0;
    virtual int32_t IdOf(const CItem& item) = 0;
    virtual int32_t IdOf(const CSkill& skill) = 0;
    virtual C3dVector PositionOf(const CPlayer& player) = 0;
    // --- Made at load ---
    virtual CPlayer* NewPlayer() = 0;
    // A source of the world file that keeps a copy of the record.
    virtual CGameObject* NewEffectSource(const C3dWorldEffect& record) = 0;
    virtual CGameObject* NewSoundSource(const C3dWorldSound& record) = 0;
};

// What the world needs of the effect manager (nothing without one).
class IWorldEffects {
public:
    virtual ~IWorldEffects() = default;
    // Spawns a map effect at the position when the manager knows its type;
    // false when it does not.
    virtual bool SpawnMapEffect(int effectId, const C3dVector& position) = 0;
    // The map's effect-tool data, once its placed effects are spawned; the
    // name is the world file's as the game mode holds it.
    virtual void LoadEffectTool(const char* worldFileName) = 0;
    virtual void ClearEffects() = 0;
};

// The game mode that created the world.
class IWorldOwner {
public:
    static constexpr int kMsgCurrentWorldFile = 9;

    virtual ~IWorldOwner() = default;
    // Message 9 answers the address of the current map's world-file name
    // (a C string); parameters are pointer-sized.
    virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;
    // The four bound values of the world file, in file order.
    virtual void SetMapBounds(const int32_t bounds[4]) = 0;
    // The world x and z of the centre of a ground cell.
    virtual void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) = 0;
    // The cell in which the user enters the map.
    virtual void GetEntryCell(int32_t& cellX, int32_t& cellY) = 0;
};

class IWorldNeighbours {
public:
    virtual ~IWorldNeighbours() = default;
    // The resource of that name through the resource manager, or null.
    // Also asked from the model-loading thread, beside the main thread.
    virtual CRes* GetRes(const std::string& name) = 0;
    // Frees resources and textures no longer in use.
    virtual void PurgeUnused() = 0;
    // The error message box; `text` is CP949.
    virtual void ErrorMsgBox(const std::string& text) = 0;
    virtual void SetDirectionalLight(const C3dVector& direction, const float diffuse[3], const float ambient[3]) = 0;
    // The loading screen shows `percent` (UI message 4), is drawn and
    // flipped, and window messages are pumped.
    virtual void ShowLoadingProgress(int percent) = 0;
    // The sound manager's switch.
    virtual bool IsSoundOn() = 0;
    // The user's own account id held by the session.
    virtual int32_t GetAccountId() = 0;

    // --- The ground ---
    // Lets the resource manager forget a resource (the ground file once
    // the ground is built from it).
    virtual void ReleaseRes(const std::string& name) = 0;
    // The scene light and blind mark the ground draws with.
    virtual IGroundScene& GroundScene() = 0;

    // --- What the world keeps and launches ---
    virtual IWorldObjectKinds& ObjectKinds() = 0;
    virtual IWorldEffects& Effects() = 0;
};

// Reached through shell::Need<IWorldNeighbours>(); the client installs it at start-up.
// --- end of the installed world neighbours ---
