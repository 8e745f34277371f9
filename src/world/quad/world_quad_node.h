#pragma once
// The world's quad tree: the ground area split five levels deep into 1024
// leaves, each listing the map models that overlap it and the ground tiles
// and attribute cells under it. The camera draws the leaves in view; rays
// find the leaves they pass. The root lives in the world; every other node
// is owned by its parent. y points down: a smaller y is higher.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/math/math3d.h"

class C3dAttr;
class C3dGround;
class C3dObject;
class CWorldBoundNode;

class CWorldQuadNode {
public:
    // Leaves are at this depth below the root (depth 0).
    static constexpr int kLeafDepth = 5;
    static constexpr float kOpenHeight = 999999.0f;

    CWorldQuadNode() { Init(); }
    ~CWorldQuadNode() = default;
    // A map's tree makes all its nodes at load and frees them with the map:
    // freed nodes are kept (out of bounds to the address checker) for the
    // next map's tree.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    CWorldQuadNode(const CWorldQuadNode&) = delete;
    CWorldQuadNode& operator=(const CWorldQuadNode&) = delete;

    // No parent, no children, a zero box, no models, dirty.
    void Init();
    // Deletes the four subtrees and forgets the models.
    void Destroy();
    // Centre between the x and z bounds (y 0), the y range opened to
    // -999999 .. 999999; above the leaf depth the four children split the
    // node at the centre (child 0 low x and low z, 1 high x, 2 high z, 3
    // both high) and are subdivided in turn.
    void Subdivide(int depth);
    // Lists the model in every leaf below whose box its oriented box
    // overlaps, marking those leaves and their ancestors dirty.
    void InsertModel(C3dObject* model, int depth);
    // The same; how a skill object enters its own model.
    void AddModel(C3dObject* model, int depth) { InsertModel(model, depth); }
    // Removes every occurrence of the model from the leaves below (the
    // others keep their order); a leaf that lost one is marked dirty with
    // its ancestors.
    void RemoveModel(C3dObject* model, int depth);
    // The ground, and the tiles under the node's corners, down to the leaves.
    void SetGround(const C3dGround* ground, int depth);
    // The attribute grid, and the cells under the node's corners, down to
    // the leaves.
    void SetAttr(const C3dAttr* attr, int depth);
    // The models of the leaf that holds (x, z).
    const std::vector<C3dObject*>& FindLeafModels(float x, float z, int depth) const;
    // Takes maximum, minimum, half extents and centre from the stored tree
    // node by node; the copied nodes are clean.
    void CopyBounds(int depth, const CWorldBoundNode& stored);
    // Refreshes the y range of the dirty nodes below from the ground, the
    // attribute grid and the models, widening every ancestor to hold it.
    void UpdateHeightRange(int depth);
    // Child index of the point (x, z) by the rule of m_children.
    int ChildIndexAt(float x, float z) const;

    CWorldQuadNode* m_parent = nullptr;
    std::array<std::unique_ptr<CWorldQuadNode>, 4> m_children;
    C3dVector m_min{};
    C3dVector m_max{};
    C3dVector m_center{};
    C3dVector m_half{};
    int32_t m_dirty = 1;
    std::vector<C3dObject*> m_models;  // leaves only; not owned
    const C3dGround* m_ground = nullptr;
    int32_t m_tileRect[4] = {0, 0, 0, 0};  // x0, z0, x1, z1 inclusive
    const C3dAttr* m_attr = nullptr;
    int32_t m_cellRect[4] = {0, 0, 0, 0};  // x0, z0, x1, z1 inclusive

private:
    void MarkDirtyUp();
    // Widens this node and its ancestors to the leaf's y range and
    // recomputes their centre y and half extents.
    void SpreadHeightUp(float minY, float maxY);
};
