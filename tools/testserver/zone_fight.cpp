/*
 * Reads the script's fight lines into fighter records and plays the fights out. Answer sorts a
 * client packet into a pick-up, an attack, a skill or a healing item; attacks are answered at
 * once, while a skill only opens its cast and waits in m_landings until Due is called with a late
 * enough tick. Both ways of hurting an actor that can die meet in Wound, which also brings the
 * death, the hunt count, the drop and the experience. The user's hit points and bag in m_user are
 * shared by strikes, heals, pick-ups and observed packets. Draws come from one generator per
 * fighter, so their order decides how a run goes.
 */
#include "testserver/zone_fight.h"

#include <algorithm>

#include "packets/character_packets_params.h"
#include "packets/ground_packets.h"
#include "packets/item_result_packets.h"
#include "packets/move_packets.h"
#include "packets/quest_packets.h"
#include "packets/skill_cast_packets.h"
#include "packets/skill_notice_packets.h"
#include "packets/skill_packets.h"
#include "packets/vanish_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kAttackRequest = 0x0891, kSkillRequest = 0x08A1, kPickUpRequest = 0x0878, kAction = 0x008A,
                   kParameter = 0x00B0, kStatus = 0x0196, kGroundItemGone = 0x00A1, kItemDropped = 0x009E,
                   kItemGained = 0x0990;
constexpr uint32_t kMostDamage = 30000;  // the action packet's damage is 16 bits
constexpr uint32_t kMostHp = 1000000000, kMostExp = 1000000000;
constexpr int32_t kAttackMotion = 432, kDamageMotion = 288;
constexpr int kDoubleHitEvery = 3, kStatusEvery = 5, kMissOneIn = 6;
constexpr int kDoubleHitType = 8;
constexpr uint16_t kGreyStatus = 416, kHpParameter = 5;
// Drops get object ids of their own, far from the script's.
constexpr uint32_t kFirstDropObject = 3000001;
// Bounds on what waits: skills in flight and drops lying about.
constexpr size_t kMostLandings = 16, kMostDrops = 32;

// Low byte first: 91 08 reads as 0x0891. Neither reader checks the length, so a caller must have
// made sure that at + 2 or at + 4 bytes are there.
uint16_t U16(const std::vector<uint8_t>& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& p, size_t at) { return U16(p, at) | uint32_t(U16(p, at + 2)) << 16; }

packets::Bytes Hit(uint32_t source, uint32_t target, uint32_t tick, int32_t damage, int count, int type) {
    packets::ActionArgs hit;
    hit.sourceId = source;
    hit.targetId = target;
    hit.serverTick = tick;
    hit.attackMotion = kAttackMotion;
    hit.damageMotion = kDamageMotion;
    hit.damage = damage;
    hit.count = count;
    hit.action = type;
    return packets::ActorAction(kAction, hit);
}

constexpr const char* kUsage =
    "expected: fight <actor id> damage <min> <max> [seed <n>] [hp <n>] [exp <base> <job>] [drop <item id> <count>]"
    " [hunt <quest id> <monster id> <needed>]";

