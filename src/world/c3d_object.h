#pragma once
// A placed instance of a map model: its node tree posed at an animation
// frame, lit once, drawn every frame, with the fade of a model that hides
// the player. The model resource must outlive the object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/rsm_res.h"

#include "shell/math/intersect.h"
#include "shell/math/math3d.h"
#include "world/model/c3d_node.h"
#include "world/model/model_box.h"

class C3dGround;

class C3dObject {
public:
    C3dObject() = default;
    ~C3dObject();
    C3dObject(const C3dObject&) = delete;
    C3dObject& operator=(const C3dObject&) = delete;

    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);  // degrees
    void SetScale(float x, float y, float z);
    // Stores a third of `speed`.
    void SetAnimSpeed(float speed);

    // Builds the node tree from the model's first node, poses it at frame
    // 0 and centres it (UpdateBounds). The model needs at least one node.
    void SetModel(C3dModelRes* model);
    // Frees the node tree and the collision boxes.
    void Release();
    // Appends a copy of each of the model's collision boxes, in order.
    void CopyBoxes(const std::vector<C3dVolumeBox>& boxes);
    // m_world from offset, scale, rotation and position; m_invWorld.
    void UpdateMatrix();
    // Model box over every posed vertex, the centring offset, the world
    // matrix, the node boxes, the world and oriented boxes and the
    // collision boxes' matrices and corners (model_bounds.cpp).
    void UpdateBounds();
    // --- Collision boxes (model_bounds.cpp) ---
    // 1 when the world point lies in a collision box (faces included).
    int ContainsPoint(const C3dVector& point);
    // Moves a point that lies in a collision box out of the first such box:
    // onto its top for a top-only box, else out through the nearer of the x
    // and z sides.
    void PushOutOfBoxes(C3dVector& point);
    // Lowers `height` (y down: raises the surface) to the highest box top
    // under the point that lies no more than 1 above it.
    void GetHeightAt(const C3dVector& point, float& height);
    // Marks every node see-through when the object may fade and the ray
    // meets its oriented box in front of the origin.
    void SetSeeThroughIfHit(const C3dRay& ray);
    // The oriented box of the whole model as the ray and overlap tests take it.
    C3dOrientedBox GetOrientedBox() const;
    void SetFrame(int frame);
    // Poses the current frame, then advances by the speed (play once or
    // loop). Returns 0.
    int Animate();
    // Bakes the vertex colours; `ground` (null: none) tints them.
    void ApplyLight(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient,
                    const C3dGround* ground);
    // Queues the model's primitives through `view`, then steps the fade.
    void Render(const C3dMatrix& view, int clip, int unused);
    // Alpha falls by 5 towards 90 while a fade is requested, else rises by
    // 5 towards 255; the request is cleared. Returns the new alpha.
    uint8_t StepFade();
    C3dVector GetPosition() const { return m_pos; }

    std::unique_ptr<C3dNode> m_root;
    C3dModelRes* m_model = nullptr;
    std::string m_name;
    C3dVector m_pos{};
    C3dVector m_rot{};
    C3dVector m_scale{1, 1, 1};
    uint32_t m_shadeType = 0;
    int32_t m_frame = 0;
    int32_t m_animType = 2;  // 0 still, 1 play once, 2 loop
    int32_t m_animLength = 0;
    float m_animSpeed = 0;
    C3dMatrix m_world;
    C3dMatrix m_invWorld;
    C3dVector m_offset{};
    int32_t m_dirty = 1;
    C3dVector m_obbHalf{};
    C3dVector m_obbCenter{};
    C3dVector m_obbAxes[3]{};
    C3dVector m_boxMin{}, m_boxMax{};
    uint32_t m_drawnFrame = 0;
    int32_t m_mayFade = 0;
    uint8_t m_fadeRequest = 0;
    uint8_t m_alpha = 255;
    std::vector<MODEL_BOX> m_boxes;
    int32_t m_kind = 0;
};
