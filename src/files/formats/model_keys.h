#pragma once
// Key blocks and texture references shared by the model readers.
#include <cstdint>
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
bool ReadNodeTextures(ByteCursor& in, const std::vector<std::string>& names, std::vector<CTexture*>& textures);
// Unlocks each texture and hands it back to the cache.
void ReleaseTextures(std::vector<CTexture*>& textures);

// True when `node` is `other` or one of its ancestors (through `parent`).
template <class Node> bool IsAncestorOrSelf(const Node* node, const Node* other) {
    for (const Node* n = other; n; n = n->parent)
        if (n == node) return true;
    return false;
}

} // namespace modelfile
