// The game mode's snapshot chunks of a replay: what stands and lies on the
// map when a recording starts (actors, ground items, skill objects), the
// action lock, the running status timers and the names, emblems and guild
// of the scene. Actors, items and skill objects are written as images of
// the packets that made them and read back through those packets'
// handlers, so playback builds them exactly as the live client did.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "actors/ground_item.h"
#include "actors/pc.h"
#include "actors/player.h"
#include "actors/skills/skill.h"
#include "data/tables/guild_info.h"
#include "files/emblem_file.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/move_unpack.h"
#include "net/net_alerts.h"
#include "platform/core/fs.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "ui/balloon/ui_title_boxes.h"
#include "world/world.h"

namespace {

// Each builder here copies live state into a list of tagged records, opened by its block tag and
// closed by that tag plus one, and a matching restore function walks the list with
// ReadTaggedRecordList. Records that are packet images go to m_pump after a check of their length;
// the action lock, status timers, name cache and guild values are set directly. A chunk built
// without a world still has both its marks, so it reads back as an empty list. The restore
// functions return the bytes consumed, or -1 when the list does not open with the expected tag.
constexpr uint16_t kActorsBlock = 10000, kGameBlock = 13000, kActionLockBlock = 14000, kGroundItemsBlock = 15000,
                   kSkillObjectsBlock = 17000, kStatusTimersBlock = 19000;
constexpr uint16_t kRoomTitleRecord = 201, kShopTitleRecord = 202, kStoreTitleRecord = 204;
constexpr uint16_t kProgressRecord = 203, kSkillObjectRecord = 205, kGraffitiRecord = 206, kGroundItemRecord = 207,
                   kWalkingActorRecord = 208, kStandingActorRecord = 210;
constexpr uint16_t kEmblemRecord = 13002, kActorInfoRecord = 13003, kGuildIdRecord = 13004,
                   kEmblemVersionRecord = 13005, kActionLockRecord = 14011, kStatusTimerRecord = 19011;
constexpr uint16_t kWalkingAppear = 0x0856, kStandingAppear = 0x0857, kProgressPacket = 0x02F0,
                   kGroundItemPacket = 0x009D, kSkillObjectPacket = 0x011F, kRoomSignPacket = 0x00D7,
                   kShopTitlePacket = 0x0131, kStoreTitlePacket = 0x0814;
// These sizes are the sums of the Put widths in the builders, as in 2 + 4 + 80 = 86 for a shop
// title. A field added to a builder must be counted here too, or the length checks on restoring
// drop its records.
constexpr size_t kWalkingFixed = 71, kStandingFixed = 65, kProgressBytes = 10, kGroundItemBytes = 17,
                 kSkillObjectBytes = 16, kGraffitiBytes = 97, kRoomSignFixed = 17, kShopTitleField = 80,
                 kShopTitleBytes = 6 + kShopTitleField;
constexpr int kWalking = 1, kDead = 3, kSitting = 6;
// As an end tick this value marks a status without an end. It is stored unchanged instead of being
// turned into time left, and no timer is set for it on restoring.
constexpr uint32_t kUnlimited = 999999;
constexpr size_t kLongestEmblem = 1 << 20;
// An actor information entry: its id and four texts.
constexpr int kInfoTexts = 4;

// Little-endian numbers appended to a byte image.
struct Bytes {
    std::vector<uint8_t> out;
    // Only the low width bytes are kept, lowest first: 300 in one byte becomes 44, and -1 in two
    // bytes becomes FF FF. The return value lets calls be chained in packet order.
    Bytes& Put(int64_t value, int width) {
        for (int i = 0; i < width; ++i) out.push_back(uint8_t(uint64_t(value) >> (8 * i)));
        return *this;
    }
    Bytes& Raw(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
        return *this;
    }
};

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Append(std::vector<uint8_t>& block, uint16_t tag, const std::vector<uint8_t>& data) {
    AppendTaggedRecord(block, tag, data.data(), uint32_t(data.size()));
}

// A packet image handed to its handler, cut to the buffer its record
// type allows.
void DispatchImage(CPacketPump& pump, const TaggedRecord& record, size_t buffer) {
    const size_t size = std::min<size_t>(record.header.length, buffer);
    // A packet needs at least the two bytes of its id to find a handler.
    if (size < 2) return;
    std::vector<uint8_t> image(record.data, record.data + size);
    pump.Dispatch(image.data(), int(image.size()));
}

// A variable packet image whose length word must say its own size.
void DispatchSizedImage(CPacketPump& pump, const TaggedRecord& record, size_t fixed) {
    // The first test also guarantees that bytes 2 and 3 exist for the length word read next, since
    // every fixed size passed in is above 4. Above 0xFFFF the two-byte word could not state the
    // length.
    if (record.header.length < fixed || record.header.length > 0xFFFF) return;
    if ((record.data[2] | record.data[3] << 8) != int(record.header.length)) return;
    std::vector<uint8_t> image(record.data, record.data + record.header.length);
    pump.Dispatch(image.data(), int(image.size()));
}

int Consumed(const TaggedListResult& result) { return result.Opened() ? int(result.consumed) : -1; }

// The number that ends four bytes before the end of the text, from the
// blank before it (or the text's start): at most seven characters.
int32_t CountOfLabel(const std::string& text) {
    // Unsigned subtraction would wrap for a text shorter than four characters.
    if (text.size() < 4) return 0;
    // The number's last digit is expected here, with three characters after it. For "Potion 12
    // ea", twelve characters long, last is 8 and the blank before it is at 6, so first is 7 and
    // the digits are "12".
    const size_t last = text.size() - 4;
    size_t first = text.rfind(' ', last);
    first = first == std::string::npos ? 0 : first + 1;
    // This happens when the blank itself stands at last, leaving no number to read; the count is
    // then 0.
    if (first > last) return 0;
    // Seven digits give at most 9999999, so the sum below cannot overflow an int32_t.
    const std::string digits = text.substr(first, std::min<size_t>(last - first + 1, 7));
    int32_t count = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        count = count * 10 + (c - '0');
    }
    return count;
}

