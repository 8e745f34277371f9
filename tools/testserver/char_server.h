#pragma once
// A character server and a zone server for tests and manual runs.
//
// The character server sends the 4 greeting bytes (the account id) after
// 0x65, then the character list in the script's form: 0x6b with 0x8b9
// (classic), 0x448 (plain), 0x82d with 0x9a0 and a 0x99d page of 3 records
// for each 0x9a1 (paged), or 0x28b (unified). It answers 0x66 with the
// script's 0x840 map list, or with 0x71 naming the zone server; 0x841 with
// 0x71; 0x970 with 0x6d or 0x6e; 0x829 and 0x1fb with 0x6f or 0x70; 0x28f
// with 0x290, 0x8fc with 0x8fd (renaming the character when the code is
// 0), and a unified choice 0x28c with the plain list 0x448 of the chosen
// characters. An account block of the script has a list of its own, sent
// to the account that greets with its id. With a PIN in the script it checks 0x8b8: the four slot
// indices are turned back into digits by the keypad its seed lays out (the
// client's generator, with the same settings), and the answer is 0x8b9
// state 0 (accepted) or state 8 (refused, with a fresh seed).
//
// The zone server un-masks the ids of the client's zone packets, answers
// 0x958 with 0x73 or 0x2eb, and keeps every packet that came after 0x958
// (the client holds them until the accept and then releases them in order).
// --- actors appearing ---
#include "testserver/zone_appear.h"
// --- end of actors appearing ---
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testserver/script_rules.h"
#include "testserver/test_server.h"
#include "testserver/zone_moves.h"  // walking lines
#include "testserver/zone_warp.h"  // maps and warps
// --- the local world's walking actors and answers ---
#include "testserver/zone_wander.h"
#include "testserver/zone_fight.h"  // actors fighting back
#include "testserver/zone_talk.h"  // npc conversations
#include "testserver/zone_party.h"  // the user's party
#include "testserver/zone_companion.h"  // the user's companions
#include "testserver/zone_units.h"  // skill units on the ground
#include "testserver/zone_stats.h"  // the user's statistics
#include "testserver/zone_trade.h"  // the trader
#include "testserver/zone_post.h"  // the mail box and the cash shop
#include "testserver/zone_auction.h"  // the auction house, the bank and the bargain-sale answers
#include "testserver/zone_entry_queue.h"  // the battleground queues
#include "testserver/zone_shops.h"  // the NPC shops
#include "testserver/zone_storage.h"  // the storage keepers
#include "testserver/zone_cart.h"  // the user's cart and vending shop
#include "testserver/zone_npc_buys.h"  // npcs buying the user's items
#include "testserver/zone_player_shops.h"  // the money moved at other players' shops
#include "testserver/zone_skill_points.h"  // skill raises
// --- end of the local world's walking actors and answers ---

