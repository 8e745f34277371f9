#pragma once
// Actors of the zone script that walk about on a schedule:
//   wander <actor id> every <ms> within <cells> [seed <n>]
// The actor's appear line (which must come before) gives its home cell and
// speed; a `grid` line must come before too. Once the client's map is
// loaded, every <ms> after its last walk ended the actor walks (0x0086)
// from where it stands to a walkable cell at most <cells> from home (in x
// and in y) that the client's path finder reaches. The cells are drawn from
// a generator seeded with <n> (the actor id by default), so a script walks
// the same way each run. An actor the user fights stands its ground: it
// walks no more (Hold) until the map is loaded anew (ReleaseAll).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "testserver/zone_appear.h"
#include "testserver/zone_grid.h"

namespace testserver {

struct ZoneWanderer {
    uint32_t actorId = 0;
    int homeX = 0, homeY = 0;
    int msPerCell = 150;  // the appear line's speed
    uint32_t everyMs = 0;
    int radius = 0;
    uint32_t seed = 0;
    std::string map;  // the map it walks on (empty: every map; zone_warp.h)
};

// Takes one wander line (its words, "wander" first) for an actor of
// `appears`; the fault, or an empty text when the line was taken.
std::string ReadWanderLine(const std::vector<std::string>& words, const std::vector<ZoneAppear>& appears,
                           bool hasGrid, std::vector<ZoneWanderer>& wanderers);

class ZoneWandering {
public:
    // A cell a wanderer stands on, or is walking to.
    struct Place {
        uint32_t actorId = 0;
        int x = 0, y = 0;
    };

    explicit ZoneWandering(const std::vector<ZoneWanderer>& wanderers);
    // The map is loaded at server tick `tick`: each first walk is due one
    // interval later. Later calls change nothing.
    void Start(uint32_t tick);
    bool Started() const { return m_started; }
    // The walks due at `tick`, one at most per wanderer: a wanderer that
    // found no cell it could reach in a few draws stands for one more
    // interval. Nothing before Start. With a `map` (the user's, whose grid
    // this is) only its wanderers walk; the others stand where they are.
    std::vector<std::vector<uint8_t>> Due(uint32_t tick, ZoneGrid& grid, const std::string& map = {});
    std::vector<Place> Places() const;
    // The actor stands where it is (or where its walk ends) from now on.
    void Hold(uint32_t actorId);
    // Every held actor walks about again.
    void ReleaseAll();

private:
    struct Walker {
        ZoneWanderer line;
        int x = 0, y = 0;
        uint32_t nextTick = 0;
        bool held = false;
        std::mt19937 random;
    };
    bool m_started = false;
    std::vector<Walker> m_walkers;
};

} // namespace testserver