// The titles an actor shows over its head, as the packets that put them
// there: its chat room's sign (the room's values and title) and its
// vending and buying shops' titles (an 80-byte field).
void AppendTitleRecords(std::vector<uint8_t>& block, const CGameActor& actor) {
    // The cast gives null for an actor without a balloon and for a balloon of another kind, so
    // only a chat room sign gets a record.
    if (const auto* room = dynamic_cast<const UIChatRoomTitle*>(actor.m_nameBalloon)) {
        const CHATROOM_INFO& info = room->m_room;
        Bytes p;
        // The length word counts the whole image, so a two-letter title gives 17 + 2 = 19;
        // DispatchSizedImage drops the record if the two disagree.
        p.Put(kRoomSignPacket, 2).Put(int64_t(kRoomSignFixed + info.title.size()), 2).Put(actor.m_id, 4);
        p.Put(info.roomId, 4).Put(info.memberLimit, 2).Put(info.currentMembers, 2).Put(info.type, 1);
        Append(block, kRoomTitleRecord, p.Raw(info.title.data(), info.title.size()).out);
    }
    const std::pair<const UIWindow*, std::pair<uint16_t, uint16_t>> shops[] = {
        {actor.m_nameBalloon2, {kShopTitleRecord, kShopTitlePacket}},
        {actor.m_nameBalloon3, {kStoreTitleRecord, kStoreTitlePacket}}};
    for (const auto& [window, tagAndPacket] : shops) {
        const auto* shop = dynamic_cast<const UIMerchantShopTitle*>(window);
        if (!shop) continue;
        // The array starts as zeros, so a short title is padded and the record is always 86 bytes,
        // the one length RestoreActorsSnapshot accepts. A longer title is cut at 80.
        char field[kShopTitleField] = {};
        std::memcpy(field, shop->m_title.data(), std::min(shop->m_title.size(), sizeof field));
        Bytes p;
        p.Put(tagAndPacket.second, 2).Put(actor.m_id, 4).Raw(field, sizeof field);
        Append(block, tagAndPacket.first, p.out);
    }
}

} // namespace