// The fields after "fight <actor id>": each word and its numbers.
std::string ReadFightFields(const std::vector<std::string>& w, ZoneFighter& f) {
    // The flags refuse a second field of the same word. Hp needs none, as 0 is never taken and so
    // still means unset; seed may be repeated, and the last one counts.
    bool damage = false, exp = false, drop = false, hunt = false;
    for (size_t i = 2; i < w.size();) {
        // An unknown word counts as having one number here and is refused by the last branch
        // below.
        const size_t numbers = w[i] == "hunt" ? 3 : w[i] == "damage" || w[i] == "exp" || w[i] == "drop" ? 2 : 1;
        // The field's last number must exist: "damage 5 10" at i = 2 needs w[4], so a line of four
        // words is refused here before anything past its end is read.
        if (i + numbers >= w.size()) return kUsage;
        const auto a = Number(w[i + 1]);
        // A number the field does not have stands in as a copy of the first, so the single test
        // below covers fields of one, two and three numbers.
        const auto b = numbers >= 2 ? Number(w[i + 2]) : a;
        const auto c = numbers == 3 ? Number(w[i + 3]) : a;
        if (!a || !b || !c) return kUsage;
        if (w[i] == "damage" && !damage) {
            if (*a > *b || *b > kMostDamage) return "damage takes 0 <= min <= max <= " + std::to_string(kMostDamage);
            f.minDamage = int32_t(*a), f.maxDamage = int32_t(*b), damage = true;
        } else if (w[i] == "seed") {
            f.seed = *a;
        } else if (w[i] == "hp" && f.hp == 0) {
            if (*a == 0 || *a > kMostHp) return "hp takes 1 to " + std::to_string(kMostHp);
            f.hp = int32_t(*a);
        } else if (w[i] == "exp" && !exp) {
            if (*a > kMostExp || *b > kMostExp) return "exp takes 0 to " + std::to_string(kMostExp);
            f.baseExp = int32_t(*a), f.jobExp = int32_t(*b), exp = true;
        } else if (w[i] == "drop" && !drop) {
            if (*a == 0 || *a > 0xffff || *b == 0 || *b > 0x7fff) return "drop takes an item id and a count of 1 to 32767";
            f.dropItem = uint16_t(*a), f.dropCount = uint16_t(*b), drop = true;
        } else if (w[i] == "hunt" && !hunt) {
            if (*a == 0 || *b == 0 || *c == 0 || *c > 0x7fff) return "hunt takes a quest id, a monster id and 1 to 32767 needed";
            f.huntQuest = *a, f.huntMonster = *b, f.huntNeeded = int16_t(*c), hunt = true;
        } else {
            return kUsage;
        }
        i += 1 + numbers;
    }
    if (!damage) return kUsage;
    // Checked after the loop because the fields may come in any order. These rewards are handed
    // out in Wound, which is reached only for an actor with hit points.
    if ((exp || drop || hunt) && f.hp == 0) return "exp, drop and hunt need hp: only an actor that dies gives them";
    return {};
}

} // namespace

// The line is worked out in a local fighter and added only after the last check, so a faulty line
// leaves the list as it was.
std::string ReadFightLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears,
                          std::vector<ZoneFighter>& fighters) {
    const auto id = w.size() >= 2 ? Number(w[1]) : std::nullopt;
    if (!id) return kUsage;
    ZoneFighter fighter;
    // Set before the fields are read, so that a seed field replaces the default.
    fighter.actorId = fighter.seed = *id;
    if (std::string fault = ReadFightFields(w, fighter); !fault.empty()) return fault;
    const auto appear =
        std::find_if(appears.begin(), appears.end(), [&](const ZoneAppear& a) { return a.args.id == *id; });
    if (appear == appears.end()) return "no appear line before this one names actor " + w[1];
    if (std::any_of(fighters.begin(), fighters.end(), [&](const ZoneFighter& f) { return f.actorId == *id; }))
        return "actor " + w[1] + " fights already";
    // The cell is copied now and serves as the drop's place when the actor is not among the
    // wandering ones.
    fighter.x = appear->args.x;
    fighter.y = appear->args.y;
    fighters.push_back(fighter);
    return {};
}

ZoneFighting::ZoneFighting(const std::vector<ZoneFighter>& fighters, std::vector<ZoneHeal> heals)
    : m_heals(std::move(heals)) {
    for (const ZoneFighter& line : fighters) {
        Fighter fighter;
        fighter.line = line;
        // Each fighter has its own generator, so hitting one actor does not shift the draws of
        // another.
        fighter.random.seed(line.seed);
        fighter.hp = line.hp;
        m_fighters.push_back(fighter);
    }
}

// The pointer stays good because m_fighters is filled in the constructor and does not grow or
// shrink afterwards.
ZoneFighting::Fighter* ZoneFighting::Find(uint32_t actorId) {
    const auto fighter = std::find_if(m_fighters.begin(), m_fighters.end(),
                                      [&](const Fighter& f) { return f.line.actorId == actorId; });
    return fighter == m_fighters.end() ? nullptr : &*fighter;
}

