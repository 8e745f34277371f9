/*
 * Makes scripted actors stroll around a home cell. ReadWanderLine checks a line and takes the home
 * from the actor's appear line, and the constructor turns each line into a walker with its own
 * random numbers. Start sets the first due times, and until then Due returns nothing; after that
 * Due, called with the current tick, sends at most one walk per walker and sets its next time.
 * Hold and ReleaseAll pause and resume walkers without moving them.
 */
#include "testserver/zone_wander.h"

#include <algorithm>

#include "packets/move_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint32_t kFewestMs = 100, kMostMs = 3600000;
// Beyond this the client's finder runs out of nodes on most maps.
constexpr uint32_t kMostCells = 12;
// Cells drawn for one walk before the wanderer gives up until next time.
constexpr int kDraws = 8;

} // namespace

std::string ReadWanderLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears, bool hasGrid,
                           std::vector<ZoneWanderer>& wanderers) {
    constexpr const char* kUsage = "expected: wander <actor id> every <ms> within <cells> [seed <n>]";
    if ((w.size() != 6 && (w.size() != 8 || w[6] != "seed")) || w[2] != "every" || w[4] != "within") return kUsage;
    const auto id = Number(w[1]), every = Number(w[3]), cells = Number(w[5]);
    // Without a seed the actor id serves as one, so actors draw different cells, and the same ones
    // on each run.
    const auto seed = w.size() == 8 ? Number(w[7]) : id;
    if (!id || !every || !cells || !seed) return kUsage;
    if (*every < kFewestMs || *every > kMostMs)
        return "every takes " + std::to_string(kFewestMs) + " to " + std::to_string(kMostMs) + " ms";
    if (*cells < 1 || *cells > kMostCells) return "within takes 1 to " + std::to_string(kMostCells) + " cells";
    if (!hasGrid) return "a grid line must come before wander";
    // Searched from the end, so the latest appear line with this id gives the home cell.
    const auto appear = std::find_if(appears.rbegin(), appears.rend(),
                                     [&](const ZoneAppear& a) { return a.args.id == *id; });
    if (appear == appears.rend()) return "no appear line before this one names actor " + w[1];
    if (std::any_of(wanderers.begin(), wanderers.end(), [&](const ZoneWanderer& z) { return z.actorId == *id; }))
        return "actor " + w[1] + " wanders already";
    wanderers.push_back({*id, appear->args.x, appear->args.y, std::max(1, appear->args.speed), *every, int(*cells),
                         *seed, {}});
    return {};
}

ZoneWandering::ZoneWandering(const std::vector<ZoneWanderer>& wanderers) {
    for (const ZoneWanderer& line : wanderers) {
        Walker walker;
        walker.line = line;
        walker.x = line.homeX, walker.y = line.homeY;
        walker.random.seed(line.seed);
        m_walkers.push_back(walker);
    }
}

void ZoneWandering::Start(uint32_t tick) {
    // A second call must not push back the due times already set.
    if (m_started) return;
    m_started = true;
    for (Walker& walker : m_walkers) walker.nextTick = tick + walker.line.everyMs;
}

std::vector<std::vector<uint8_t>> ZoneWandering::Due(uint32_t tick, ZoneGrid& grid, const std::string& map) {
    std::vector<std::vector<uint8_t>> walks;
    if (!m_started) return walks;
    for (Walker& walker : m_walkers) {
        // The map is compared only when both sides name one; a walker on another map keeps its due
        // time.
        if (!map.empty() && !walker.line.map.empty() && walker.line.map != map) continue;
        // The signed difference survives the tick wrapping around: at tick 0xFFFFFFFE with
        // nextTick 5 it is -7, so the walker is not due yet.
        if (walker.held || int32_t(tick - walker.nextTick) < 0) continue;
        const int radius = walker.line.radius;
        // A radius of 3 gives a span of 7, so draws of 0 to 6 become offsets of -3 to 3. They
        // count from home, not from the current cell, so a walker cannot drift away.
        const uint32_t span = uint32_t(2 * radius + 1);
        uint32_t walkMs = 0;
        for (int draw = 0; draw < kDraws; ++draw) {
            const int x = walker.line.homeX + int(walker.random() % span) - radius;
            const int y = walker.line.homeY + int(walker.random() % span) - radius;
            CPathInfo route;
            if (!grid.Route(walker.x, walker.y, x, y, tick, walker.line.msPerCell, route)) continue;
            walks.push_back(packets::ActorMove(walker.line.actorId, {walker.x, walker.y, x, y, 8, 8, tick}));
            // The walker counts as standing on the target as soon as the walk is sent, so Places
            // gives the end of the walk while the client still shows it moving.
            walker.x = x, walker.y = y;
            walkMs = route.GetEndTime() - tick;
            break;
        }
        // The pause starts when the walk ends: at tick 1000, a walk of 600 ms and a pause of 2000
        // make the next one due at 3600. If no draw found a route, walkMs is 0 and only the pause
        // counts.
        walker.nextTick = tick + walkMs + walker.line.everyMs;
    }
    return walks;
}

std::vector<ZoneWandering::Place> ZoneWandering::Places() const {
    std::vector<Place> places;
    for (const Walker& walker : m_walkers) places.push_back({walker.line.actorId, walker.x, walker.y});
    return places;
}

// The due time is left alone, so a walker whose time passed while held sets off at the first Due
// on its map after ReleaseAll.
void ZoneWandering::Hold(uint32_t actorId) {
    for (Walker& walker : m_walkers)
        if (walker.line.actorId == actorId) walker.held = true;
}

void ZoneWandering::ReleaseAll() {
    for (Walker& walker : m_walkers) walker.held = false;
}

} // namespace testserver