// --- Actors (chunk 14) ---

std::vector<uint8_t> CGameMode::BuildActorAppearPacket(const CGameActor& actor) const {
    // This one test selects the packet form throughout. The walking form adds a start time (4
    // bytes) and a move (6) where the standing form has a cell (3) and a state byte (1), which is
    // the difference between 71 and 65.
    const bool walking = actor.m_state == kWalking;
    const auto* pc = dynamic_cast<const CPc*>(&actor);
    const auto name = m_actorNameCache.find(int32_t(actor.m_id));
    // Only a name already in the cache can be written. Otherwise the name is empty and the packet
    // ends at its fixed size.
    const std::string shownName = name == m_actorNameCache.end() ? std::string() : name->second;
    const size_t fixed = walking ? kWalkingFixed : kStandingFixed;
    int32_t cellX = 0, cellY = 0, subX = 0, subY = 0;
    WorldToCellFine(actor.m_position[0], actor.m_position[2], cellX, cellY, subX, subY);
    Bytes p;
    // The Put calls from here on are the packet's layout: their order and widths must stay as the
    // handler of the packet reads them.
    p.Put(walking ? kWalkingAppear : kStandingAppear, 2).Put(int64_t(fixed + shownName.size()), 2);
    p.Put(actor.m_actorKind, 1).Put(actor.m_id, 4).Put(actor.m_moveSpeed, 2).Put(actor.m_bodyState, 2);
    p.Put(actor.m_healthState, 2).Put(actor.m_effectState, 4).Put(actor.m_job, 2).Put(pc ? pc->m_head : 0, 2);
    // The weapon fills the low half of one number and the shield the high half: weapon 5 with
    // shield 2 gives 0x00020005. Actors that are not a CPc have no such looks and get 0.
    p.Put(pc ? pc->m_weapon | pc->m_shield << 16 : 0, 4).Put(pc ? pc->m_accessory1 : 0, 2);
    if (walking) p.Put(actor.m_pathStartTime, 4);
    p.Put(pc ? pc->m_accessory2 : 0, 2).Put(pc ? pc->m_accessory3 : 0, 2).Put(pc ? pc->m_headPalette : 0, 2);
    // A negative robe is written as 0; put as it is, -1 would come out as 65535 in two bytes.
    p.Put(pc ? pc->m_bodyPalette : 0, 2).Put(pc ? pc->m_headDir : 0, 2).Put(pc ? std::max(pc->m_robe, 0) : 0, 2);
    // A player character keeps its mark value and effect flags; other
    // actors keep neither, so theirs are written 0.
    p.Put(actor.m_guildId, 4).Put(actor.m_emblemVersion, 2).Put(pc ? pc->m_markValue : 0, 2);
    p.Put(pc ? pc->m_markValue2 : 0, 4).Put(actor.m_pickTag, 1).Put(actor.m_sex, 1);
    if (walking) {
        uint8_t move[6];
        // The move runs from the cell of the actor's present position to its destination, with the
        // offsets inside the cell packed along.
        game::PackMove(move, cellX, cellY, actor.m_destCellX, actor.m_destCellY, subX, subY);
        p.Raw(move, sizeof move);
    } else {
        // Degrees become one of eight directions, half a turn on: a rotation of 0 gives 180 / 45 =
        // 4, 90 gives 6, and 180 gives 8, which the mask wraps to 0. Angles between two steps
        // round down.
        const int facing = (int(std::lround(actor.m_rotation)) + 180) / 45 & 7;
        uint8_t cell[3];
        game::PackCell(cell, cellX, cellY, facing);
        p.Raw(cell, sizeof cell);
    }
    p.Put(actor.m_xSize, 1).Put(actor.m_ySize, 1);
    // The standing form also covers dead (1) and sitting (2) actors; every other state that is not
    // walking is written as 0.
    if (!walking) p.Put(actor.m_state == kDead ? 1 : actor.m_state == kSitting ? 2 : 0, 1);
    p.Put(actor.m_level, 2).Put(actor.m_fontType, 2).Raw(shownName.data(), shownName.size());
    // A member of a local object is not moved implicitly on return, so without std::move the bytes
    // would be copied.
    return std::move(p.out);
}

