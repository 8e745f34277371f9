/*
 * Plays the zone server's side of walking and fighting from a script. The line readers fill a
 * ZoneMoves; AnswerZoneMoves then turns client packets into answers, and DueZoneAttack is asked
 * with the server tick for timed hits. ZoneMoves carries what they share: the account id from the
 * zone entry becomes the target of later attacks, and the map-loaded packet starts the attack
 * timer. The entry therefore has to come before map loading, and map loading before timed attacks.
 */
#include "testserver/zone_moves.h"

#include <algorithm>
#include <cmath>

#include "packets/appear_packets.h"
#include "packets/move_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kZoneEntry = 0x0958, kMapLoaded = 0x007D, kWalkRequest = 0x0893;
constexpr int32_t kActorSpeed = 200;
constexpr int32_t kAttackMotion = 864, kDamageMotion = 288, kAttackDamage = 7;
// The walk speed of the character server's records (ms per cell).
constexpr int32_t kUserSpeed = 150;
// The shortest and longest period of a timed attack.
constexpr uint32_t kFewestAttackMs = 500, kMostAttackMs = 3600000;
constexpr uint32_t kMostAttackDamage = 30000;  // the packet's damage field is 16 bits

// A missing word, an unreadable number and one above `most` all give nothing, so callers may read
// fields before they check the word count.
std::optional<uint32_t> Word(const std::vector<std::string>& w, size_t i, uint32_t most)
{
    const auto v = i < w.size() ? Number(w[i]) : std::nullopt;
    if (!v || *v > most) return std::nullopt;
    return v;
}

// The actor's hit on the user (0x008A).
std::vector<uint8_t> AttackOnUser(uint32_t actorId, uint32_t userId, uint32_t tick, int32_t damage = kAttackDamage)
{
    packets::ActionArgs attack;
    attack.sourceId = actorId;
    attack.targetId = userId;
    attack.serverTick = tick;
    attack.attackMotion = kAttackMotion;
    attack.damageMotion = kDamageMotion;
    attack.damage = damage;
    return packets::ActorAction(0x008A, attack);
}

} // namespace

std::optional<std::string> ReadZoneMoveLine(const std::vector<std::string>& w, ZoneMoves& m)
{
    const std::string& what = w[0];
    if (what == "actor") {
        const auto id = Word(w, 1, 0xffffffffu), job = Word(w, 2, 0x7fff), x = Word(w, 3, 1023), y = Word(w, 4, 1023);
        if (w.size() != 5 || !id || !job || !x || !y) return "expected: actor <id> <job> <x> <y>";
        m.hasActor = true;
        m.actorId = *id, m.actorJob = int(*job), m.actorX = int(*x), m.actorY = int(*y);
        return "";
    }
    // The four-word form is tried first; three words fall through to the next block, which does
    // not set the after-user flag.
    if (what == "actor-walk" && w.size() == 4) {
        const auto x = Word(w, 1, 1023), y = Word(w, 2, 1023);
        if (!x || !y || w[3] != "after-user-walk") return "expected: actor-walk <x> <y> [after-user-walk]";
        m.actorWalks = m.actorWalksAfterUser = true, m.actorWalkX = int(*x), m.actorWalkY = int(*y);
        return "";
    }
    if (what == "actor-walk" || what == "walk-to") {
        const auto x = Word(w, 1, 1023), y = Word(w, 2, 1023);
        if (w.size() != 3 || !x || !y) return "expected: " + what + " <x> <y>";
        if (what == "actor-walk") m.actorWalks = true, m.actorWalkX = int(*x), m.actorWalkY = int(*y);
        else m.expectsWalk = true, m.walkX = int(*x), m.walkY = int(*y);
        return "";
    }
    // Alone, the word makes the actor of the actor line hit once per map load; the longer form
    // below sets a timer and names its own attacker.
    if (what == "actor-attack" && w.size() == 1) return m.actorAttacks = true, "";
    if (what == "actor-attack") {
        const auto id = Word(w, 1, 0xffffffffu), every = Word(w, 3, kMostAttackMs);
        const bool damaged = w.size() == 6 && w[4] == "damage";
        // Four words keep the damage of 7; "actor-attack 5 every 1000 damage 30" has six and takes
        // 30. Five words, or another word in place of "damage", fail the test below.
        const auto damage = damaged ? Word(w, 5, kMostAttackDamage) : std::optional<uint32_t>(kAttackDamage);
        if ((w.size() != 4 && !damaged) || w[2] != "every" || !id || *id == 0 || !every || *every < kFewestAttackMs ||
            !damage)
            return "expected: actor-attack [<actor id> every <ms> [damage <n>]] (ms " +
                   std::to_string(kFewestAttackMs) + " to " + std::to_string(kMostAttackMs) + ", damage up to " +
                   std::to_string(kMostAttackDamage) + ")";
        m.attackerId = *id, m.attackEveryMs = *every, m.attackDamage = int32_t(*damage);
        return "";
    }
    if (what == "grid") {
        if (w.size() != 2) return "expected: grid <map name>";
        auto grid = ZoneGrid::SampleMap(w[1]);
        if (!grid) return "the sample world has no map " + w[1];
        if (!m.grid) m.grid = grid;  // the user starts on the first grid's map
        return AddMapGrid(m.maps, w[1], grid);
    }
    if (what == "warp") return ReadWarpLine(w, m.maps);
    return std::nullopt;
}