// The line's hit points must be above 0 as well, since an actor that cannot be killed holds 0 from
// the start and would otherwise count as dead.
bool ZoneFighting::Dead(uint32_t actorId) const {
    return std::any_of(m_fighters.begin(), m_fighters.end(),
                       [&](const Fighter& f) { return f.line.actorId == actorId && f.line.hp > 0 && f.hp == 0; });
}

std::vector<packets::Bytes> ZoneFighting::Bitten(uint32_t actorId, int32_t damage) {
    if (!Find(actorId)) return {};
    // Negative damage counts as 0 and so cannot heal, and the user is left with at least 1: at 10
    // hit points, a bite of 25 leaves 1.
    m_user.hp = std::max(1, m_user.hp - std::max(0, damage));
    return {packets::ParamChange(kHpParameter, m_user.hp)};
}

bool ZoneFighting::FromTheDead(const std::vector<uint8_t>& packet) const {
    // Where each packet names the actor that acts.
    static constexpr struct {
        uint16_t id;
        size_t at;
    } kActors[] = {{0x0086, 2}, {0x008A, 2}, {0x011A, 10}, {0x013E, 2}, {0x01DE, 4}, {0x01F3, 2}};
    // The id needs two bytes here; the actor's four are checked per entry below, and a packet too
    // short for them counts as not from the dead.
    if (packet.size() < 2) return false;
    for (const auto& actor : kActors)
        if (U16(packet, 0) == actor.id && packet.size() >= actor.at + 4) return Dead(U32(packet, actor.at));
    return false;
}

std::vector<uint32_t> ZoneFighting::Engaged() const {
    std::vector<uint32_t> engaged;
    for (const Fighter& fighter : m_fighters)
        if (fighter.engaged) engaged.push_back(fighter.line.actorId);
    return engaged;
}

// The hit and kill counts, the generators and the drops on the ground carry on; only the hit
// points and the engagement start afresh.
void ZoneFighting::Revive() {
    for (Fighter& fighter : m_fighters) {
        fighter.hp = fighter.line.hp;
        fighter.engaged = false;
    }
    // Without this, a skill cast before the map was loaded anew would land on the actor that has
    // just stood up.
    m_landings.clear();
}

int32_t ZoneFighting::Damage(Fighter& fighter) {
    // The 1 added makes the maximum reachable and keeps the modulo from being by zero when both
    // ends are equal: 5 to 10 gives a span of 6, and 5 plus 0 to 5.
    const uint32_t span = uint32_t(fighter.line.maxDamage - fighter.line.minDamage) + 1;
    return fighter.line.minDamage + int32_t(fighter.random() % span);
}

// A pick-up request ends here whether or not the drop exists. An attack or skill whose target is
// no fighter, or a dead one, falls through to the healing items, as any other packet does.
std::vector<packets::Bytes> ZoneFighting::Answer(const std::vector<uint8_t>& packet, uint32_t tick, uint32_t userId,
                                                 const std::vector<ZoneWandering::Place>& places) {
    if (packet.size() < 2) return {};
    const uint16_t id = U16(packet, 0);
    if (id == kPickUpRequest && packet.size() >= 6) return PickUp(U32(packet, 2));
    if (id == kAttackRequest && packet.size() >= 6) {
        Fighter* fighter = Find(U32(packet, 2));
        if (fighter && !Dead(fighter->line.actorId)) return Attack(*fighter, tick, userId, places);
    }
    if (id == kSkillRequest && packet.size() >= 10) {
        Fighter* fighter = Find(U32(packet, 6));
        // A skill is only taken on an actor that can be killed, because its landing always reports
        // hit points through Wound.
        if (fighter && fighter->line.hp > 0 && !Dead(fighter->line.actorId)) return Cast(*fighter, packet, tick, userId);
    }
    return AnswerHeal(m_heals, m_user, packet, userId);
}