std::vector<uint8_t> CGameMode::BuildActorsSnapshot() const {
    std::vector<uint8_t> block;
    AppendTaggedRecord(block, kActorsBlock, nullptr, 0);
    if (m_world) {
        for (CAbleToMakeEffect* object : m_world->m_actors)
            if (const auto* actor = dynamic_cast<const CGameActor*>(object)) {
                // The tag follows the same state test as BuildActorAppearPacket, so that restoring
                // checks each image against the fixed size of its own form.
                Append(block, actor->m_state == kWalking ? kWalkingActorRecord : kStandingActorRecord,
                       BuildActorAppearPacket(*actor));
                // The titles come after the actor's own record because their packets name it by
                // id, and playback handles records in list order.
                AppendTitleRecords(block, *actor);
            }
        // The bar packet shows its bar over the user's own character, so
        // only the user's running bar is written.
        const CPlayer* player = m_world->m_player;
        // Comparing the times first keeps the unsigned subtraction below from wrapping.
        if (player && player->m_progressBar && player->m_progressEndTime > player->m_progressStartTime) {
            // This is the bar's full length, not the time left, in whole seconds: 2500 ms is
            // written as 2.
            const uint32_t seconds = (player->m_progressEndTime - player->m_progressStartTime) / 1000;
            Append(block, kProgressRecord, Bytes().Put(kProgressPacket, 2).Put(0, 4).Put(seconds, 4).out);
        }
    }
    AppendTaggedRecord(block, kActorsBlock + 1, nullptr, 0);
    return block;
}

int CGameMode::RestoreActorsSnapshot(const std::vector<uint8_t>& bytes) {
    // Bytes that hold no more than a single header cannot contain both marks of the list.
    if (bytes.size() < kTaggedRecordHeader + 1) return -1;
    return Consumed(ReadTaggedRecordList(bytes, kActorsBlock, [this](const TaggedRecord& record) {
        // Variable images are checked against their own length word, while the others must have
        // their one exact size. A record that fails its check, or has an unknown tag, is skipped
        // and the reading goes on.
        switch (record.header.tag) {
        case kWalkingActorRecord: DispatchSizedImage(m_pump, record, kWalkingFixed); break;
        case kStandingActorRecord: DispatchSizedImage(m_pump, record, kStandingFixed); break;
        case kRoomTitleRecord: DispatchSizedImage(m_pump, record, kRoomSignFixed); break;
        case kShopTitleRecord:
        case kStoreTitleRecord:
            if (record.header.length == kShopTitleBytes) DispatchImage(m_pump, record, kShopTitleBytes);
            break;
        case kProgressRecord:
            if (record.header.length == kProgressBytes) DispatchImage(m_pump, record, kProgressBytes);
            break;
        default: break;
        }
    }));
}

// --- Ground items (chunk 15) and skill objects (chunk 16) ---

std::vector<uint8_t> CGameMode::BuildGroundItemsSnapshot() const {
    std::vector<uint8_t> block;
    AppendTaggedRecord(block, kGroundItemsBlock, nullptr, 0);
    if (m_world)
        for (const CItem* item : m_world->m_items) {
            int32_t cellX = 0, cellY = 0, subX = 0, subY = 0;
            WorldToCellFine(item->m_position[0], item->m_position[2], cellX, cellY, subX, subY);
            Bytes p;
            p.Put(kGroundItemPacket, 2).Put(item->m_id, 4).Put(item->m_itemIdShort, 2).Put(item->m_identified, 1);
            // The amount is taken from the item's label text, so it depends on the label keeping
            // the form CountOfLabel expects. Cell and offsets together keep the item's spot within
            // its cell.
            p.Put(cellX, 2).Put(cellY, 2).Put(CountOfLabel(item->m_label), 2).Put(subX, 1).Put(subY, 1);
            Append(block, kGroundItemRecord, p.out);
        }
    AppendTaggedRecord(block, kGroundItemsBlock + 1, nullptr, 0);
    return block;
}

