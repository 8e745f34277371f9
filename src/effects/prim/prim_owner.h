#pragma once
// The classic effect as its primitives see it: the effect object (it lives
// in the world's object list and takes effect messages) with what a
// primitive reads of it while it steps and draws: its master, position,
// frames and lifetime, and the colour and blend overrides for every child.
// The classic effect (effects/classic/qvn_effect.h) is the one kind there is.
#include "actors/launched_effect.h"
#include "shell/math/math3d.h"

class CRenderObject;

class CEffectPrimOwner : public CLaunchedEffect {
public:
    // The object the effect follows; null once it detached.
    CRenderObject* m_master = nullptr;
    C3dVector m_pos{};
    int m_frame = 0;
    int m_lifetime = 0;
    // A channel other than -1 replaces that channel of every child's colour.
    int m_tintRed = -1;
    int m_tintGreen = -1;
    int m_tintBlue = -1;
    // Replaces the children's destination blend factor when not -1.
    int m_blendOverride = -1;
    // The point the effect aims at: travelling primitives end or stop on
    // reaching it, and some move it.
    C3dVector m_targetPos{};
    // Set to 1 by a panel that hits the ground.
    int m_flag = 0;
    // Screen x, y and depth value of the master's position plus an offset,
    // recomputed every frame; the screen-space kinds place themselves by it.
    float m_screenAnchor[3] = {};
};
