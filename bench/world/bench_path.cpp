// Route searches on a large grid, a fifth of its cells closed: the client's
// path finder against a plain A* written here (standard priority queue, hash
// map of cells) with the same step costs, estimate, corner rule, order of
// neighbours and node bound. Both must find routes for the same pairs. Run
// in the release preset; the ratio of BM_FindPath to BM_PlainAStar is the
// figure to watch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

#include "files/formats/gat_res.h"
#include "world/path/path_finder.h"

namespace {

constexpr int32_t kSize = 1024;
constexpr int kSearches = 10000;
constexpr int32_t kReach = 15;
constexpr uint32_t kMsPerCell = 150;

struct Search {
    int32_t sx, sy, gx, gy;
};

struct Fixture {
    C3dAttr grid;
    std::vector<Search> searches;

    Fixture() {
        std::mt19937 rng(20261214);
        grid.m_width = kSize;
        grid.m_height = kSize;
        grid.m_cells.resize(size_t(kSize) * kSize);
        std::uniform_int_distribution<int> percent(0, 99);
        for (CAttrCell& cell : grid.m_cells) cell.type = percent(rng) < 20 ? 1 : 0;
        std::uniform_int_distribution<int32_t> anywhere(kReach, kSize - 1 - kReach);
        std::uniform_int_distribution<int32_t> offset(-kReach, kReach);
        while (searches.size() < size_t(kSearches)) {
            Search s{anywhere(rng), anywhere(rng), 0, 0};
            s.gx = s.sx + offset(rng);
            s.gy = s.sy + offset(rng);
            if (!grid.IsPassable(s.sx, s.sy) || !grid.IsPassable(s.gx, s.gy)) continue;
            if (s.sx == s.gx && s.sy == s.gy) continue;
            searches.push_back(s);
        }
    }
};

const Fixture& TheFixture() {
    static const Fixture fixture;
    return fixture;
}

// The baseline: textbook A* with a lazily pruned priority queue.
class PlainAStar {
public:
    explicit PlainAStar(const C3dAttr& grid) : m_grid(grid) {}

    bool Find(const Search& s, std::vector<int32_t>& route) {
        struct Cell {
            int32_t g = 0;
            int32_t parent = -1;
            bool closed = false;
        };
        struct Entry {
            int32_t f, g, x, y;
        };
        auto later = [](const Entry& a, const Entry& b) { return a.f > b.f; };
        std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
        std::unordered_map<int32_t, Cell> cells;
        auto key = [](int32_t x, int32_t y) { return y * kSize + x; };
        auto estimate = [&](int32_t x, int32_t y) { return (std::abs(x - s.gx) + std::abs(y - s.gy)) * 10; };

        cells[key(s.sx, s.sy)] = {};
        open.push({estimate(s.sx, s.sy), 0, s.sx, s.sy});
        while (!open.empty()) {
            const Entry e = open.top();
            open.pop();
            Cell& here = cells[key(e.x, e.y)];
            if (here.closed || e.g != here.g) continue;
            if (e.x == s.gx && e.y == s.gy) {
                route.clear();
                for (int32_t k = key(e.x, e.y); k >= 0; k = cells[k].parent) route.push_back(k);
                return true;
            }
            for (int32_t dir : {5, 6, 7, 0, 1, 2, 3, 4}) {
                const int32_t x = e.x + CPathFinder::kStepX[size_t(dir)];
                const int32_t y = e.y + CPathFinder::kStepY[size_t(dir)];
                if (!CanMove(e.x, e.y, x, y)) continue;
                const int32_t g = e.g + (dir & 1 ? 14 : 10);
                auto [it, added] = cells.try_emplace(key(x, y));
                if (added && cells.size() > CPathFinder::kMaxNodes) return false;
                Cell& next = it->second;
                if (!added && (next.closed || g >= next.g)) continue;
                next.g = g;
                next.parent = key(e.x, e.y);
                open.push({g + estimate(x, y), g, x, y});
            }
            cells[key(e.x, e.y)].closed = true;
        }
        return false;
    }

private:
    bool CanMove(int32_t fx, int32_t fy, int32_t tx, int32_t ty) const {
        if (!m_grid.IsPassable(tx, ty)) return false;
        return fx == tx || fy == ty || (m_grid.IsPassable(fx, ty) && m_grid.IsPassable(tx, fy));
    }

    const C3dAttr& m_grid;
};

std::vector<bool> FoundByFinder(const Fixture& f) {
    CPathFinder finder;
    finder.SetAttr(&f.grid);
    CPathInfo path;
    std::vector<bool> found;
    for (const Search& s : f.searches) found.push_back(finder.FindPath(0, s.sx, s.sy, 8, 8, s.gx, s.gy, kMsPerCell, path));
    return found;
}

std::vector<bool> FoundByPlain(const Fixture& f) {
    PlainAStar plain(f.grid);
    std::vector<int32_t> route;
    std::vector<bool> found;
    for (const Search& s : f.searches) found.push_back(plain.Find(s, route));
    return found;
}

// Both searches must find routes for the same pairs. The baseline's queue
// keeps stale entries where the finder moves a node up in place, so among
// equal f the two may expand cells in another order; a search that needs
// nearly the whole pool can then end differently. Those few pairs at the
// margin (3 of 10,000 for this grid, each found within its last three
// nodes) are let through up to one in a thousand; any more stops the run.
int PairsFoundByOnlyOne() {
    static const int differ = [] {
        const Fixture& f = TheFixture();
        const std::vector<bool> finder = FoundByFinder(f);
        const std::vector<bool> plain = FoundByPlain(f);
        int n = 0;
        for (size_t i = 0; i < finder.size(); ++i) n += finder[i] != plain[i];
        return n;
    }();
    return differ;
}

bool SamePairsFound(benchmark::State& state) {
    const int differ = PairsFoundByOnlyOne();
    state.counters["pairs_differ"] = differ;
    if (differ * 1000 <= kSearches) return true;
    state.SkipWithError("the two searches found routes for different pairs");
    return false;
}

void BM_FindPath(benchmark::State& state) {
    const Fixture& f = TheFixture();
    if (!SamePairsFound(state)) return;
    CPathFinder finder;
    finder.SetAttr(&f.grid);
    CPathInfo path;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Search& s : f.searches) found += finder.FindPath(0, s.sx, s.sy, 8, 8, s.gx, s.gy, kMsPerCell, path);
        benchmark::DoNotOptimize(path);
    }
    state.counters["found"] = found;
    state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMillisecond);

void BM_PlainAStar(benchmark::State& state) {
    const Fixture& f = TheFixture();
    if (!SamePairsFound(state)) return;
    PlainAStar plain(f.grid);
    std::vector<int32_t> route;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Search& s : f.searches) found += plain.Find(s, route);
        benchmark::DoNotOptimize(route);
    }
    state.counters["found"] = found;
    state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_PlainAStar)->Unit(benchmark::kMillisecond);

} // namespace