int CGameMode::RestoreGroundItems(const std::vector<uint8_t>& bytes) {
    return Consumed(ReadTaggedRecordList(bytes, kGroundItemsBlock, [this](const TaggedRecord& record) {
        // Any other length is skipped, so the handler receives only complete 17-byte images.
        if (record.header.tag == kGroundItemRecord && record.header.length == kGroundItemBytes)
            DispatchImage(m_pump, record, kGroundItemBytes);
    }));
}

std::vector<uint8_t> CGameMode::BuildSkillObjectsSnapshot() const {
    std::vector<uint8_t> block;
    AppendTaggedRecord(block, kSkillObjectsBlock, nullptr, 0);
    if (m_world)
        for (const CSkill* skill : m_world->m_skills) {
            int32_t cellX = 0, cellY = 0;
            // Unlike ground items, skill objects are stored by whole cell, without the offsets
            // inside it.
            WorldToCell(skill->m_position[0], skill->m_position[2], cellX, cellY);
            Bytes p;
            p.Put(kSkillObjectPacket, 2).Put(skill->m_id, 4).Put(skill->m_creatorId, 4);
            p.Put(cellX, 2).Put(cellY, 2).Put(skill->GetJob(), 1).Put(1, 1);
            Append(block, kSkillObjectRecord, p.out);
        }
    AppendTaggedRecord(block, kSkillObjectsBlock + 1, nullptr, 0);
    return block;
}

int CGameMode::RestoreSkillObjects(const std::vector<uint8_t>& bytes) {
    return Consumed(ReadTaggedRecordList(bytes, kSkillObjectsBlock, [this](const TaggedRecord& record) {
        // BuildSkillObjectsSnapshot writes records of the first kind only; the 97-byte graffiti
        // images are accepted as well when a chunk holds them.
        if (record.header.tag == kSkillObjectRecord && record.header.length == kSkillObjectBytes)
            DispatchImage(m_pump, record, kSkillObjectBytes);
        else if (record.header.tag == kGraffitiRecord && record.header.length == kGraffitiBytes)
            DispatchImage(m_pump, record, kGraffitiBytes);
    }));
}

// --- The action lock (chunk 22) ---

std::vector<uint8_t> CGameMode::BuildActionLockSnapshot() const {
    std::vector<uint8_t> block;
    AppendTaggedRecord(block, kActionLockBlock, nullptr, 0);
    Append(block, kActionLockRecord, Bytes().Put(m_actionLocked, 4).out);
    AppendTaggedRecord(block, kActionLockBlock + 1, nullptr, 0);
    return block;
}

int CGameMode::RestoreActionLock(const std::vector<uint8_t>& bytes) {
    return Consumed(ReadTaggedRecordList(bytes, kActionLockBlock, [this](const TaggedRecord& record) {
        // The value goes straight into the member, with no packet handler in between.
        if (record.header.tag == kActionLockRecord) record.CopyTo(&m_actionLocked, sizeof m_actionLocked);
    }));
}

// --- Status timers (chunk 17) ---

std::vector<uint8_t> CGameMode::BuildStatusTimersSnapshot() const {
    std::vector<uint8_t> block;
    AppendTaggedRecord(block, kStatusTimersBlock, nullptr, 0);
    const uint32_t now = SkillClockNow();
    for (const ActiveStatus& status : m_names.ActiveStatuses()) {
        // Ticks of the recording's clock would mean nothing in playback, so the time left is
        // stored: an end at 50000 seen at 20000 gives 30000. The values 0 and kUnlimited are
        // marks, not times, and would be lost by the subtraction.
        const uint32_t left = status.endTick == 0 || status.endTick == kUnlimited ? status.endTick
                                                                                   : status.endTick - now;
        Bytes p;
        // The id, the time left and the three values make the 20 bytes that RestoreStatusTimers
        // insists on; another value here means changing kFields there.
        p.Put(status.id, 4).Put(left, 4);
        for (int32_t value : status.values) p.Put(value, 4);
        Append(block, kStatusTimerRecord, p.out);
    }
    AppendTaggedRecord(block, kStatusTimersBlock + 1, nullptr, 0);
    return block;
}

