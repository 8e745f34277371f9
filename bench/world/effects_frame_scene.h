#pragma once
// Live classic effects over a bench map: a fixed mix of effect ids, each on
// a still master of its own standing on the map's ground in a grid, with
// the effects' neighbours the client gives them (textures from the texture
// cache, triangles into the renderer, projection through it, the ground's
// heights) and a world list of their primitives. Stepping runs every effect
// and primitive once and puts a new effect of the same id in the place of
// one that ended, so the count stays; queueing renders them all.
#include <list>
#include <memory>
#include <vector>

class CGameObject;
class CLaunchedEffect;
class CRenderer;

namespace worldbench {

class BenchMap;

class EffectCrowd {
public:
    EffectCrowd(const BenchMap& map, CRenderer& renderer);
    ~EffectCrowd();
    EffectCrowd(const EffectCrowd&) = delete;
    EffectCrowd& operator=(const EffectCrowd&) = delete;

    // `count` effects of the mix, ids in turn; false when one could not be
    // made.
    bool Launch(int count);
    void Step();
    // Renders every live effect and primitive into the renderer's lists.
    void Queue() const;
    size_t EffectCount() const;
    size_t PrimitiveCount() const;

    // The ids, one of each family of the classic routines.
    static const std::vector<int>& Mix();

private:
    struct Neighbours;
    std::unique_ptr<Neighbours> m_neighbours;
};

} // namespace worldbench
