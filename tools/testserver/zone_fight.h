#pragma once
// Actors of the zone script that fight back when the user attacks them:
//   fight <actor id> damage <min> <max> [seed <n>]
// The actor's appear line must come before. Each attack request 0x0891 on
// that actor is answered with the user's hit on it (0x008A; every third a
// double hit, now and then a miss of 0) and the actor's hit on the user
// (0x008A) with the user's lowered hit points (0x00B0 type 5, never below
// 1; every fifth exchange heals the user to full again). Every fifth hit
// also puts status 416 on the actor (0x0196), taken off at the next. The
// damages are drawn between <min> and <max> from a generator seeded with
// <n> (the actor id by default), so a script fights the same way each run.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "testserver/zone_appear.h"

namespace testserver {

struct ZoneFighter {
    uint32_t actorId = 0;
    int32_t minDamage = 0, maxDamage = 0;
    uint32_t seed = 0;
};

// Takes one fight line (its words, "fight" first) for an actor of
// `appears`; the fault, or an empty text when the line was taken.
std::string ReadFightLine(const std::vector<std::string>& words, const std::vector<ZoneAppear>& appears,
                          std::vector<ZoneFighter>& fighters);

class ZoneFighting {
public:
    // The user's hit points before the first hit on the user.
    static constexpr int32_t kUserHp = 120;

    explicit ZoneFighting(const std::vector<ZoneFighter>& fighters);
    // The answers to one client packet: nothing unless it is an attack
    // request on a fighting actor. `userId` is the user's account id.
    std::vector<std::vector<uint8_t>> Answer(const std::vector<uint8_t>& packet, uint32_t tick, uint32_t userId);
    int32_t UserHp() const { return m_userHp; }

private:
    struct Fighter {
        ZoneFighter line;
        std::mt19937 random;
        int hits = 0;
        bool statusOn = false;
    };
    int32_t Damage(Fighter& fighter);
    std::vector<Fighter> m_fighters;
    int32_t m_userHp = kUserHp;
};

} // namespace testserver