// A record of another width than five numbers is passed over.
int CGameMode::RestoreStatusTimers(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return -1;
    CTaggedRecordHeader first;
    // The opening mark is checked before the clearing, so that bytes of some other block leave the
    // present statuses alone.
    if (!ReadTaggedRecordHeader(bytes.data(), bytes.size(), 0, first) || first.tag != kStatusTimersBlock) return -1;
    m_names.ClearActiveStatuses();
    return Consumed(ReadTaggedRecordList(bytes, kStatusTimersBlock, [this](const TaggedRecord& record) {
        constexpr size_t kFields = 5;
        if (record.header.tag != kStatusTimerRecord || record.header.length != 4 * kFields) return;
        uint32_t v[kFields];
        for (size_t i = 0; i < kFields; ++i) v[i] = Le32(record.data + 4 * i);
        ActiveStatus status;
        status.id = int(v[0]);
        status.endTick = v[1];
        status.values = {int32_t(v[2]), int32_t(v[3]), int32_t(v[4])};
        // Removing first means that an id repeated in the chunk ends with its last record instead
        // of being listed twice.
        m_names.RemoveActiveStatuses(status.id);
        m_names.AddActiveStatus(status);
        // With 30000 left and stored values of which the second is 60000 and the third 1000, the
        // call receives 60000, 29000 and 59000. A status without an end gets no timer.
        if (v[1] != kUnlimited) m_names.SetStatusTimer(status.id, v[3], v[1] - v[4], v[3] - v[4]);
    }));
}

// --- Names, emblems and the player's guild (chunk 21) ---

int CGameMode::BuildActorInfoCacheImage(std::vector<uint8_t>& out) const {
    // Nothing is appended for an empty cache, and the 0 tells BuildGameModeSnapshot to leave the
    // record out. Playback then keeps whatever its cache holds.
    if (m_actorInfoCache.empty()) return 0;
    Bytes p;
    p.Put(int64_t(m_actorInfoCache.size()), 4);
    for (const auto& [id, texts] : m_actorInfoCache) {
        p.Put(id, 4);
        // Each text is preceded by its length, so it needs no terminator. One entry whose only
        // non-empty text has three letters takes 4 + 4 + 16 + 3 = 27 bytes with the count.
        for (const std::string& text : texts) p.Put(int64_t(text.size()), 4).Raw(text.data(), text.size());
    }
    out.insert(out.end(), p.out.begin(), p.out.end());
    return int(m_actorInfoCache.size());
}

// Every count and length is held against the bytes left: an entry that
// does not fit ends the reading, the entries before it stay.
int CGameMode::RestoreActorInfoCache(const uint8_t* data, size_t size) {
    // Too few bytes for a count leave the cache untouched; from four bytes on, its old entries are
    // replaced.
    if (!data || size < 4) return 0;
    m_actorInfoCache.clear();
    const uint32_t count = Le32(data);
    size_t at = 4;
    for (uint32_t n = 0; n < count; ++n) {
        // The position never passes size, so this difference cannot wrap. It also ends the loop
        // early when count promises more entries than there are bytes.
        if (size - at < 4) break;
        const int32_t id = int32_t(Le32(data + at));
        at += 4;
        std::array<std::string, kInfoTexts> texts;
        bool whole = true;
        for (std::string& text : texts) {
            if (size - at < 4) { whole = false; break; }
            const uint32_t length = Le32(data + at);
            at += 4;
            // Comparing with the bytes left, and not adding length to at, keeps a huge length from
            // overflowing the sum.
            if (length > size - at || length > kTaggedRecordMaxText) { whole = false; break; }
            text.assign(reinterpret_cast<const char*>(data + at), length);
            at += length;
        }
        if (!whole) break;
        // An entry is stored only once all four texts are read, so a cut one leaves no half-filled
        // names. A repeated id keeps its last texts.
        m_actorInfoCache[id] = std::move(texts);
    }
    return int(at);
}

