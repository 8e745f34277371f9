#include "testserver/char_server.h"

#include <algorithm>
#include <cstring>

#include "login/pin_keypad.h"
#include "testserver/zone_emotions.h"  // the emotion shown back
#include "packets/character_packets_map.h"  // maps and warps
#include "packets/character_packets_params.h"  // the entering character's numbers
#include "packets/zone_change_packets.h"  // several zone servers

namespace testserver {
namespace {

// A zone server's connection: received ids are masked by the client's
// scrambler. It answers by the zone script's on lines, and sends its at
// and every lines, only after the entry.
ServerScript ScrambledScript(const ScriptRules& rules) {
    ServerScript script;
    script.scrambled = true;
    script.rules = rules;
    return script;
}

using Bytes = std::vector<uint8_t>;
constexpr size_t kRecordSize = 144;
constexpr uint32_t kLoopbackAddress = 0x7F000001;  // the world's servers all listen on 127.0.0.1
constexpr size_t kPageSize = 3;

void Put16(Bytes& p, size_t at, uint16_t v) { p[at] = uint8_t(v), p[at + 1] = uint8_t(v >> 8); }
void Put32(Bytes& p, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[at + size_t(i)] = uint8_t(v >> (8 * i));
}
void PutText(Bytes& p, size_t at, const std::string& text, size_t most) {
    std::memcpy(p.data() + at, text.data(), std::min(text.size(), most));
}
Bytes Head(uint16_t id, size_t size, bool withLength) {
    Bytes p(size, 0);
    Put16(p, 0, id);
    if (withLength) Put16(p, 2, uint16_t(size));
    return p;
}
// A list packet: its header, then the records.
Bytes List(uint16_t id, size_t header, const std::vector<CharRecord>& chars) {
    Bytes p = Head(id, header + kRecordSize * chars.size(), true);
    for (size_t i = 0; i < chars.size(); ++i) {
        const Bytes record = CharRecordBytes(chars[i]);
        std::memcpy(p.data() + header + i * kRecordSize, record.data(), kRecordSize);
    }
    return p;
}

} // namespace

Bytes CharRecordBytes(const CharRecord& c) {
    Bytes r(kRecordSize, 0);
    Put32(r, 0, c.id);
    Put32(r, 4, c.exp);
    Put32(r, 16, c.jobLevel);
    Put32(r, 42, c.hp), Put32(r, 46, c.hp);  // HP
    Put16(r, 50, c.sp), Put16(r, 52, c.sp);  // SP
    Put16(r, 54, 150);                       // walk speed
    Put16(r, 56, c.job);
    Put16(r, 62, c.level);
    PutText(r, 78, c.name, 23);
    for (size_t i = 0; i < 6; ++i) r[102 + i] = c.stats[i];
    r[108] = c.slot;
    PutText(r, 112, c.map, 15);
    Put32(r, 128, c.deleteSeconds);
    Put32(r, 140, c.renamesLeft);
    return r;
}

Bytes RenameAnswer(uint16_t code) {
    Bytes p = Head(0x8fd, 6, false);
    Put32(p, 2, code);
    return p;
}

Bytes ClassicList(const std::vector<CharRecord>& chars) { return List(0x6b, 27, chars); }
Bytes PlainList(const std::vector<CharRecord>& chars) { return List(0x448, 4, chars); }
Bytes ListPage(const std::vector<CharRecord>& chars) { return List(0x99d, 4, chars); }
Bytes UnifiedList(const std::vector<CharRecord>& chars) { return List(0x28b, 24, chars); }

Bytes PagedHeader(uint8_t slots) {
    Bytes p = Head(0x82d, 29, true);
    p[4] = slots, p[7] = slots, p[8] = slots;
    return p;
}

Bytes PageCount(uint32_t pages) {
    Bytes p = Head(0x9a0, 6, false);
    Put32(p, 2, pages);
    return p;
}

Bytes PinState(uint32_t seed, uint32_t accountId, uint16_t state) {
    Bytes p = Head(0x8b9, 12, false);
    Put32(p, 2, seed), Put32(p, 6, accountId), Put16(p, 10, state);
    return p;
}

Bytes ZoneAddressReply(uint32_t charId, const std::string& map, const uint8_t ip[4], uint16_t port) {
    Bytes p = Head(0x71, 28, false);
    Put32(p, 2, charId);
    PutText(p, 6, map, 16);
    std::memcpy(p.data() + 22, ip, 4);
    Put16(p, 26, port);
    return p;
}

Bytes ZoneAccept(uint32_t tick, int x, int y, int dir, bool withBalloon, uint8_t balloon) {
    Bytes p = Head(withBalloon ? 0x2eb : 0x73, withBalloon ? 13 : 11, false);
    Put32(p, 2, tick);
    p[6] = uint8_t(x >> 2);
    p[7] = uint8_t((x & 3) << 6 | (y >> 4 & 0x3f));
    p[8] = uint8_t((y & 0x0f) << 4 | (dir & 0x0f));
    if (withBalloon) p[11] = balloon;
    return p;
}

bool PinMatches(const uint8_t slots[4], uint32_t seed, const std::string& pin) {
    if (pin.size() != login::kPinRowBytes) return false;
    const login::DigitOrder order = login::ShuffleOrder(seed);
    for (size_t i = 0; i < pin.size(); ++i) {
        if (slots[i] < '0' || slots[i] > '9') return false;
        if (order[size_t(slots[i] - '0')] != pin[i] - '0') return false;
    }
    return true;
}

const CharRecord* CharServer::InSlot(uint8_t slot) const {
    for (const CharRecord& c : (m_account ? *m_account : m_char).chars)
        if (c.slot == slot) return &c;
    return nullptr;
}

void CharServer::SendList() {
    const CharScript& list = Active();
    switch (list.form) {
    case CharScript::ListForm::Classic:
        Send(ClassicList(list.chars));
        Send(PinState(m_seed, list.accountId, m_char.pinState));
        return;
    case CharScript::ListForm::Plain: Send(PlainList(list.chars)); return;
    case CharScript::ListForm::Unified: Send(UnifiedList(list.chars)); return;
    case CharScript::ListForm::Paged:
        Send(PagedHeader(9));
        // Pages of 3; a list that fills its last page ends with an empty one.
        Send(PageCount(uint32_t(list.chars.size() / kPageSize + 1)));
        return;
    }
}

void CharServer::SendZoneAddress(uint8_t slot) {
    const CharRecord* c = InSlot(slot);
    const std::string map = !m_char.zoneMap.empty() ? m_char.zoneMap : c ? c->map : std::string();
    Send(ZoneAddressReply(c ? c->id : 0, map, m_char.zoneIp, m_char.zonePort));
}

void CharServer::OnPacket(const ReceivedPacket& packet) {
    const Bytes& b = packet.bytes;
    switch (packet.id) {
    case 0x65: {
        const uint32_t greeted = b.size() >= 6 ? uint32_t(b[2] | b[3] << 8 | b[4] << 16 | uint32_t(b[5]) << 24) : 0;
        m_account = nullptr;
        for (CharScript& account : m_char.accounts)
            if (account.accountId == greeted) m_account = &account;
        Bytes greeting(4);
        Put32(greeting, 0, Active().accountId);
        Send(greeting);
        SendList();
        return;
    }
    case 0x9a1: {
        const std::vector<CharRecord>& chars = Active().chars;
        const size_t from = std::min(m_pagesSent * kPageSize, chars.size());
        const size_t to = std::min(from + kPageSize, chars.size());
        ++m_pagesSent;
        Send(ListPage({chars.begin() + long(from), chars.begin() + long(to)}));
        return;
    }
    case 0x66:
        m_selectedSlot = b[2];
        if (m_char.mapStates.empty()) return SendZoneAddress(m_selectedSlot);
        {
            Bytes p = Head(0x840, 4 + 20 * m_char.mapStates.size(), true);
            for (size_t i = 0; i < m_char.mapStates.size(); ++i) {
                Put32(p, 4 + 20 * i, m_char.mapStates[i].state);
                PutText(p, 8 + 20 * i, m_char.mapStates[i].map, 16);
            }
            Send(p);
        }
        return;
    case 0x841: return SendZoneAddress(b[2]);
    case 0x970: {
        if (m_char.createRefusal >= 0) {
            Bytes p = Head(0x6e, 3, false);
            p[2] = uint8_t(m_char.createRefusal);
            return Send(p);
        }
        CharRecord made;
        std::vector<CharRecord>& chars = Active().chars;
        made.id = 150000 + uint32_t(chars.size());
        made.name.assign(reinterpret_cast<const char*>(b.data() + 2), strnlen(reinterpret_cast<const char*>(b.data() + 2), 24));
        made.slot = b[26];
        made.map = chars.empty() ? "tarnwick01.gat" : chars.front().map;
        chars.push_back(made);
        Bytes p = Head(0x6d, 146, false);
        const Bytes record = CharRecordBytes(made);
        std::memcpy(p.data() + 2, record.data(), kRecordSize);
        return Send(p);
    }
    case 0x829:
    case 0x1fb:
        if (m_char.deleteRefusal >= 0) {
            Bytes p = Head(0x70, 3, false);
            p[2] = uint8_t(m_char.deleteRefusal);
            return Send(p);
        }
        return Send(Head(0x6f, 2, false));
    case 0x8b8: return CheckPin(b);
    case 0x8fc: return OnRename(b);
    case 0x28c: return OnUnifiedChoice(b);
    case 0x28f: {
        Bytes p = Head(0x290, 4, false);
        Put16(p, 2, m_char.renameResult);
        return Send(p);
    }
    default: return;
    }
}

std::vector<CharRecord> CharServer::Characters() const {
    std::vector<CharRecord> all = m_char.chars;
    for (const CharScript& account : m_char.accounts) all.insert(all.end(), account.chars.begin(), account.chars.end());
    return all;
}

void CharServer::OnRename(const Bytes& packet) {
    if (packet.size() < 30) return;
    const uint32_t id = uint32_t(packet[2] | packet[3] << 8 | packet[4] << 16 | uint32_t(packet[5]) << 24);
    for (CharRecord& c : Active().chars) {
        if (c.id != id) continue;
        if (c.renamesLeft == 0) return Send(RenameAnswer(1));  // renaming is not allowed now
        if (c.renameAnswer == 0) {
            c.name.assign(reinterpret_cast<const char*>(packet.data() + 6), strnlen(reinterpret_cast<const char*>(packet.data() + 6), 23));
            --c.renamesLeft;
        }
        return Send(RenameAnswer(c.renameAnswer));
    }
    Send(RenameAnswer(1));
}

void CharServer::OnUnifiedChoice(const Bytes& packet) {
    if (packet.size() < 46) return;
    const auto at = [&packet](size_t i) {
        return uint32_t(packet[i] | packet[i + 1] << 8 | packet[i + 2] << 16 | uint32_t(packet[i + 3]) << 24);
    };
    const uint32_t count = std::min<uint32_t>(at(6), 9);
    std::vector<CharRecord> chosen;
    for (uint32_t i = 0; i < count; ++i)
        for (const CharRecord& c : Active().chars)
            if (c.id == at(10 + 4 * i)) chosen.push_back(c);
    // The chosen characters stay the account's list from now on.
    Active().chars = chosen;
    Send(PlainList(chosen));
}

void CharServer::CheckPin(const Bytes& packet) {
    constexpr uint16_t kAccepted = 0, kRefused = 8;
    if (m_char.pin.empty() || packet.size() < 10) return;
    uint32_t accountId = 0;
    std::memcpy(&accountId, packet.data() + 2, 4);
    const bool matches = accountId == m_char.accountId && PinMatches(packet.data() + 6, m_seed, m_char.pin);
    m_pinChecks.push_back(matches);
    // A refusal lays the next keypad out afresh.
    if (!matches) m_seed = login::CSecondPwdRandom(m_seed).Next();
    Send(PinState(m_seed, m_char.accountId, matches ? kAccepted : kRefused));
}

ZoneServer::ZoneServer(ZoneScript script)
    : TestServer(ScrambledScript(script.rules)), m_wandering(script.wanderers), m_fighting(script.fighters, script.heals),
      m_talking(script.talks), m_money(StartingMoney(script.rules)),
      m_trading(script.traders, m_money, m_fighting.Bag()), m_shops(script.shops, m_money, &m_fighting.Bag(), script.stockShops),
      m_buying(script.buyers, m_fighting.Bag(), m_money), m_playerShops(m_money), m_post(script.post, m_money, m_fighting.Bag()), m_auctionHouse(script.auction, m_money),
      m_entryQueues(script.entryQueues),
      m_storage(script.storages, m_fighting.Bag()), m_cart(script.cart, m_fighting.Bag(), m_storage), m_zone(script) {
    // The bag the script starts with, before its line goes out.
    m_fighting.Bag() = HeldAtStart(script.rules);
    if (m_zone.party) m_partyName = m_zone.party->name;
}

std::vector<uint16_t> ZoneServer::Missing() const {
    std::vector<uint16_t> missing;
    for (const uint16_t id : m_zone.expected)
        if (std::none_of(m_afterEntry.begin(), m_afterEntry.end(), [id](const ReceivedPacket& p) { return p.id == id; }))
            missing.push_back(id);
    return missing;
}

void ZoneServer::OnPacket(const ReceivedPacket& packet) {
    // --- walking lines ---
    for (const auto& reply : AnswerZoneMoves(m_zone.moves, packet.bytes, ServerTick(), m_zone.x, m_zone.y)) Send(reply);
    // --- end of walking lines ---
    if (m_entered) {
        m_afterEntry.push_back(packet);
        if (packet.id == 0x7D) SendAppearsOfMap();  // actors appearing
        if (packet.id == 0x7D) m_wandering.Start(ServerTick());  // the local world's walking actors
        const ZoneParty* party = FindParty(m_zone.party, m_zone.bookedParties, m_partyName);  // the user's party
        if (packet.id == 0x7D && party) Send(PartyStream(*party, m_zone.moves.maps.current));
        if (const auto joined = m_invitations.Accepted(packet.bytes))
            if ((party = FindParty(m_zone.party, m_zone.bookedParties, *joined))) {
                m_partyName = *joined;
                m_partyAway.clear();
                Send(PartyStream(*party, m_zone.moves.maps.current));
            }
        if (packet.id == 0x7D && m_zone.stats) SendNoted(StatsStream(*m_zone.stats));  // the user's statistics
        if (m_zone.stats)
            for (const auto& answer : AnswerStatRaise(*m_zone.stats, packet.bytes)) SendNoted(answer);
        if (packet.id == 0x7D && !m_mapLoaded) m_mapLoadedAt = ClockMs();  // the cart's clock
        if (packet.id == 0x7D) m_mapLoaded = true;  // the trader
        // The trader, the NPC shops and npcs buying the user's items: what they
        // give and take is the user's, for the fights and heals too.
        for (const auto& answer : m_trading.Answer(packet.bytes)) SendNoted(answer);
        for (const auto& answer : m_shops.Answer(packet.bytes)) SendNoted(answer);
        for (const auto& answer : m_buying.Answer(packet.bytes)) SendNoted(answer);
        for (const auto& answer : m_playerShops.Answer(packet.bytes)) SendNoted(answer);  // players' shops
        for (const auto& answer : m_post.Answer(packet.bytes)) SendNoted(answer);  // the mail box and the cash shop
        for (const auto& answer : m_auctionHouse.Answer(packet.bytes)) SendNoted(answer);  // auctions and the bank
        for (const auto& answer : m_entryQueues.Answer(packet.bytes)) Send(answer);  // the battleground queues
        for (const auto& answer : m_storage.Answer(packet.bytes)) SendNoted(answer);  // the storage keepers
        for (const auto& answer : m_cart.Answer(packet.bytes)) SendNoted(answer);  // the cart and vending shop
        SendFight(m_fighting.Answer(packet.bytes, ServerTick(), m_zone.moves.accountId, m_wandering.Places()));
        for (uint32_t fought : m_fighting.Engaged()) m_wandering.Hold(fought);  // it stands its ground
        // The emotion shown back over the user.
        if (const auto emotion = AnswerEmotion(m_zone.moves.accountId, packet.bytes); !emotion.empty()) Send(emotion);
        AnswerByRules(packet);
        for (const auto& answer : m_playerShops.TakeSettled()) SendNoted(answer);  // a sale's money
        for (const auto& answer : m_talking.Answer(packet.id, packet.bytes)) Send(answer);  // npc conversations
        for (const auto& walk : AnswerCompanionWalk(m_zone.companions, packet.bytes, ServerTick(), m_zone.x, m_zone.y,
                                                    m_zone.moves.grid.get()))
            Send(walk);  // the companion's walks
        m_skillBook.Renamed(packet.bytes);  // the homunculus's new name, in every status after
        return;
    }
    if (packet.id != 0x958) return;
    if (m_arrival) {  // several zone servers
        m_zone.x = m_arrival->x, m_zone.y = m_arrival->y;
        ArriveOnMap(m_zone.moves, m_arrival->map);
        m_arrival.reset();
    }
    m_entered = true;
    if (packet.bytes.size() >= 10)
        m_enteredChar = uint32_t(packet.bytes[6] | packet.bytes[7] << 8 | packet.bytes[8] << 16) |
                        uint32_t(packet.bytes[9]) << 24;
    m_enteredAt = ClockMs();  // the local world's walking actors and answers
    Send(ZoneAccept(m_zone.tick, m_zone.x, m_zone.y, m_zone.dir, m_zone.withBalloon, m_zone.balloon));
    SendCharacterNumbers(packet.bytes);
    StartScriptClock();
}

void ZoneServer::SendCharacterNumbers(const std::vector<uint8_t>& entry) {
    if (entry.size() < 10) return;
    const uint32_t id = uint32_t(entry[6] | entry[7] << 8 | entry[8] << 16) | uint32_t(entry[9]) << 24;
    const auto c = std::find_if(m_characters.begin(), m_characters.end(), [id](const CharRecord& r) { return r.id == id; });
    if (c == m_characters.end()) return;
    // Level, job level, experience, hit points and spell points (maxima first).
    const std::pair<int, int32_t> numbers[] = {{11, c->level}, {55, c->jobLevel}, {1, int32_t(c->exp)},
                                               {6, int32_t(c->hp)}, {5, int32_t(c->hp)}, {8, c->sp}, {7, c->sp}};
    for (const auto& [type, value] : numbers) SendNoted(packets::ParamLine(type, value));
    if (m_zone.stats) m_zone.stats->values = c->stats;
}

// --- the local world's walking actors and answers ---
uint32_t ZoneServer::ServerTick() const { return m_entered ? m_zone.tick + (ClockMs() - m_enteredAt) : m_zone.tick; }

void ZoneServer::OnStep() {
    if (auto warp = TakeDueWarp(m_zone.moves, ServerTick(), m_zone.x, m_zone.y)) SendWarp(*warp);  // maps and warps
    if (auto attack = DueZoneAttack(m_zone.moves, ServerTick()); attack && !m_fighting.FromTheDead(*attack)) {
        Send(*attack);  // the timed attack on the user, while the attacker lives
        SendFight(m_fighting.Bitten(m_zone.moves.attackerId, m_zone.moves.attackDamage));  // a fighter's bite
    }
    SendFight(m_fighting.Due(ServerTick(), m_zone.moves.accountId, m_wandering.Places()));  // skills landing
    if (m_mapLoaded)  // the cart and vending shop
        for (const auto& packet : m_cart.Due(ClockMs() - m_mapLoadedAt, m_zone.moves.accountId)) SendNoted(packet);
    if (m_mapLoaded)  // the trader
        for (const auto& request : m_trading.Due(m_zone.x, m_zone.y, m_zone.moves.maps, m_wandering.Places()))
            Send(request);
    if (!m_zone.moves.grid) return;
    for (const auto& walk : m_wandering.Due(ServerTick(), *m_zone.moves.grid, m_zone.moves.maps.current))
        if (!m_fighting.FromTheDead(walk)) Send(walk);  // the dead walk no more
}

void ZoneServer::NoteUser(const std::vector<uint8_t>& bytes) {
    m_skillBook.Observe(bytes);
    // Status points a level-up gave are the statistics' to spend.
    if (m_zone.stats && bytes.size() >= 8 && (bytes[0] | bytes[1] << 8) == 0x00B0 && (bytes[2] | bytes[3] << 8) == 9)
        m_zone.stats->points = int16_t(std::clamp(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24, 0, 0x7fff));
}

void ZoneServer::SendNoted(const std::vector<uint8_t>& bytes) {
    NoteUser(bytes);
    m_fighting.ObserveNumbers(bytes);
    Send(bytes);
}

void ZoneServer::SendFight(std::vector<std::vector<uint8_t>> answers) {
    for (const auto& answer : answers) {
        NoteUser(answer);
        Send(answer);
    }
}

// --- the user's party ---
// A member out of the party (since its party-leave) has no mark until it
// joins again.
std::vector<uint8_t> ZoneServer::Timed(std::vector<uint8_t> bytes) {
    if (m_fighting.FromTheDead(bytes)) return {};  // a killed actor's lines rest
    m_skillBook.Restate(bytes);  // the homunculus's points left
    NoteUser(bytes);  // skill raises and statistics
    m_fighting.Observe(bytes);  // the user's numbers for fights and heals
    NoteParty(bytes);
    const uint32_t member = PartyMarkActor(bytes);
    if (member == 0) return bytes;
    // Out of the party, the user sees no member's mark.
    if (m_partyAway.count(member) || m_partyAway.count(m_zone.moves.accountId)) return {};
    for (const ZoneWandering::Place& place : m_wandering.Places())
        if (place.actorId == member) PlacePartyMark(bytes, place.x, place.y);
    return bytes;
}

void ZoneServer::Answered(const std::vector<uint8_t>& bytes) {
    m_skillBook.Observe(bytes);  // a skill list sent as an answer (the homunculus's)
    m_fighting.Observe(bytes);
    m_playerShops.Sent(bytes);
    NoteParty(bytes);
}

void ZoneServer::NoteParty(const std::vector<uint8_t>& bytes) {
    if (const uint32_t left = PartyLeaver(bytes)) m_partyAway.insert(left);
    if (const uint32_t joined = PartyJoiner(bytes)) m_partyAway.erase(joined);
    m_invitations.Sent(bytes);
}
// --- end of the user's party ---

// --- skill raises ---
std::vector<std::vector<uint8_t>> ZoneServer::RaiseSkill(const std::vector<uint8_t>& request) {
    std::vector<std::vector<uint8_t>> answers = m_skillBook.Raise(request);
    for (const auto& answer : answers) m_fighting.Observe(answer);  // the skill points left
    return answers;
}
// --- end of skill raises ---

// --- maps and warps ---
void ZoneServer::SendAppearsOfMap() {
    std::vector<ZoneAppear> here;
    for (const ZoneAppear& appear : m_zone.appears)
        if (OnCurrentMap(m_zone.moves.maps, appear.map)) here.push_back(appear);
    m_fighting.Revive();  // the fallen stand again
    m_wandering.ReleaseAll();  // and go about as before
    // An actor walking in starts its walk as it is sent.
    for (ZoneAppear& appear : here) appear.args.moveStartTime = ServerTick();
    if (!here.empty()) Send(AppearStream(here));
    // The user's companions come along onto every map.
    for (ZoneCompanion& companion : m_zone.companions) {
        // Its status carries the skill points left after the raises so far.
        std::vector<uint8_t> status = CompanionStatus(companion);
        m_skillBook.Restate(status);
        m_skillBook.Observe(status);
        Send(CompanionStream(companion, m_zone.x, m_zone.y, status));
        PlaceCompanion(companion, m_zone.x, m_zone.y);
    }
    for (const ZoneUnit& unit : m_zone.units)
        if (OnCurrentMap(m_zone.moves.maps, unit.map)) Send(unit.packet);
}
// --- end of maps and warps ---
// --- end of the local world's walking actors and answers ---

// --- several zone servers ---
void ZoneServer::OnAccept() {
    // A user coming back enters again; the map is loaded anew.
    m_entered = false;
    m_mapLoaded = false;
}

void ZoneServer::JoinWorld(int number, std::map<int, ZoneServer*> servers) {
    m_number = number;
    m_servers = std::move(servers);
}

void ZoneServer::ExpectArrival(const std::string& map, int x, int y) { m_arrival = Arrival{map, x, y}; }

std::vector<int> ZoneServer::ServersNamed() const {
    std::set<int> named;
    for (const ZoneWarp& warp : m_zone.moves.maps.warps)
        if (warp.server != 0 && warp.server != m_number) named.insert(warp.server);
    return {named.begin(), named.end()};
}

void ZoneServer::SendWarp(const ZoneWarp& warp) {
    const std::string file = warp.toMap + ".gat";
    if (warp.server == 0 || warp.server == m_number) return Send(packets::MapChange(file, warp.toX, warp.toY));
    const auto next = m_servers.find(warp.server);
    if (next == m_servers.end()) return;  // the world names no such server: the user stays
    next->second->ExpectArrival(warp.toMap, warp.toX, warp.toY);
    Send(packets::ZoneServerChange(file, warp.toX, warp.toY, kLoopbackAddress, next->second->Port()));
    ++m_crossingsSent;
}
// --- end of several zone servers ---

} // namespace testserver
