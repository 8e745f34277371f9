/*
 * Keeps the script's healing items and plays out their use. ReadHealLine fills the list while the
 * script is read, and AnswerHeal later looks up the item held at the requested inventory index in
 * that list. A match changes the user's bag and hit points in place before the replies are built,
 * so those carry the new values.
 */
#include "testserver/zone_heal.h"

#include <algorithm>

#include "packets/character_packets_params.h"
#include "packets/item_result_packets.h"
#include "packets/skill_notice_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kUseRequest = 0x0439;
constexpr int16_t kHpKind = 5;
constexpr int kHpParam = 5;
// The raise a recovery packet carries is 16 bits.
constexpr uint32_t kMostHeal = 30000;

} // namespace

std::string ReadHealLine(const std::vector<std::string>& w, std::vector<ZoneHeal>& heals) {
    constexpr const char* kUsage = "expected: heal <item id> <hp>";
    const auto item = w.size() == 3 ? Number(w[1]) : std::nullopt;
    const auto hp = w.size() == 3 ? Number(w[2]) : std::nullopt;
    // The range check comes before the narrowing to 16 bits below, so 65537 is refused instead of
    // becoming item 1.
    if (!item || *item == 0 || *item > 0xffff || !hp) return kUsage;
    if (*hp == 0 || *hp > kMostHeal) return "heal takes 1 to " + std::to_string(kMostHeal) + " hit points";
    if (std::any_of(heals.begin(), heals.end(), [&](const ZoneHeal& h) { return h.itemId == *item; }))
        return "item " + w[1] + " heals already";
    heals.push_back({uint16_t(*item), int32_t(*hp)});
    return {};
}

std::vector<packets::Bytes> AnswerHeal(const std::vector<ZoneHeal>& heals, ZoneUser& user,
                                       const std::vector<uint8_t>& p, uint32_t userId) {
    if (p.size() < 4 || (p[0] | p[1] << 8) != kUseRequest) return {};
    const uint16_t index = uint16_t(p[2] | p[3] << 8);
    ZoneHeldItem* held = user.bag.At(index);
    if (!held) return {};
    const auto heal =
        std::find_if(heals.begin(), heals.end(), [&](const ZoneHeal& h) { return h.itemId == held->itemId; });
    if (heal == heals.end()) return {};
    // An emptied stack keeps its entry in the bag, so using it again gets a failed result and
    // leaves the hit points alone.
    if (held->count <= 0) return {packets::ActorItemUse(index, held->itemId, userId, 0, 0)};
    --held->count;
    const int32_t before = user.hp;
    // With 90 of 100 hit points, a heal of 50 gives 100 and a raise of 10. The outer max keeps hit
    // points already above the maximum from being lowered.
    user.hp = std::max(before, std::min(user.maxHp, before + heal->hp));
    return {packets::Recovery(kHpKind, int16_t(user.hp - before)), packets::ParamChange(kHpParam, user.hp),
            packets::ActorItemUse(index, held->itemId, userId, int16_t(std::min(held->count, 0x7fff)), 1)};
}

} // namespace testserver