std::vector<packets::Bytes> ZoneFighting::Attack(Fighter& fighter, uint32_t tick, uint32_t userId,
                                                 const std::vector<ZoneWandering::Place>& places) {
    std::vector<packets::Bytes> out;
    const uint32_t target = fighter.line.actorId;
    // Counted before use, so the first hit is 1 and the third is the first that can be double.
    const int hit = ++fighter.hits;
    fighter.engaged = true;

    // The user's hit: every third a double hit, now and then a miss.
    const bool miss = fighter.random() % kMissOneIn == 0;
    // A miss takes no damage draw, so the next draw of this fighter goes to whatever comes after
    // it.
    const int32_t damage = miss ? 0 : Damage(fighter);
    // A miss on a third hit stays a plain miss. Otherwise a draw of 12 on hit 3 goes out as 24
    // with count 2 and type 8, and Wound is given the same 24.
    const bool twice = hit % kDoubleHitEvery == 0 && !miss;
    out.push_back(Hit(userId, target, tick, twice ? damage * 2 : damage, twice ? 2 : 1, twice ? kDoubleHitType : 0));
    if (fighter.line.hp > 0) {
        Wound(fighter, twice ? damage * 2 : damage, places, out);
        // A killed actor neither strikes back nor changes its status.
        if (fighter.hp == 0) return out;
    }

    // The actor strikes back; the user's hit points follow.
    const int32_t back = Damage(fighter);
    out.push_back(Hit(target, userId, tick, back, 1, 0));
    // On every fifth hit the refill replaces the loss: the strike is still shown, but the user
    // ends at the maximum rather than at the maximum less the strike.
    m_user.hp = hit % kStatusEvery == 0 ? m_user.maxHp : std::max(1, m_user.hp - back);
    out.push_back(packets::PacketWriter(kParameter).U16(kHpParameter).U32(uint32_t(m_user.hp)).Finish());

    // Every fifth hit greys the actor, the next one ends it.
    if (fighter.statusOn || hit % kStatusEvery == 0) {
        // Hit 5 switches the status on, hit 6 finds it on and switches it off, and it stays off
        // until hit 10.
        fighter.statusOn = !fighter.statusOn;
        out.push_back(packets::PacketWriter(kStatus).U16(kGreyStatus).U32(target).U8(fighter.statusOn ? 1 : 0).Finish());
    }
    return out;
}

std::vector<packets::Bytes> ZoneFighting::Cast(Fighter& fighter, const std::vector<uint8_t>& request, uint32_t tick,
                                               uint32_t userId) {
    // With 16 skills in flight a further request gets no answer and takes no draw.
    if (m_landings.size() >= kMostLandings) return {};
    fighter.engaged = true;
    Landing landing;
    // The sum may wrap past 32 bits; Due compares in a way that allows for it.
    landing.tick = tick + kCastMs;
    landing.actorId = fighter.line.actorId;
    landing.level = int16_t(U16(request, 2));
    landing.skillId = U16(request, 4);
    // Drawn at the cast and not at the landing, so the draws follow the order of the requests. The
    // two calls may run in either order, as only their sum is kept.
    landing.damage = Damage(fighter) + Damage(fighter);
    m_landings.push_back(landing);
    packets::SkillCastArgs cast;
    cast.casterId = userId;
    cast.targetId = landing.actorId;
    cast.skillId = landing.skillId;
    cast.castMs = kCastMs;
    return {packets::SkillCast(cast)};
}

std::vector<packets::Bytes> ZoneFighting::Due(uint32_t tick, uint32_t userId,
                                              const std::vector<ZoneWandering::Place>& places) {
    std::vector<packets::Bytes> out;
    // The signed difference survives the tick's wrap: a landing at 0xFFFFFF00 seen at 0x00000010
    // gives 272 and is due, where a plain comparison would hold it back.
    const auto due = [&](const Landing& l) { return int32_t(tick - l.tick) >= 0; };
    std::vector<Landing> landed;
    // The due landings are moved out in cast order before any is played, so each lands once. If
    // two are due on one actor and the first kills it, the second is skipped.
    std::copy_if(m_landings.begin(), m_landings.end(), std::back_inserter(landed), due);
    std::erase_if(m_landings, due);
    for (const Landing& landing : landed) {
        Fighter* fighter = Find(landing.actorId);
        if (!fighter || Dead(landing.actorId)) continue;  // it died before the skill landed
        packets::SkillUseArgs use;
        use.skillId = landing.skillId;
        use.level = landing.level;
        use.sourceId = userId;
        use.targetId = landing.actorId;
        out.push_back(packets::SkillUse(use));
        packets::SkillHitArgs hit;
        hit.skillId = landing.skillId;
        hit.sourceId = userId;
        hit.targetId = landing.actorId;
        hit.tick = tick;
        hit.sourceDelay = kAttackMotion;
        hit.targetDelay = kDamageMotion;
        hit.damage = landing.damage;
        hit.level = landing.level;
        out.push_back(packets::SkillHitWide(hit));
        Wound(*fighter, landing.damage, places, out);
    }
    return out;
}

