#pragma once
// PLACEHOLDER for a placed model of the 3D world: only what the model
// loader sets on a new instance (position, rotation in degrees, scale and
// animation speed, and the flag that its matrix needs rebuilding). The
// node tree, animation and drawing come with the world's own issue.
#include <cstdint>
#include <string>

#include "render/math3d.h"

class C3dModelRes;

class C3dObject {
public:
    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);  // degrees
    void SetScale(float x, float y, float z);
    // Stores a third of `speed`.
    void SetAnimSpeed(float speed);

    C3dVector m_position{};
    C3dVector m_rotation{};
    C3dVector m_scale{1, 1, 1};
    float m_animSpeed = 0;
    bool m_isMatrixNeedUpdate = true;

    // What the world sets when it places a map model: the model (held by
    // the resource manager), the record's kind word and entry name, and
    // whether the model may fade out of the camera's way.
    void SetModel(C3dModelRes* model) { m_model = model; }
    C3dModelRes* m_model = nullptr;
    int32_t m_kind = 0;
    int32_t m_mayFade = 0;
    std::string m_name;
};