bool CGameMode::PackEmblemFile(std::vector<uint8_t>& out, std::set<std::string>& written, int32_t guildId,
                               int32_t emblemVersion) const {
    if (guildId < 1) return false;
    const std::string name = g_session.MakeEmblemFileName(guildId, emblemVersion);
    // The set is shared by all calls for one snapshot, so guild members with the same emblem file
    // add it once. The name's form is checked before it becomes part of a path.
    if (name.empty() || written.count(name) || !game::IsEmblemFileName(name)) return false;
    const std::string path = platform::CurrentDirectory() + "/" + game::kEmblemFolder + "/" + name;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Empty files and those above 1048576 bytes are left out of the snapshot.
    if (data.empty() || data.size() > kLongestEmblem) return false;
    // The name is noted only after a successful read, so a file that failed is tried again for the
    // next actor of that guild.
    written.insert(name);
    Append(out, kEmblemRecord, game::BuildEmblemRecord(name, data));
    return true;
}

std::vector<uint8_t> CGameMode::BuildGameModeSnapshot() const {
    std::vector<uint8_t> block;
    AppendTaggedRecord(block, kGameBlock, nullptr, 0);
    std::vector<uint8_t> info;
    if (BuildActorInfoCacheImage(info) > 0) Append(block, kActorInfoRecord, info);
    std::set<std::string> written;
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    // No guild test is needed here, as PackEmblemFile turns away ids below 1.
    if (player) PackEmblemFile(block, written, player->m_guildId, player->m_emblemVersion);
    if (m_world)
        for (CAbleToMakeEffect* object : m_world->m_actors)
            if (const auto* actor = dynamic_cast<const CGameActor*>(object); actor && actor->m_guildId > 0)
                PackEmblemFile(block, written, actor->m_guildId, actor->m_emblemVersion);
    // The guild id must come before the emblem version, because restoring applies both when it
    // meets the version. Without a player both are written as 0.
    Append(block, kGuildIdRecord, Bytes().Put(player ? player->m_guildId : 0, 4).out);
    Append(block, kEmblemVersionRecord, Bytes().Put(player ? player->m_emblemVersion : 0, 4).out);
    AppendTaggedRecord(block, kGameBlock + 1, nullptr, 0);
    return block;
}

int CGameMode::RestoreGameModeSnapshot(const std::vector<uint8_t>& bytes) {
    // Lives outside the callback so that the id read from one record is still there when the
    // version record arrives; it stays 0 if no id came first.
    int32_t guildId = 0;
    return Consumed(ReadTaggedRecordList(bytes, kGameBlock, [this, &guildId](const TaggedRecord& record) {
        switch (record.header.tag) {
        case kEmblemRecord: {
            const std::vector<uint8_t> emblem(record.data, record.data + record.header.length);
            // A failed emblem is only logged, and the remaining records are still restored.
            if (!WriteEmblemFile(emblem)) NetLog("replay: a guild emblem of the snapshot was refused or not written");
            break;
        }
        case kActorInfoRecord: RestoreActorInfoCache(record.data, record.header.length); break;
        case kGuildIdRecord: record.CopyTo(&guildId, sizeof guildId); break;
        case kEmblemVersionRecord: {
            int32_t version = 0;
            // If the version cannot be copied out, neither the player nor g_guildInfo is changed.
            if (!record.CopyTo(&version, sizeof version)) break;
            // The player may be absent, but g_guildInfo is set in either case.
            if (m_world && m_world->m_player) m_world->m_player->SetGuildInfo(guildId, version);
            // The guild record the guild windows and guild chat read.
            g_guildInfo.m_guildId = guildId;
            g_guildInfo.m_emblemVersion = version;
            break;
        }
        default: break;
        }
    }));
}