namespace testserver {

struct CharRecord {
    uint32_t id = 0;
    uint8_t slot = 0;
    std::string name;     // at most 23 bytes
    std::string map;      // the map file name, at most 15 bytes
    uint16_t job = 0;
    uint16_t level = 1;
    uint32_t deleteSeconds = 0;
    uint32_t renamesLeft = 0;   // the rename window is offered while above 0
    uint16_t renameAnswer = 0;  // the 0x8fd code a rename request gets (0: renamed)
    // The numbers the list shows, which a zone server of the same world
    // tells the client again at the entry (ZoneServer::KnowCharacters).
    uint16_t jobLevel = 1;
    uint32_t exp = 0;
    uint32_t hp = 100;  // the list shows the character whole: hit and spell points at their maximum
    uint16_t sp = 50;
    std::array<uint8_t, 6> stats{5, 5, 5, 5, 5, 5};  // Str, Agi, Vit, Int, Dex, Luk
};

struct CharScript {
    enum class ListForm { Classic, Plain, Paged, Unified };
    uint32_t accountId = 2000001;
    ListForm form = ListForm::Classic;
    uint16_t pinState = 0;  // the state of 0x8b9 after a classic list
    uint32_t pinSeed = 0x5eed;  // the keypad seed of that 0x8b9
    std::string pin;            // the account's PIN, four digits; empty: none is checked
    std::vector<CharRecord> chars;
    uint8_t zoneIp[4] = {127, 0, 0, 1};
    uint16_t zonePort = 0;  // 0: the zone server started beside it
    std::string zoneMap;    // empty: the chosen character's map
    struct MapState {
        uint32_t state = 0;
        std::string map;
    };
    std::vector<MapState> mapStates;  // sent for 0x66 instead of 0x71 when not empty
    int createRefusal = -1;           // -1: 0x6d; else 0x6e with this code
    int deleteRefusal = -1;           // -1: 0x6f; else 0x70 with this code
    uint16_t renameResult = 0;
    // Accounts with a list of their own ("account <id>" blocks), chosen by
    // the account id of 0x65; the zone lines stay the script's.
    std::vector<CharScript> accounts;
};

// The 144-byte record of a character.
std::vector<uint8_t> CharRecordBytes(const CharRecord& c);
// The answer to a rename request 0x8fc.
std::vector<uint8_t> RenameAnswer(uint16_t code);
// The list packets of each form.
std::vector<uint8_t> ClassicList(const std::vector<CharRecord>& chars);
std::vector<uint8_t> PlainList(const std::vector<CharRecord>& chars);
std::vector<uint8_t> PagedHeader(uint8_t slots);
std::vector<uint8_t> PageCount(uint32_t pages);
std::vector<uint8_t> ListPage(const std::vector<CharRecord>& chars);
std::vector<uint8_t> UnifiedList(const std::vector<CharRecord>& chars);
std::vector<uint8_t> PinState(uint32_t seed, uint32_t accountId, uint16_t state);
// True when the slot indices of a PIN packet name `pin`'s digits on the
// keypad laid out from `seed`.
bool PinMatches(const uint8_t slots[4], uint32_t seed, const std::string& pin);
std::vector<uint8_t> ZoneAddressReply(uint32_t charId, const std::string& map, const uint8_t ip[4], uint16_t port);
// 0x73 (or 0x2eb with the name-balloon value) with the packed cell.
std::vector<uint8_t> ZoneAccept(uint32_t tick, int x, int y, int dir, bool withBalloon, uint8_t balloon = 0);

class CharServer : public TestServer {
public:
    explicit CharServer(CharScript script) : m_char(std::move(script)), m_seed(m_char.pinSeed) {}
    void SetZonePort(uint16_t port) {
        if (m_char.zonePort == 0) m_char.zonePort = port;
    }
    // The outcome of each PIN check (0x8b8), in order.
    const std::vector<bool>& PinChecks() const { return m_pinChecks; }
    // Every character of every account of the script, as listed.
    std::vector<CharRecord> Characters() const;

protected:
    void OnAccept() override {}
    void OnPacket(const ReceivedPacket& packet) override;

private:
    void SendList();
    // The script of the account that greeted (0x65): its own block or the main one.
    CharScript& Active() { return m_account ? *m_account : m_char; }
    void OnRename(const std::vector<uint8_t>& packet);
    void OnUnifiedChoice(const std::vector<uint8_t>& packet);
    void SendZoneAddress(uint8_t slot);
    const CharRecord* InSlot(uint8_t slot) const;
    void CheckPin(const std::vector<uint8_t>& packet);

