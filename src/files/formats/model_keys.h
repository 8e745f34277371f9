#pragma once
// Key blocks and texture references shared by the model readers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/byte_cursor.h"
#include "files/formats/rsm_res.h"

class CTexture;

namespace modelfile {

// A 32-bit count and that many 20-byte rotation keys; false when short.
bool ReadRotKeys(ByteCursor& in, std::vector<C3dRotKey>* keys);
// A 32-bit count and that many 20-byte position keys (the last 4 bytes of
// each are not kept); `keys` may be null to skip the block.
bool ReadPosKeys(ByteCursor& in, std::vector<C3dPosKey>* keys);

// A count and that many 40-byte names.
bool ReadNameTable(ByteCursor& in, std::vector<std::string>& names);

// A node's texture count and indices into `names`, each texture taken from
// the texture cache and locked. An index outside the table gives null.
// `indices` (may be null) receives the indices as read.
bool ReadNodeTextures(ByteCursor& in, const std::vector<std::string>& names, std::vector<CTexture*>& textures,
                      std::vector<int32_t>* indices = nullptr);
// Unlocks each texture and hands it back to the cache.
void ReleaseTextures(std::vector<CTexture*>& textures);

// True when `node` is `other` or one of its ancestors (through `parent`).
template <class Node> bool IsAncestorOrSelf(const Node* node, const Node* other) {
    for (const Node* n = other; n; n = n->parent)
        if (n == node) return true;
    return false;
}

// The first node of that name in list order, or null.
template <class Node> Node* FindFirst(const std::vector<std::unique_ptr<Node>>& nodes, const std::string& name) {
    for (const auto& node : nodes)
        if (node->name == name) return node.get();
    return nullptr;
}

// Links every node with a parent name to the first node of that name. A
// name that names no node leaves the node a root, and so does one that
// would close a loop (the world walks the tree from its root).
template <class Node> void LinkParents(const std::vector<std::unique_ptr<Node>>& nodes) {
    for (const auto& node : nodes) {
        if (node->parentName.empty()) continue;
        Node* parent = FindFirst(nodes, node->parentName);
        if (!parent || IsAncestorOrSelf<Node>(node.get(), parent)) continue;
        node->parent = parent;
        parent->children.push_back(node.get());
    }
}

} // namespace modelfile