std::string ReadFaceUserLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears,
                             ZoneMoves& m)
{
    const auto id = w.size() == 2 ? Number(w[1]) : std::nullopt;
    if (!id) return "expected: face-user <actor id>";
    // Searched from the back, so the latest appear line counts when an actor has several.
    const auto appear = std::find_if(appears.rbegin(), appears.rend(),
                                     [&](const ZoneAppear& a) { return a.args.id == *id; });
    if (appear == appears.rend()) return "no appear line before this one names actor " + w[1];
    m.facers.push_back({*id, appear->args.x, appear->args.y});
    return {};
}

int DirectionToward(int fromX, int fromY, int toX, int toY)
{
    const int dx = toX - fromX, dy = toY - fromY;
    if (dx == 0 && dy == 0) return 4;
    // North is 0 degrees, west 90: the directions count anticlockwise.
    const double degrees = std::atan2(-double(dx), double(dy)) * 180.0 / 3.14159265358979;
    // Rounds to the nearest eighth of a turn and folds negatives into 0..7. One cell south-east
    // (dx 1, dy -1) gives -135 degrees, so -3 steps, which becomes 5.
    return (int(std::lround(degrees / 45.0)) % 8 + 8) % 8;
}

std::optional<std::pair<int, int>> WalkRequestCell(const std::vector<uint8_t>& packet)
{
    // Two 10-bit numbers are packed after the packet id, x first. The bytes 19 03 20 (hex) give x
    // = 25 * 4 + 0 = 100 and y = 3 * 16 + 2 = 50.
    if (packet.size() < 5 || (packet[0] | packet[1] << 8) != kWalkRequest) return std::nullopt;
    return std::pair{packet[2] << 2 | packet[3] >> 6, (packet[3] & 0x3F) << 4 | packet[4] >> 4};
}

std::vector<std::vector<uint8_t>> AnswerZoneMoves(ZoneMoves& m, const std::vector<uint8_t>& packet,
                                                  uint32_t tick, int& playerX, int& playerY)
{
    std::vector<std::vector<uint8_t>> out;
    if (packet.size() < 2) return out;
    const uint16_t id = uint16_t(packet[0] | packet[1] << 8);
    if (id == kZoneEntry && packet.size() >= 6)
        m.accountId = uint32_t(packet[2] | packet[3] << 8 | packet[4] << 16) | uint32_t(packet[5]) << 24;
    if (id == kMapLoaded && m.hasActor) {
        packets::AppearArgs actor;
        actor.id = m.actorId;
        actor.job = m.actorJob;
        actor.x = m.actorX;
        actor.y = m.actorY;
        actor.speed = kActorSpeed;
        actor.objectType = 5;  // a monster
        out.push_back(packets::ActorStanding(actor));
        if (m.actorWalks && !m.actorWalksAfterUser)
            out.push_back(packets::ActorMove(m.actorId, {m.actorX, m.actorY, m.actorWalkX, m.actorWalkY, 8, 8, tick}));
        if (m.actorAttacks) out.push_back(AttackOnUser(m.actorId, m.accountId, tick));
    }
    // Done once: loading a further map does not restart the timer. The first hit falls due one
    // full period after the load.
    if (id == kMapLoaded && m.attackEveryMs != 0 && !m.attacksStarted) {
        m.attacksStarted = true;
        m.nextAttackTick = tick + m.attackEveryMs;
    }
    if (const auto cell = WalkRequestCell(packet)) {
        const auto [x, y] = *cell;
        // A wrong cell is just counted. Returning here leaves the user's cell and route alone, and
        // the request is not counted as refused as well.
        if (m.expectsWalk && (x != m.walkX || y != m.walkY)) {
            ++m.wrongWalks;
            return out;
        }
        if (m.grid) {
            // Where the last walk has got to: the cell it steps onto next.
            // A refused request leaves that walk going on.
            uint32_t arrival = 0;
            // playerX and playerY hold the goal of the last answered walk, which the user may
            // still be on the way to, so the new route is planned from the cell that walk has
            // reached.
            float atX = float(playerX), atY = float(playerY);
            m.userRoute.GetNextCell(tick, arrival, atX, atY);
            CPathInfo route;
            if (!m.grid->Route(int(atX), int(atY), x, y, tick, kUserSpeed, route)) {
                ++m.refusedWalks;
                return out;
            }
            playerX = int(atX), playerY = int(atY);
            m.userRoute = route;
        }
        out.push_back(packets::PlayerMove({playerX, playerY, x, y, 8, 8, tick}));
        playerX = x;
        playerY = y;
        for (const ZoneMoves::Facer& f : m.facers)
            out.push_back(packets::ActorTurn(f.actorId, 0, DirectionToward(f.x, f.y, x, y)));
        // Sent once in the life of `m`; later walk requests find the flag set.
        if (m.actorWalksAfterUser && m.hasActor && !m.actorWalkSent) {
            m.actorWalkSent = true;
            out.push_back(packets::ActorMove(m.actorId, {m.actorX, m.actorY, m.actorWalkX, m.actorWalkY, 8, 8, tick}));
        }
    }
    return out;
}

std::optional<std::vector<uint8_t>> DueZoneAttack(ZoneMoves& m, uint32_t tick)
{
    // The signed difference keeps working when the tick wraps: due at 0x10 and asked at
    // 0xFFFFFFF0, it is -32 and nothing is due yet.
    if (!m.attacksStarted || int32_t(tick - m.nextAttackTick) < 0) return std::nullopt;
    // Counted from the asking tick, not from the missed one. Due at 1500 with a period of 500 but
    // asked at 2700, the actor hits once and is next due at 3200.
    m.nextAttackTick = tick + m.attackEveryMs;
    return AttackOnUser(m.attackerId, m.accountId, tick, m.attackDamage);
}

} // namespace testserver