    CharScript m_char;
    CharScript* m_account = nullptr;  // an entry of m_char.accounts, or null
    uint32_t m_seed;  // the keypad seed the client was last sent
    std::vector<bool> m_pinChecks;
    size_t m_pagesSent = 0;
    uint8_t m_selectedSlot = 0;
};

struct ZoneScript {
    bool withBalloon = false;  // 0x2eb instead of 0x73
    uint8_t balloon = 0;
    uint32_t tick = 100000;
    int x = 0, y = 0, dir = 0;
    std::vector<uint16_t> expected;  // ids the client must send after the entry
    // --- actors appearing ---
    std::vector<ZoneAppear> appears;  // sent once the client's map is loaded (0x7d)
    std::vector<ZoneUnit> units;  // skill units, sent with the appears of their map
    // --- end of actors appearing ---
    ZoneMoves moves;                 // --- walking lines (zone_moves.h) ---
    // --- the local world's walking actors and answers ---
    std::vector<ZoneWanderer> wanderers;  // walking about once the map is loaded
    std::vector<ZoneFighter> fighters;    // fighting back when attacked
    std::vector<ZoneHeal> heals;  // healing items (zone_heal.h)
    // --- end of the local world's walking actors and answers ---
    // The at, every and on lines: answers to what came after the entry,
    // and packets on the clock that starts at the entry.
    ScriptRules rules;
    std::vector<ZoneTalk> talks;  // npc conversations (zone_talk.h)
    std::optional<ZoneParty> party;  // the user's party (zone_party.h)
    std::vector<ZoneParty> bookedParties;  // parties the user may join from the booking board
    std::vector<ZoneTrader> traders;  // players asking the user to trade (zone_trade.h)
    std::vector<ZoneShop> shops;  // NPCs selling goods (zone_shops.h)
    std::vector<ZoneStockShop> stockShops;  // NPCs selling from a limited stock
    std::vector<ZoneNpcBuyer> buyers;  // npcs buying the user's items (zone_npc_buys.h)
    ZonePost post;  // the mail box and the cash shop (zone_post.h)
    ZoneAuction auction;  // the auction house, the bank and the bargain-sale answers (zone_auction.h)
    std::vector<ZoneEntryQueue> entryQueues;  // the battleground queues (zone_entry_queue.h)
    std::vector<ZoneStorageKeeper> storages;  // NPCs keeping the user's storage (zone_storage.h)
    std::optional<ZoneCartLine> cart;  // the user's cart and vending shop (zone_cart.h)
    std::vector<ZoneCompanion> companions;  // the user's companions (zone_companion.h)
    std::optional<ZoneStats> stats;  // the user's statistics (zone_stats.h)
};

class ZoneServer : public TestServer {
public:
    explicit ZoneServer(ZoneScript script);
    // The packets that came after 0x958, in order.
    const std::vector<ReceivedPacket>& AfterEntry() const { return m_afterEntry; }
    // The script's expected ids that have not come after the entry.
    std::vector<uint16_t> Missing() const;
    // --- the local world's walking actors and answers ---
    // Walk requests for a cell the grid's route does not reach.
    int RefusedWalks() const { return m_zone.moves.refusedWalks; }
    // The user's hit points after the fighting actors' last hit.
    int32_t UserHp() const { return m_fighting.UserHp(); }
    const std::vector<ZoneFighting::Drop>& Drops() const { return m_fighting.Drops(); }
    // The user's numbers and bag as the fights, kills and heals keep them.
    const ZoneUser& User() const { return m_fighting.User(); }
    // The map changes sent on warp cells (maps and warps).
    int WarpsSent() const { return m_zone.moves.maps.warpsSent; }
    // The trade requests the traders sent.
    size_t TradeRequests() const { return m_trading.Requests(); }
    // The user's money after the NPC shops' sales.
    int32_t ShopMoney() const { return m_shops.Money(); }
    // The sign over the user's open vending shop, as players nearby see it (empty: none).
    std::string ShopSign() const { return m_cart.Sign(); }
    // The title of the last sign put up over her (kept after her shop closed).
    std::string LastShopSign() const { return m_cart.LastSign(); }
    // --- end of the local world's walking actors and answers ---
    // --- several zone servers ---
    // This server's number in its world (1: the one the character server
    // names) and the world's zone servers by number, this one among them:
    // a warp line's "server <n>" sends the user to server n.
    void JoinWorld(int number, std::map<int, ZoneServer*> servers);
    // The user is on the way here from another zone server, onto a cell of
    // `map`: the next client is taken and its entry answered on that cell.
    void ExpectArrival(const std::string& map, int x, int y);
    bool AwaitsArrival() const { return m_arrival.has_value(); }
    // The servers the warp lines send the user to (other than this one).
    std::vector<int> ServersNamed() const;
    // The users sent to another zone server (0x0092).
    int CrossingsSent() const { return m_crossingsSent; }
    // --- end of several zone servers ---
    // The characters of the world's character server: a character that
    // enters (0x0958 naming it) is told its own numbers as the list showed
    // them, right after the entry is accepted: the level (0x00B0 type 11),
    // the job level (55), the experience (0x00B1 type 1), the hit and spell
    // points and their maxima (6, 5, 8, 7); its statistics go out in place
    // of the stats line's (the line's free points stay).
    void KnowCharacters(std::vector<CharRecord> characters) { m_characters = std::move(characters); }

protected:
    void OnAccept() override;
    bool TakesAnotherClient() const override { return AwaitsArrival(); }
    void OnPacket(const ReceivedPacket& packet) override;
    // --- the local world's walking actors and answers ---
    void OnStep() override;
    // A party member's mark goes out on the cell the member stands on.
    std::vector<uint8_t> Timed(std::vector<uint8_t> bytes) override;
    // The answers of the script's on lines are noted as its timed lines
    // are: the user's numbers and bag they tell, for the fights, and a party
    // change (an invitation waits for the user's answer, a leave or a join
    // sets who is out of the party).
    void Answered(const std::vector<uint8_t>& bytes) override;
    // A skill raise answered from the skills and points sent (zone_skill_points.h).
    std::vector<std::vector<uint8_t>> RaiseSkill(const std::vector<uint8_t>& request) override;
    // The character the zone entry (0x0958) named.
    uint32_t EnteredCharacter() const override { return m_enteredChar; }

private:
    // The script's tick plus the time since the entry.
    uint32_t ServerTick() const;
    // The appear lines of the map the user is on (maps and warps).
    void SendAppearsOfMap();
    // The map change of a warp the user's walk ended on: on this server
    // (0x0091) or to another one (0x0092).
    void SendWarp(const ZoneWarp& warp);
    // Notes the user's numbers a packet tells for the skill raises and the
    // statistics.
    void NoteUser(const std::vector<uint8_t>& bytes);
    // Sends a packet that tells the client of the user's numbers, noted for
    // the fights too: the statistics, and the answers of the trader, the
    // shops and npcs buying, which change the user's bag themselves.
    void SendNoted(const std::vector<uint8_t>& bytes);
    // The fights' answers and landings (the fights keep their own numbers).
    void SendFight(std::vector<std::vector<uint8_t>> answers);
    // Notes a party leave, join or invitation the server sends.
    void NoteParty(const std::vector<uint8_t>& bytes);
    struct Arrival {
        std::string map;
        int x = 0, y = 0;
    };
    int m_number = 1;
    std::map<int, ZoneServer*> m_servers;
    std::optional<Arrival> m_arrival;
    int m_crossingsSent = 0;
    std::set<uint32_t> m_partyAway;  // members that left the party (the user's party)
    PartyInvitations m_invitations;  // sent to the user, until answered (the user's party)
    std::string m_partyName;  // the party the user stands in: the script's, or one joined since
    ZoneWandering m_wandering;
    ZoneFighting m_fighting;  // actors fighting back
    ZoneTalking m_talking;  // npc conversations
    int32_t m_money = 0;  // the user's money, which the shops and the trader take and pay
    ZoneTrading m_trading;  // the trader
    ZoneShops m_shops;  // the NPC shops
    ZoneNpcBuying m_buying;  // npcs buying the user's items
    ZonePlayerShopMoney m_playerShops;  // the money moved at other players' shops
    ZonePostOffice m_post;  // the mail box and the cash shop
    ZoneAuctionHouse m_auctionHouse;  // the auction house, the bank and the bargain-sale tool
    ZoneEntryQueues m_entryQueues;  // the battleground queues
    ZoneStorage m_storage;  // the storage keepers
    ZoneCart m_cart;  // the user's cart and vending shop
    uint32_t m_mapLoadedAt = 0;  // the cart's clock
    ZoneSkillBook m_skillBook;  // the skills and points sent, for the raises
    bool m_mapLoaded = false;  // the client sent 0x7d
    uint32_t m_enteredAt = 0;
    // --- end of the local world's walking actors and answers ---

private:
    // The numbers of the character the entry names, when the world lists it.
    void SendCharacterNumbers(const std::vector<uint8_t>& entry);
    std::vector<CharRecord> m_characters;
    uint32_t m_enteredChar = 0;
    ZoneScript m_zone;
    bool m_entered = false;
    std::vector<ReceivedPacket> m_afterEntry;
};

} // namespace testserver
