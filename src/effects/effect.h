#pragma once
// The base of the newer effects: what the effect manager keeps of each one
// (id, position, owner, target, age, lifetime, culled flag) and the virtual
// operations through which it is built, stepped, culled, drawn, ended and
// adjusted; and the small helpers effect classes share.
#include <string>

#include "shell/math/math3d.h"

class CParticle;

class CEffect {
public:
    static constexpr float kViewRange = 130.0f;  // farther from the view centre: culled
    static constexpr int kDefaultLifetime = 60;

    explicit CEffect(int defaultId) : m_effectId(defaultId) {}
    virtual ~CEffect() = default;
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    // Builds the effect once owner, target, position and id are set.
    virtual void Init() {}
    // Culled when 130 or more units from the view centre; the result is
    // kept in m_isCulled.
    virtual bool CheckCulled();
    // One fixed step (60 a second).
    virtual void OnProcess() {}
    // Adds the effect's primitives to the renderer's lists.
    virtual void Render() {}
    // Gives every particle back to its pool.
    virtual void ReleaseParticles() {}
    // False ends the effect: the manager queues it for deletion.
    virtual bool IsOwnerValid() { return IsOwnerPresent(); }
    // Re-applies the effect-tool parameters to the particles.
    virtual void ApplyParams() {}
    // Colour of the particles; -1 keeps a channel.
    virtual void SetColor(int, int, int) {}
    virtual void ReservedSlot8(int) {}
    // Destination blend factor of the particles; -1 keeps it.
    virtual void SetRenderMode(int) {}
    virtual void SetTextureName(std::string) {}

    void SetOwnerId(int ownerId) { m_ownerId = ownerId; }
    // Stores the target's id and position when the target object exists.
    void SetTarget(int targetId);
    // One manager step: follow the owner, cull, and when in view step and age.
    void Step(int ownerId);
    // Queues the effect for deletion (and takes it out of its owner's list)
    // when IsOwnerValid says it ends; true then.
    bool CheckRemove();
    void RenderIfVisible();
    bool IsNearViewCenter() const;
    // The base end test: no owner, or the owner object exists.
    bool IsOwnerPresent() const;
    bool IsExpired() const { return m_age >= m_lifetime; }
    // The tool's size, angle and alpha on a flat particle at the effect's
    // position (render flags 5), blended with the destination's alpha, its
    // corners the unit quad and its age restarted.
    void ApplyToolFields(CParticle& particle) const;

    int m_effectId;
    C3dVector m_pos{};
    C3dVector m_targetPos{};
    int m_ownerId = 0;
    int m_targetId = 0;
    int m_age = 0;
    int m_lifetime = kDefaultLifetime;
    int m_launchValue = 1;
    bool m_isCulled = false;
    // The effect-tool parameter block: zero until the setters write it.
    float m_toolValue = 0;
    float m_toolSize = 0;
    int m_toolAngle = 0;
    float m_toolPhaseStep = 0;
    int m_toolAlpha = 0;
    int m_toolInt = 0;
    float m_toolValues[21] = {};
    // Set by the manager once the effect is queued for deletion.
    bool m_isQueued = false;
};

// The position of the object of that id; false for id 0 and for an object
// that is not there.
bool FindEffectOwner(int id, C3dVector* position = nullptr);
C3dVector GetViewCenter();
// a when a equals b; else a value from a to a + |b - a| in steps of 0.1.
float RandomRange(float a, float b);
// The direction of (x, z) in degrees, 0 to 360.
float AngleDeg(float x, float z);
// Degrees as effects turn them into radians (degrees / 180 x 3.141592).
inline float EffectRadians(float degrees) { return degrees / 180.0f * 3.141592f; }
// The latitude in degrees of the camera drawing now; 0 without one.
float CameraLatitudeDeg();
