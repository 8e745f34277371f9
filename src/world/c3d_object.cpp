#include "world/c3d_object.h"

void C3dObject::SetPosition(float x, float y, float z) {
    m_position = {x, y, z};
    m_isMatrixNeedUpdate = true;
}

void C3dObject::SetRotation(float x, float y, float z) {
    m_rotation = {x, y, z};
    m_isMatrixNeedUpdate = true;
}

void C3dObject::SetScale(float x, float y, float z) {
    m_scale = {x, y, z};
    m_isMatrixNeedUpdate = true;
}

void C3dObject::SetAnimSpeed(float speed) { m_animSpeed = speed / 3.0f; }
