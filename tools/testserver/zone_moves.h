#pragma once
// The zone server's walking lines: after the client's 0x7D another actor
// comes into sight, walks and attacks the user; a walk request 0x0893 is
// checked against the cell the script expects and answered with a path
// from the user's cell.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testserver/zone_appear.h"  // actors that face the user
#include "testserver/zone_grid.h"  // walking over the map's grid
#include "testserver/zone_warp.h"  // maps and warps

namespace testserver {

struct ZoneMoves {
    // "actor <id> <job> <x> <y>": another actor standing on a cell.
    bool hasActor = false;
    uint32_t actorId = 0;
    int actorJob = 0, actorX = 0, actorY = 0;
    // "actor-walk <x> <y>": it walks there. With "after-user-walk" it sets
    // off when the user's first walk request is answered, so that a client
    // sees it stand first however slowly its first frames come.
    bool actorWalks = false, actorWalksAfterUser = false, actorWalkSent = false;
    int actorWalkX = 0, actorWalkY = 0;
    // "actor-attack": it attacks the user.
    bool actorAttacks = false;
    // "actor-attack <id> every <ms> [damage <n>]": that actor (of an appear
    // or actor line) attacks the user every <ms> from the loaded map on,
    // with a damage of <n> (7 unless given).
    uint32_t attackerId = 0, attackEveryMs = 0, nextAttackTick = 0;
    int32_t attackDamage = 7;
    bool attacksStarted = false;
    // "walk-to <x> <y>": the cell the user's walk request must name.
    bool expectsWalk = false;
    int walkX = 0, walkY = 0;
    // Walk requests whose cell was not the expected one.
    int wrongWalks = 0;
    // The user's account id, from the zone entry 0x0958.
    uint32_t accountId = 0;
    // --- walking over the map's grid ---
    // "grid <map>": the sample world's map whose grid routes the walks.
    // With it a walk request is answered only when the client's path finder
    // reaches its cell, and starts from the cell the user's last walk has
    // reached by then.
    std::shared_ptr<ZoneGrid> grid;
    CPathInfo userRoute;   // the user's last walk, timed in server ticks
    int refusedWalks = 0;  // requests for a cell the route cannot reach
    // --- end of walking over the map's grid ---
    // --- maps and warps: a grid per map; `grid` is the grid of the map the user is on ---
    ZoneMaps maps;
    // --- end of maps and warps ---
    // --- actors that face the user ---
    // "face-user <actor id>": each answered walk of the user turns the actor
    // (0x009C) toward the user's goal, from the cell of its appear line.
    struct Facer {
        uint32_t actorId = 0;
        int x = 0, y = 0;
    };
    std::vector<Facer> facers;
    // --- end of actors that face the user ---
};

// Reads one script line into `moves`; nullopt when the line is not one of
// these, else "" or the error.
std::optional<std::string> ReadZoneMoveLine(const std::vector<std::string>& words, ZoneMoves& moves);
// Takes one face-user line for an actor of `appears`; the fault, or "".
std::string ReadFaceUserLine(const std::vector<std::string>& words, const std::vector<ZoneAppear>& appears,
                             ZoneMoves& moves);
// The direction 0..7 (0 north, counting toward west) from one cell to
// another; 4 (south) for the same cell.
int DirectionToward(int fromX, int fromY, int toX, int toY);

// The cell a walk request (0x0893) names; none for another packet.
std::optional<std::pair<int, int>> WalkRequestCell(const std::vector<uint8_t>& packet);

// The packets the server answers a client packet with: after 0x7D the
// actor's appearance, walk and attack; for 0x0893 the user's path from
// (playerX, playerY), which then becomes the user's cell (with a grid: from
// the cell the user's walk has reached at `tick`, when the route exists).
std::vector<std::vector<uint8_t>> AnswerZoneMoves(ZoneMoves& moves, const std::vector<uint8_t>& packet,
                                                  uint32_t tick, int& playerX, int& playerY);

// The timed attack on the user due at `tick`, if any (see "actor-attack
// <id> every <ms>"); the next one is then due a period later.
std::optional<std::vector<uint8_t>> DueZoneAttack(ZoneMoves& moves, uint32_t tick);

} // namespace testserver
