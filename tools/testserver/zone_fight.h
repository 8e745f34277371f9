#pragma once
// Actors of the zone script that fight back when the user attacks them:
//   fight <actor id> damage <min> <max> [seed <n>] [hp <n>] [exp <base> <job>] [drop <item id> <count>]
// The actor's appear line must come before. Each attack request 0x0891 on
// that actor is answered with the user's hit on it (0x008A; every third a
// double hit, now and then a miss of 0) and the actor's hit on the user
// (0x008A) with the user's lowered hit points (0x00B0 type 5, never below
// 1; every fifth exchange heals the user to full again). Every fifth hit
// also puts status 416 on the actor (0x0196), taken off at the next. The
// damages are drawn between <min> and <max> from a generator seeded with
// <n> (the actor id by default), so a script fights the same way each run.
//
// With `hp` the actor can be killed. Each hit on it also reports its hit
// points (0x0977), and a skill the user uses on it (0x08A1) is cast
// (0x013E, kCastMs long) and then lands: the skill's use on it (0x011A,
// its bolt) and its hit (0x01DE) for two drawn damages. At 0 hit points it
// strikes back no more and dies (0x0080, reason 1); its drop lies on the
// cell it stood on (0x009E), and the user gains the experience (zone_user.h:
// the new experience, and past a level's need the level-up). A pick-up
// request (0x0878) of the drop is answered with the drop gone from the
// ground (0x00A1) and the item gained (0x0990, joining the user's stack of
// it, else into a new inventory index). A dead actor answers nothing, and
// what the script has it do rests (FromTheDead); it stands up again,
// whole, when the user's map is loaded anew.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/zone_appear.h"
#include "testserver/zone_heal.h"
#include "testserver/zone_user.h"
#include "testserver/zone_wander.h"

namespace testserver {

struct ZoneFighter {
    uint32_t actorId = 0;
    int32_t minDamage = 0, maxDamage = 0;
    uint32_t seed = 0;
    int32_t hp = 0;  // 0: the actor cannot be killed
    int32_t baseExp = 0, jobExp = 0;
    uint16_t dropItem = 0;  // 0: no drop
    uint16_t dropCount = 0;
    // A quest hunt its deaths count for (0: none): the count goes out as
    // 0x02B5 at each death, up to the number needed.
    uint32_t huntQuest = 0, huntMonster = 0;
    int16_t huntNeeded = 0;
    int x = 0, y = 0;  // the appear line's cell
};

// Takes one fight line (its words, "fight" first) for an actor of
// `appears`; the fault, or an empty text when the line was taken.
std::string ReadFightLine(const std::vector<std::string>& words, const std::vector<ZoneAppear>& appears,
                          std::vector<ZoneFighter>& fighters);

class ZoneFighting {
public:
    // The user's hit points before the first hit on the user.
    static constexpr int32_t kUserHp = ZoneUser::kStartHp;
    // How long a skill used on a fighting actor is cast before it lands.
    static constexpr uint32_t kCastMs = 800;

    explicit ZoneFighting(const std::vector<ZoneFighter>& fighters, std::vector<ZoneHeal> heals = {});
    // The answers to one client packet: nothing unless it is an attack or a
    // skill on a fighting actor, a pick-up of a drop or a healing item's
    // use. `userId` is the user's account id; `places` the cells the
    // wandering actors stand on (the others stand on their appear cells).
    std::vector<packets::Bytes> Answer(const std::vector<uint8_t>& packet, uint32_t tick, uint32_t userId,
                                       const std::vector<ZoneWandering::Place>& places = {});
    // The skills cast that land by `tick`, with what they bring.
    std::vector<packets::Bytes> Due(uint32_t tick, uint32_t userId, const std::vector<ZoneWandering::Place>& places = {});
    // Notes what a packet the server sends tells of the user (zone_user.h):
    // the numbers and the bag, or the numbers only (a packet of whatever
    // changed the bag itself as it answered).
    void Observe(const std::vector<uint8_t>& packet) { m_user.Observe(packet); }
    void ObserveNumbers(const std::vector<uint8_t>& packet) { m_user.ObserveNumbers(packet); }
    // The user's bag, which the shops, the trader and npcs buying share.
    ZoneBag& Bag() { return m_user.bag; }
    // The user's hit points after a scripted attack of a fighting actor on
    // the user (0x00B0 type 5, never below 1); nothing for another actor.
    std::vector<packets::Bytes> Bitten(uint32_t actorId, int32_t damage);
    // Every actor whole and standing again (the map is loaded anew).
    void Revive();
    bool Dead(uint32_t actorId) const;
    // The actors the user has attacked or used a skill on since they last
    // stood up whole (Revive): they stand their ground (zone_wander.h).
    std::vector<uint32_t> Engaged() const;
    // Whether a packet shows a dead actor acting (walking 0x0086, hitting
    // 0x008A, using 0x011A, casting 0x013E, hitting with a skill 0x01DE,
    // an effect on it 0x01F3): the script's lines of a dead actor rest.
    bool FromTheDead(const std::vector<uint8_t>& packet) const;
    int32_t UserHp() const { return m_user.hp; }
    // A killed fighter's drop lying on the ground, until it is picked up.
    struct Drop {
        uint32_t objectId = 0;
        uint16_t itemId = 0, count = 0;
        int16_t x = 0, y = 0;
    };
    // The drops on the ground (at most kMostDrops), the oldest first.
    const std::vector<Drop>& Drops() const { return m_drops; }
    const ZoneUser& User() const { return m_user; }

private:
    struct Fighter {
        ZoneFighter line;
        std::mt19937 random;
        int hits = 0;
        int16_t kills = 0;
        bool statusOn = false;
        bool engaged = false;
        int32_t hp = 0;
    };
    struct Landing {
        uint32_t tick = 0, actorId = 0;
        uint16_t skillId = 0;
        int16_t level = 0;
        int32_t damage = 0;
    };
    Fighter* Find(uint32_t actorId);
    int32_t Damage(Fighter& fighter);
    std::vector<packets::Bytes> Attack(Fighter& fighter, uint32_t tick, uint32_t userId,
                                       const std::vector<ZoneWandering::Place>& places);
    std::vector<packets::Bytes> Cast(Fighter& fighter, const std::vector<uint8_t>& request, uint32_t tick,
                                     uint32_t userId);
    // The actor's hit points after `damage`, and its death when they are gone.
    void Wound(Fighter& fighter, int32_t damage, const std::vector<ZoneWandering::Place>& places,
               std::vector<packets::Bytes>& out);
    std::vector<packets::Bytes> PickUp(uint32_t objectId);

    std::vector<Fighter> m_fighters;
    std::vector<ZoneHeal> m_heals;
    std::vector<Landing> m_landings;
    std::vector<Drop> m_drops;  // lying on the ground
    uint32_t m_nextDrop = 0;
    ZoneUser m_user;
};

} // namespace testserver
