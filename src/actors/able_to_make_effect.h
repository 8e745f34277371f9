#pragma once
// A render object that launches classic effects around itself, keeps the
// ones still running, keeps two beam effects that messages start, update
// and stop, and answers the effect messages (an effect ended, remove,
// query, forward). The world owns and deletes the effects; this object
// only tells them to detach and forgets them.
#include <list>

#include "actors/render_object.h"

class CLaunchedEffect;

class CAbleToMakeEffect : public CRenderObject {
public:
    CAbleToMakeEffect() = default;
    ~CAbleToMakeEffect() override;

    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;

    // Launches effect `id` at offset (x, y, z) turned by `angle` degrees
    // about the vertical axis; null when the id is not launched.
    CLaunchedEffect* LaunchEffect(int id, float x, float y, float z, float angle);
    bool HasEffect(int id) const { return FindEffect(id) != nullptr; }
    CLaunchedEffect* FindEffect(int id) const;
    bool HasEffectObject(const CLaunchedEffect* effect) const;

    int m_extra[3] = {-1, 0, 0};
    std::list<CLaunchedEffect*> m_effects;
    CLaunchedEffect* m_beam1 = nullptr;
    CLaunchedEffect* m_beam2 = nullptr;

private:
    void StopBeam(CLaunchedEffect*& beam);
    void RemoveFirstOfType(int id);
    void OnEffectEnded(CGameObject* sender);
};

// True for the ids launched whatever the effect option says.
bool IsAlwaysLaunchedEffect(int id);
