#include "testserver/zone_fight.h"

#include <algorithm>

#include "packets/move_packets.h"
#include "packets/packet_writer.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kAttackRequest = 0x0891, kAction = 0x008A, kParameter = 0x00B0, kStatus = 0x0196;
constexpr uint32_t kMostDamage = 30000;  // the action packet's damage is 16 bits
constexpr int32_t kAttackMotion = 432, kDamageMotion = 288;
constexpr int kDoubleHitEvery = 3, kStatusEvery = 5, kMissOneIn = 6;
constexpr int kDoubleHitType = 8;
constexpr uint16_t kGreyStatus = 416, kHpParameter = 5;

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

} // namespace

std::string ReadFightLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears,
                          std::vector<ZoneFighter>& fighters) {
    constexpr const char* kUsage = "expected: fight <actor id> damage <min> <max> [seed <n>]";
    if ((w.size() != 5 && (w.size() != 7 || w[5] != "seed")) || w[2] != "damage") return kUsage;
    const auto id = Number(w[1]), least = Number(w[3]), most = Number(w[4]);
    const auto seed = w.size() == 7 ? Number(w[6]) : id;
    if (!id || !least || !most || !seed) return kUsage;
    if (*least > *most || *most > kMostDamage) return "damage takes 0 <= min <= max <= " + std::to_string(kMostDamage);
    if (std::none_of(appears.begin(), appears.end(), [&](const ZoneAppear& a) { return a.args.id == *id; }))
        return "no appear line before this one names actor " + w[1];
    if (std::any_of(fighters.begin(), fighters.end(), [&](const ZoneFighter& f) { return f.actorId == *id; }))
        return "actor " + w[1] + " fights already";
    fighters.push_back({*id, int32_t(*least), int32_t(*most), *seed});
    return {};
}

ZoneFighting::ZoneFighting(const std::vector<ZoneFighter>& fighters) {
    for (const ZoneFighter& line : fighters) {
        Fighter fighter;
        fighter.line = line;
        fighter.random.seed(line.seed);
        m_fighters.push_back(fighter);
    }
}

int32_t ZoneFighting::Damage(Fighter& fighter) {
    const uint32_t span = uint32_t(fighter.line.maxDamage - fighter.line.minDamage) + 1;
    return fighter.line.minDamage + int32_t(fighter.random() % span);
}

std::vector<std::vector<uint8_t>> ZoneFighting::Answer(const std::vector<uint8_t>& packet, uint32_t tick,
                                                       uint32_t userId) {
    std::vector<std::vector<uint8_t>> out;
    if (packet.size() < 6 || uint16_t(packet[0] | packet[1] << 8) != kAttackRequest) return out;
    const uint32_t target = uint32_t(packet[2] | packet[3] << 8 | packet[4] << 16) | uint32_t(packet[5]) << 24;
    auto fighter = std::find_if(m_fighters.begin(), m_fighters.end(),
                                [&](const Fighter& f) { return f.line.actorId == target; });
    if (fighter == m_fighters.end()) return out;
    const int hit = ++fighter->hits;

    // The user's hit: every third a double hit, now and then a miss.
    const bool miss = fighter->random() % kMissOneIn == 0;
    const int32_t damage = miss ? 0 : Damage(*fighter);
    const bool twice = hit % kDoubleHitEvery == 0 && !miss;
    out.push_back(Hit(userId, target, tick, twice ? damage * 2 : damage, twice ? 2 : 1, twice ? kDoubleHitType : 0));

    // The actor strikes back; the user's hit points follow.
    const int32_t back = Damage(*fighter);
    out.push_back(Hit(target, userId, tick, back, 1, 0));
    m_userHp = hit % kStatusEvery == 0 ? kUserHp : std::max(1, m_userHp - back);
    out.push_back(packets::PacketWriter(kParameter).U16(kHpParameter).U32(uint32_t(m_userHp)).Finish());

    // Every fifth hit greys the actor, the next one ends it.
    if (fighter->statusOn || hit % kStatusEvery == 0) {
        fighter->statusOn = !fighter->statusOn;
        out.push_back(packets::PacketWriter(kStatus).U16(kGreyStatus).U32(target).U8(fighter->statusOn ? 1 : 0).Finish());
    }
    return out;
}

} // namespace testserver