// The packets go out in a fixed order: the gauge, then on death the vanishing, the hunt count, the
// drop and the experience. Callers push their hit first, so the client sees the blow before its
// outcome.
void ZoneFighting::Wound(Fighter& fighter, int32_t damage, const std::vector<ZoneWandering::Place>& places,
                         std::vector<packets::Bytes>& out) {
    const uint32_t id = fighter.line.actorId;
    // Stopping at exactly 0 matters, since Dead tests for 0.
    fighter.hp = std::max(0, fighter.hp - damage);
    out.push_back(packets::ActorHpGauge(id, fighter.hp, fighter.line.hp));
    if (fighter.hp > 0) return;
    out.push_back(packets::ActorVanished(id, packets::VanishReason::Died));
    fighter.statusOn = false;
    if (fighter.line.huntQuest != 0) {
        // The count stops at the number needed: with 3 needed, four deaths report 1, 2, 3 and 3.
        fighter.kills = std::min<int16_t>(int16_t(fighter.kills + 1), fighter.line.huntNeeded);
        out.push_back(packets::HuntCounts(
            0x02B5, {{fighter.line.huntQuest, fighter.line.huntMonster, fighter.line.huntNeeded, fighter.kills}}));
    }
    if (fighter.line.dropItem != 0) {
        // Starts from the appear line's cell and is replaced if the actor is listed among the
        // wandering ones.
        int x = fighter.line.x, y = fighter.line.y;
        for (const ZoneWandering::Place& place : places)
            if (place.actorId == id) x = place.x, y = place.y;
        packets::GroundItemArgs item;
        // The counter is not set back by Revive, so a new drop does not take the id of one still
        // lying about.
        item.objectId = kFirstDropObject + m_nextDrop++;
        item.itemId = fighter.line.dropItem;
        item.count = int16_t(fighter.line.dropCount);
        item.x = int16_t(x);
        item.y = int16_t(y);
        // The oldest drop makes room for the new one, and a request to pick it up then finds
        // nothing.
        if (m_drops.size() >= kMostDrops) m_drops.erase(m_drops.begin());
        m_drops.push_back({item.objectId, item.itemId, fighter.line.dropCount, item.x, item.y});
        out.push_back(packets::GroundItem(kItemDropped, item));
    }
    if (fighter.line.baseExp == 0 && fighter.line.jobExp == 0) return;
    for (packets::Bytes& gained : m_user.GainExperience(fighter.line.baseExp, fighter.line.jobExp))
        out.push_back(std::move(gained));
}

std::vector<packets::Bytes> ZoneFighting::PickUp(uint32_t objectId) {
    const auto drop = std::find_if(m_drops.begin(), m_drops.end(), [&](const Drop& d) { return d.objectId == objectId; });
    if (drop == m_drops.end()) return {};
    packets::GainedItem item;
    // The bag is asked for the index first, as the packet must name it; the bag itself learns of
    // the item from Observe below.
    item.index = m_user.bag.IndexFor(drop->itemId);
    item.itemId = drop->itemId;
    item.count = drop->count;
    const packets::Bytes gained = packets::ItemGained(kItemGained, item);
    m_user.Observe(gained);
    // Once erased, a second request for the same object gets no answer, so a drop is gained once.
    m_drops.erase(drop);
    return {packets::IdNotice(kGroundItemGone, objectId), gained};
}

} // namespace testserver
