/*
 * Poses, places, lights and draws one model instance. Setters and SetFrame only mark the object
 * dirty; ApplyLight and Render rebuild the world matrix when they find the mark, so several
 * changes cost one rebuild. The node tree exists only after SetModel was given a model with nodes,
 * and the methods that use it check for that.
 */
#include "world/c3d_object.h"

#include "files/formats/rsm_res.h"

namespace {

float Radians(float degrees) { return degrees / 180.0f * kPi; }

// The next frame, truncated; a speed from a damaged file that leaves the
// integer range keeps the frame where it is.
int NextFrame(float speed, int frame) {
    // A stored speed of 0.5 moves 50 frames on per call.
    const float next = speed * 100.0f + static_cast<float>(frame);
    // Written as a negated range test so that NaN, which fails both comparisons, also keeps the
    // old frame.
    if (!(next > -2147483648.0f && next < 2147483648.0f)) return frame;
    return static_cast<int>(next);
}

} // namespace

C3dObject::~C3dObject() { Release(); }

void C3dObject::SetPosition(float x, float y, float z) {
    m_pos = {x, y, z};
    m_dirty = 1;
}

void C3dObject::SetRotation(float x, float y, float z) {
    m_rot = {x, y, z};
    m_dirty = 1;
}

void C3dObject::SetScale(float x, float y, float z) {
    m_scale = {x, y, z};
    m_dirty = 1;
}

void C3dObject::SetAnimSpeed(float speed) { m_animSpeed = speed / 3.0f; }

void C3dObject::Release() {
    m_root.reset();
    m_boxes.clear();
}

void C3dObject::CopyBoxes(const std::vector<C3dVolumeBox>& boxes) {
    for (const C3dVolumeBox& box : boxes) m_boxes.emplace_back(box);
}

void C3dObject::SetModel(C3dModelRes* model) {
    m_root.reset();  // the boxes, copied before, stay
    m_model = model;
    if (!model || model->Nodes().empty()) return;
    m_root = std::make_unique<C3dNode>(this);
    m_shadeType = static_cast<uint32_t>(model->ShadeType());
    m_animLength = model->AnimLength();
    m_root->LoadNode(*model->Nodes().front());
    m_root->SetFrame(0);
    m_dirty = 1;
    UpdateBounds();
}

void C3dObject::UpdateMatrix() {
    // The centring offset goes in before scale and rotation and the position last; another order
    // gives a different matrix.
    C3dMatrix world;
    world.MakeTranslate(m_offset.x, m_offset.y, m_offset.z);
    world.Scale(m_scale.x, m_scale.y, m_scale.z);
    world.RotateY(Radians(m_rot.y));
    world.RotateX(Radians(m_rot.x));
    world.RotateZ(Radians(m_rot.z));
    world.Translate(m_pos);
    m_world = world;
    m_invWorld.SetInverse(m_world);
    m_dirty = 0;
}

void C3dObject::SetFrame(int frame) {
    if (m_root) m_root->SetFrame(frame);
    m_dirty = 1;
}

int C3dObject::Animate() {
    if (m_animType != 1 && m_animType != 2) return 0;
    SetFrame(m_frame);
    // Keeps the modulo below from dividing by zero.
    if (m_animType == 2 && m_animLength == 0) m_animLength = 1;
    // With length 300, frame 250 and a step of 100, a loop goes on at 50, while a model played
    // once stays at 250.
    const int next = NextFrame(m_animSpeed, m_frame);
    if (next < m_animLength)
        m_frame = next;
    else if (m_animType == 2)
        m_frame = next % m_animLength;
    return 0;
}

void C3dObject::ApplyLight(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient,
                           const C3dGround* ground) {
    if (m_dirty) UpdateMatrix();
    if (m_root) m_root->Light(m_world, lightDir, diffuse, ambient, m_shadeType, ground);
}

void C3dObject::Render(const C3dMatrix& view, int clip, int /*unused*/) {
    if (m_dirty) UpdateMatrix();
    C3dMatrix m;
    C3dMatrix::Multiply(m, m_world, view);
    // An odd number of negative scales mirrors the model, while two cancel out, so only the parity
    // is passed on.
    const int negatives = (m_scale.x < 0) + (m_scale.y < 0) + (m_scale.z < 0);
    if (m_root) m_root->Render(m, negatives % 2, clip);
    StepFade();
}

uint8_t C3dObject::StepFade() {
    // Counting from 255 in steps of 5, alpha lands exactly on 90 and 255, so the byte does not
    // wrap.
    if (m_fadeRequest == 1) {
        if (m_alpha > 90) m_alpha = static_cast<uint8_t>(m_alpha - 5);
    } else if (m_alpha < 255) {
        m_alpha = static_cast<uint8_t>(m_alpha + 5);
    }
    // A fade lasts only while the request is set again before each Render.
    m_fadeRequest = 0;
    return m_alpha;
}
