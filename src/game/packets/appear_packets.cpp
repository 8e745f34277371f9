// Actors coming into sight: the appear packets. The actor of the packet's
// id is found in the world, or made and added to it, and gets the packet's
// record as its appear message; the packet's rows (appear_unpack.cpp) say
// which message, which steps and which fields. The newer layouts ("typed"
// rows) choose by the object type and then give the actor its level, font,
// hit-point gauge and kind steps.
#include "game/packets/appear_packets.h"

#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "data/tables/champion_monster_mgr.h"
#include "game/game_name_services.h"
#include "game/packets/appear_unpack.h"
#include "game/packet_reader.h"
#include "session/pet_acc_act_name.h"
#include "session/session.h"
#include "world/world.h"

namespace {

// The untyped rows know a pet by this head value; the typed ones go by object type or by the
// user's own pet id.
constexpr int32_t kPetHead = 100;
constexpr int kAppearEffect = 344;
constexpr uint32_t kCloakBit = 1u << 6;
constexpr int kNpcObjectType = 9;
constexpr int kPetType = 7, kHomunType = 8, kMerType = 9;
constexpr int kMsgHpGauge = 145;
// Used by the typed rows that do not move; the other rows carry their message numbers themselves.
constexpr int kMsgNpcFound = 3, kMsgNpcNew = 4, kMsgPcNew = 121, kMsgPcFound = 124;

// Job 45 counts as a non-player but is outside the guild monster range below, which starts at 46,
// so the untyped rows never read a guild from its accessories.
bool IsNonPlayerJob(int32_t job) { return (job >= 45 && job <= 3999) || CSession::IsHomunOrMerJob(job); }
bool IsGuildMonsterJob(int job) { return job >= 46 && job <= 3999; }

// A monster's guild id rides in its second and third accessory.
int32_t MonsterGuildId(int32_t accessory2, int32_t accessory3) {
    // Accessories 1 and 2 give 0x00010002, guild 65538. The uint16_t cast keeps a negative third
    // accessory from filling the upper half with ones: -1 adds just 0xFFFF.
    return int32_t(uint32_t(accessory2) << 16 | uint16_t(accessory3));
}

// One appear packet's work on one actor record.
template <class Record> class Appearance {
public:
    // Holds references only, so an object must not outlive the call that made its row, record and
    // extras. The record is not const because some steps clear its sex before the message is sent.
    Appearance(game::PacketContext& context, const game::AppearPacket& row, Record& info,
               const game::AppearExtras& extras)
        : m_context(context), m_row(row), m_info(info), m_extras(extras) {}

    // Updates an actor already in the world from an untyped row. The order of the steps depends on
    // the row: a standing actor gets its guild and pet action file before the message, a walking
    // one after it.
    void Found(CGameActor& actor) {
        if (!m_row.moving) {
            GuildOfFound(actor);
            Pet(actor);
        }
        Send(actor, m_row.foundMsg);
        if (m_row.moving) {
            // The guild comes before the pet step, because a walking pet takes its accessory's
            // action file only while the actor has no guild.
            GuildOfFound(actor);
            Pet(actor);
        }
        Emblem(actor);
        // The flag tested here is the one left by earlier packets; ListedFlag sets it just below,
        // so an actor listed for the first time by this packet does not move its marks yet.
        if (m_row.moving && actor.m_listed) MoveMarks();
        ListedFlag(actor);
        After(actor);
    }

    // The new actor, or null when none could be made; `adminId` stops the
    // spawn effect.
    CGameActor* New(CWorld& world, bool adminId) {
        // Three ways to be a non-player: the row says so, the job says so, or the row trusts
        // object type 9. The result picks the kind of actor made and rules out the spawn effect.
        const bool nonPlayer = m_row.npcOnly || IsNonPlayerJob(m_info.job) ||
                               (m_row.type9IsNpc && m_extras.objectType == kNpcObjectType);
        if (nonPlayer && !m_row.npcOnly) {
            if (g_session.IsMyHomunId(m_info.id)) g_session.m_myHomunInSight = 1;
            if (g_session.IsMyMerId(m_info.id)) g_session.m_myMercenaryInSight = 1;
        }
        // Cleared before the message goes out, since the message hands over this same record.
        if (nonPlayer) m_info.sex = 0;
        CGameActor* actor = m_context.mode.CreateAppearedActor(nonPlayer, m_info.job);
        if (!actor) return nullptr;
        Pet(*actor);
        if (m_row.keepsObjectType) actor->m_actorKind = uint8_t(m_extras.objectType);
        world.AddActor(actor);
        Send(*actor, m_row.newMsg);
        // The spawn effect needs a spawning row and a player who is neither an admin nor has bit
        // 0x40 set in the effect state.
        if (m_row.spawn && !nonPlayer && !adminId && !(uint32_t(m_info.effectState) & kCloakBit))
            actor->LaunchEffect(kAppearEffect, 0, 0, 0, 0);
        Emblem(*actor);
        const int32_t guild = MonsterGuildId(m_info.accessory2, m_info.accessory3);
        // Unlike GuildOfFound, this does not ask whether the actor already has a guild. The
        // record's shield is passed where the typed rows pass the emblem version.
        if (!m_row.wide && IsGuildMonsterJob(actor->GetJob()) && guild != 0) actor->SetGuildInfo(guild, m_info.shield);
        ListedFlag(*actor);
        After(*actor);
        return actor;
    }

    // --- the typed rows ---
    void TypedFound(CGameActor& actor) {
        // An older row is handled completely by OlderStanding, which has its own level, emblem and
        // guild steps, so Tail must not run after it.
        if (m_row.older) return OlderStanding(actor, false);
        if (m_row.moving) {
            // The marks are moved before the message here, while the untyped Found moves them
            // after it.
            if (actor.m_listed) MoveMarks();
            SendTyped(actor, m_row.foundMsg, 0);
        } else {
            SendTyped(actor, NonPlayer() ? kMsgNpcFound : kMsgPcFound, 0);
        }
        Tail(actor);
    }

    // Makes the actor for a typed row, or returns null if none could be made. The actor's kind is
    // set and the actor added to the world before any message, and EffectFlags later refers to it
    // by id alone.
    CGameActor* TypedNew(CWorld& world) {
        CGameActor* actor = m_context.mode.CreateAppearedActor(NonPlayer(), m_info.job);
        if (!actor) return nullptr;
        actor->m_actorKind = uint8_t(m_extras.objectType);
        world.AddActor(actor);
        if (m_row.older) {
            OlderStanding(*actor, true);
            return actor;
        }
        // Both branches must come before the message: the non-player's sex travels in the record,
        // and the player's listed flag is already set when the message arrives.
        if (NonPlayer()) m_info.sex = 0;
        else Listed(*actor);
        if (m_row.moving) SendTyped(*actor, m_row.newMsg, 0);
        else SendTyped(*actor, NonPlayer() ? kMsgNpcNew : kMsgPcNew, SpawnPar());
        // Only new actors get the champion effect. It comes after the message because it is placed
        // at the actor's position as it stands then.
        Champion(*actor);
        Tail(*actor);
        return actor;
    }

private:
    // Typed rows decide by object type, where 0 is a player; the job is not asked as it is in the
    // untyped New.
    bool NonPlayer() const { return m_extras.objectType != 0; }
    // The message's second parameter: 0 for a row that is no spawn, otherwise 1 for a non-player
    // and 2 for a player.
    intptr_t SpawnPar() const { return m_row.spawn ? (NonPlayer() ? 1 : 2) : 0; }

    // Passes the record's address as an integer. The record is a local of AppearPackets::Appear,
    // so a receiver must not keep the address after the packet is done.
    void SendTyped(CGameActor& actor, int message, intptr_t par2) {
        actor.SendMsg(nullptr, message, reinterpret_cast<intptr_t>(&m_info), par2, 0, 0);
    }

    // A player on the minimap is listed.
    void Listed(CGameActor& actor) {
        // A mark in either map is enough. The flag is only ever set here, never cleared.
        if (m_context.state.m_partyMarks.count(m_info.id) || m_context.state.m_otherMarks.count(m_info.id)) actor.SetListedFlag(1);
    }

    // Shows a champion monster's effect, if the row allows it, the table exists and it lists the
    // job.
    void Champion(CGameActor& actor) {
        const CChampionMonsterMgr* champions = CChampionMonsterMgr::GetInstance();
        if (!m_row.champion || !champions || !champions->IsChampion(m_info.job)) return;
        const int effect = champions->GetEffectId(m_info.job);
        // -1 means the champion has no effect of its own.
        if (effect == -1) return;
        const float* at = actor.m_position;
        // When the effect service reports failure, the actor launches the effect itself.
        if (!shell::Need<IActorEffects>().SpawnEffect(m_info.id, effect, at[0], at[1], at[2], 0, -1))
            actor.LaunchEffect(effect, 0, 0, 0, 0);
    }

    // What every typed row gives after the message: gauge size, level and
    // font, the kind's steps, the hit points, a non-player guild and the
    // effect flags.
    void Tail(CGameActor& actor) {
        // The gauge size is taken once, while the scale is still 0. A first packet with size 2
        // sets 2 and tells the gauge message so with a 1; a later packet with size 4 leaves the 2
        // and sends 0.
        bool gaugeJustSet = false;
        if (m_extras.gaugeSize != 0 && actor.m_gaugeScale == 0) {
            actor.m_gaugeScale = m_extras.gaugeSize;
            gaugeJustSet = true;
        }
        // The actor keeps 16 bits of the level; EffectFlags passes on the full value.
        actor.m_level = int16_t(m_extras.level);
        actor.m_fontType = int16_t(m_extras.font);
        const int type = m_extras.objectType;
        if (type == kPetType) {
            if (g_session.IsMyPetId(m_info.id)) g_session.m_petAccessory = m_info.accessory1;
            // A pet that shows a guild keeps its present action file.
            if (m_info.accessory1 != 0 && actor.GetGuildId() == 0)
                actor.SetActName(GetPetAccActName(g_session.m_luaBridge, m_info.accessory1));
        } else if (type == kHomunType && g_session.IsMyHomunId(m_info.id)) {
            g_session.m_myHomunInSight = 1;
        } else if (type == kMerType && g_session.IsMyMerId(m_info.id)) {
            g_session.m_myMercenaryInSight = 1;
        } else if (g_session.IsPvpMap() && !actor.m_emblemWnd &&
                   (CSession::IsPlayerJob(actor.GetJob()) || CSession::IsEmblemMonsterJob(actor.GetJob()))) {
            m_context.mode.AttachEmblemWnd(actor, m_info.guildId, m_info.emblemVersion);
        }
        // Other object types, pets among them, get no hit-point message even if their gauge scale
        // was set above.
        if (type == 0 || type == 5 || type == kHomunType || type == kMerType || type == 10)
            actor.SendMsg(nullptr, kMsgHpGauge, m_extras.hp, m_extras.maxHp, gaugeJustSet ? 1 : 0, 0);
        // Passing false means a guild the actor already has is kept, also for an actor that
        // TypedNew has just made.
        if (!m_row.moving && NonPlayer()) NonPlayerGuild(actor, false);
        EffectFlags();
    }

    // A non-player object's guild rides in its second and third accessory.
    void NonPlayerGuild(CGameActor& actor, bool isNew) {
        // A guild of 0 means none was sent and leaves the actor's guild alone. With isNew the sent
        // guild replaces whatever the actor has; otherwise it fills only an empty one.
        const int32_t guild = MonsterGuildId(m_info.accessory2, m_info.accessory3);
        if (guild != 0 && (isNew || actor.GetGuildId() == 0)) actor.SetGuildInfo(guild, m_info.emblemVersion);
    }

    // The record's effectState goes as the option word and its secondMarkValue as the effect-flag
    // word. Every path calls this last, after the message and the guild and emblem steps.
    void EffectFlags() {
        m_context.mode.ApplyActorEffectFlags(m_info.id, uint32_t(m_info.effectState), m_extras.level,
                                     uint32_t(m_info.secondMarkValue));
    }

    // The older standing forms: the level (and a player's font) before the
    // message, the pet known by its id, the emblem by the actor's kind, no
    // gauge and no champion.
    void OlderStanding(CGameActor& actor, bool isNew) {
        // A non-player in a row whose posture is 0 or more keeps the level it had; every other
        // actor takes the packet's.
        const bool stateForm = m_row.posture >= 0;
        if (!NonPlayer() || !stateForm) actor.m_level = int16_t(m_extras.level);
        if (!NonPlayer()) actor.m_fontType = int16_t(m_extras.font);
        const int job = actor.GetJob();
        if (NonPlayer()) {
            // The three ids are tested one by one whatever the object type, unlike the chain in
            // Tail, and the action file is set without asking for a guild.
            if (g_session.IsMyPetId(m_info.id)) {
                g_session.m_petAccessory = m_info.accessory1;
                if (m_info.accessory1 != 0)
                    actor.SetActName(GetPetAccActName(g_session.m_luaBridge, m_info.accessory1));
            }
            if (g_session.IsMyHomunId(m_info.id)) g_session.m_myHomunInSight = 1;
            if (g_session.IsMyMerId(m_info.id)) g_session.m_myMercenaryInSight = 1;
            // Must precede the message, which carries the record; for a found actor the sex stays
            // as received.
            if (isNew) m_info.sex = 0;
            SendTyped(actor, isNew ? kMsgNpcNew : kMsgNpcFound, isNew ? SpawnPar() : 0);
            if (g_session.IsPvpMap() && !actor.m_emblemWnd && CSession::IsEmblemMonsterJob(job))
                m_context.mode.AttachEmblemWnd(actor, m_info.guildId, m_info.emblemVersion);
            NonPlayerGuild(actor, isNew);
        } else {
            SendTyped(actor, isNew ? kMsgPcNew : kMsgPcFound, isNew ? SpawnPar() : 0);
            // Here the listed flag follows the message, whereas TypedNew sets it first for the
            // newer rows.
            if (isNew) Listed(actor);
            if (g_session.IsPvpMap() && !actor.m_emblemWnd)
                m_context.mode.AttachEmblemWnd(actor, m_info.guildId, m_info.emblemVersion);
        }
        EffectFlags();
    }
    // --- end of the typed rows ---

    void Send(CGameActor& actor, int message) {
        // The row chooses whether the level is set before the message, after it in After, or not
        // at all. A negative font in the row leaves the actor's font unchanged.
        if (m_row.levelBeforeMsg) actor.m_level = int16_t(m_extras.level);
        if (m_row.font >= 0) actor.m_fontType = int16_t(m_extras.font);
        actor.SendMsg(nullptr, message, reinterpret_cast<intptr_t>(&m_info), m_row.secondPar, 0, 0);
    }

    void After(CGameActor& actor) {
        if (m_row.levelAfterMsg) actor.m_level = int16_t(m_extras.level);
        // Rows for NPCs alone skip the effect flags.
        if (!m_row.npcOnly) EffectFlags();
    }

    // Gives a found monster the guild from its accessories, only from a row that is not wide and
    // only while it has none, so a repeated packet does not replace the guild.
    void GuildOfFound(CGameActor& actor) {
        const int32_t guild = MonsterGuildId(m_info.accessory2, m_info.accessory3);
        if (!m_row.wide && IsGuildMonsterJob(actor.GetJob()) && guild != 0 && actor.GetGuildId() == 0)
            actor.SetGuildInfo(guild, m_info.shield);
    }

    // A pet's accessory is kept for the user's own pet; a walking one keeps
    // its action file while it shows a guild.
    void Pet(CGameActor& actor) {
        if (m_row.npcOnly || m_info.head != kPetHead) return;
        if (g_session.IsMyPetId(m_info.id)) g_session.m_petAccessory = m_info.accessory1;
        // A standing pet always takes the accessory's action file; the guild is asked only for a
        // walking one. Accessory 0 leaves the current file.
        if (m_info.accessory1 != 0 && (!m_row.moving || actor.GetGuildId() == 0))
            actor.SetActName(GetPetAccActName(g_session.m_luaBridge, m_info.accessory1));
    }

    // On free-for-all maps players and emblem monsters show their guild.
    void Emblem(CGameActor& actor) {
        // An actor that already has an emblem window is left alone, so repeated packets do not
        // attach a second one.
        if (m_row.npcOnly || !g_session.IsPvpMap() || m_info.head == kPetHead || actor.m_emblemWnd) return;
        const int job = actor.GetJob();
        if (CSession::IsPlayerJob(job) || CSession::IsEmblemMonsterJob(job))
            m_context.mode.AttachEmblemWnd(actor, m_info.guildId, m_info.emblemVersion);
    }

    // Actors on the minimap are flagged as listed.
    void ListedFlag(CGameActor& actor) {
        // Limited to wide rows. An actor without a mark keeps its flag as it is.
        if (m_row.wide && (m_context.state.m_partyMarks.count(m_info.id) || m_context.state.m_otherMarks.count(m_info.id)))
            actor.SetListedFlag(1);
    }

    // A listed actor's marks follow it to where it walks.
    void MoveMarks() {
        // Decided at compile time: for a record without a destination cell the body drops out,
        // which lets one template serve both standing and moving records.
        if constexpr (requires { m_info.destCellX; }) {
            if (!m_row.wide) return;
            // An id marked in both maps is moved in both; one without a mark is skipped and no
            // mark is created.
            for (auto* marks : {&m_context.state.m_partyMarks, &m_context.state.m_otherMarks}) {
                const auto mark = marks->find(m_info.id);
                if (mark == marks->end()) continue;
                mark->second.x = m_info.destCellX;
                mark->second.y = m_info.destCellY;
            }
        }
    }

    game::PacketContext& m_context;
    const game::AppearPacket& m_row;
    Record& m_info;
    const game::AppearExtras& m_extras;
};

// Chooses between updating and creating. The cast gives null both for an unknown id and for an
// object that is not a CGameActor, and either leads to a new actor. Only the untyped New looks at
// adminId.
template <class Record>
void Appear(game::PacketContext& context, CWorld& world, const game::AppearPacket& row, Record& info,
            const game::AppearExtras& extras, bool adminId) {
    Appearance<Record> appearance(context, row, info, extras);
    auto* found = dynamic_cast<CGameActor*>(world.GetGameActorById(info.id));
    if (row.typed) {
        if (found) appearance.TypedFound(*found);
        else appearance.TypedNew(world);
    } else if (found) {
        appearance.Found(*found);
    } else {
        appearance.New(world, adminId);
    }
}

} // namespace

namespace game {

// Binds each id to its handler. A new id needs a route here and a handler naming a row that
// FindAppearPacket knows; without the row the packet is dropped silently.
void AppearPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<AppearPackets> kRoutes[] = {
        {0x0078, &AppearPackets::OnActorStanding},            // 0x0078
        {0x0079, &AppearPackets::OnActorSpawning},            // 0x0079
        {0x007B, &AppearPackets::OnActorWalking},             // 0x007B
        {0x007C, &AppearPackets::OnNpcStanding},              // 0x007C
        {0x01D8, &AppearPackets::OnActorStandingWide},        // 0x01D8
        {0x01D9, &AppearPackets::OnActorSpawningWide},        // 0x01D9
        {0x01DA, &AppearPackets::OnActorWalkingWide},         // 0x01DA
        {0x022A, &AppearPackets::OnActorStandingWideEffect},  // 0x022A
        {0x022B, &AppearPackets::OnActorSpawningWideEffect},  // 0x022B
        {0x022C, &AppearPackets::OnActorWalkingWideEffect},   // 0x022C
        {0x02ED, &AppearPackets::OnActorSpawningWithFont},    // 0x02ED
        {0x02EE, &AppearPackets::OnActorStandingWithFont},    // 0x02EE
        {0x090F, &AppearPackets::OnActorSpawn},               // 0x090F
        {0x0915, &AppearPackets::OnActorIdle},                // 0x0915
        {0x0914, &AppearPackets::OnActorMoveIn},              // 0x0914
        {0x09DB, &AppearPackets::OnActorMoveInV2},            // 0x09DB
        {0x09DC, &AppearPackets::OnActorSpawnV2},             // 0x09DC
        {0x09DD, &AppearPackets::OnActorIdleV2},              // 0x09DD
        {0x02EC, &AppearPackets::OnActorMoveInOld},           // 0x02EC
        {0x07F7, &AppearPackets::OnActorMoveInOld},           // 0x07F7
        {0x0856, &AppearPackets::OnActorMoveInOld},           // 0x0856
        {0x07F8, &AppearPackets::OnActorSpawnOld},            // 0x07F8
        {0x0858, &AppearPackets::OnActorSpawnOld},            // 0x0858
        {0x07F9, &AppearPackets::OnActorIdleOld},             // 0x07F9
        {0x0857, &AppearPackets::OnActorIdleOld},             // 0x0857
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// Handles every appear packet: finds the row, stores the name, unpacks the record and applies it
// to the world's actor. An id without a row changes nothing.
void AppearPackets::Appear(uint16_t id, const uint8_t* packet, int length) {
    const AppearPacket* row = FindAppearPacket(id);
    if (!row) return;
    const PacketReader reader(packet, length);
    // Done before the world is asked for, so names are kept even when there is no world to put an
    // actor in.
    StoreAppearName(*row, reader);
    AppearExtras extras;
    CWorld* world = m_context.mode.World();
    if (row->moving) {
        ACTOR_APPEAR_MOVE_INFO info = UnpackMoving(*row, reader, extras);
        // Moving packets carry a server time, which is synchronised even without a world.
        g_session.SyncServerTime(uint32_t(info.pathStartTime));
        // The leading :: is needed: inside this class a plain Appear would name the member
        // function and hide the template above.
        if (world) ::Appear(m_context, *world, *row, info, extras, m_context.names.IsAdminAid(info.id));
    } else {
        ACTOR_APPEAR_INFO info = UnpackStanding(*row, reader, extras);
        if (world) ::Appear(m_context, *world, *row, info, extras, m_context.names.IsAdminAid(info.id));
    }
}

// The trailing name of a packet goes to the name maps as its row says:
// the actor's name by its id, the character's by its character id (set
// also when the packet has no name).
void AppearPackets::StoreAppearName(const AppearPacket& row, const PacketReader& reader) {
    using Names = AppearPacket::Names;
    // Rows without names must leave before any map is touched.
    if (row.names == Names::None) return;
    const std::string name = AppearName(row, reader);
    const int32_t id = reader.I32(row.actorId);
    if (row.names == Names::CharAndActor || row.names == Names::CharAndActorIfEmpty)
        m_context.state.m_charNameCache[reader.I32(row.charId)] = name;
    // Stands after the character's entry and before the actor's, so an empty name never wipes a
    // known actor name.
    if (name.empty()) return;
    const bool onlyIfEmpty = row.names == Names::ActorIfEmpty || row.names == Names::CharAndActorIfEmpty;
    // Looking up an unknown id adds an empty entry, which then counts as empty and is filled. With
    // "A" stored and "B" received, the IfEmpty rows keep "A" and the others store "B".
    std::string& actorName = m_context.state.m_actorNameCache[id];
    if (!onlyIfEmpty || actorName.empty()) actorName = name;
}

// A handler is not told the packet id, so each of these passes on the id whose row describes its
// layout.
void AppearPackets::OnActorStanding(const uint8_t* p, int n) { Appear(0x0078, p, n); }
void AppearPackets::OnActorSpawning(const uint8_t* p, int n) { Appear(0x0079, p, n); }
void AppearPackets::OnActorWalking(const uint8_t* p, int n) { Appear(0x007B, p, n); }
void AppearPackets::OnNpcStanding(const uint8_t* p, int n) { Appear(0x007C, p, n); }
void AppearPackets::OnActorStandingWide(const uint8_t* p, int n) { Appear(0x01D8, p, n); }
void AppearPackets::OnActorSpawningWide(const uint8_t* p, int n) { Appear(0x01D9, p, n); }
void AppearPackets::OnActorWalkingWide(const uint8_t* p, int n) { Appear(0x01DA, p, n); }
void AppearPackets::OnActorStandingWideEffect(const uint8_t* p, int n) { Appear(0x022A, p, n); }
void AppearPackets::OnActorSpawningWideEffect(const uint8_t* p, int n) { Appear(0x022B, p, n); }
void AppearPackets::OnActorWalkingWideEffect(const uint8_t* p, int n) { Appear(0x022C, p, n); }
void AppearPackets::OnActorSpawningWithFont(const uint8_t* p, int n) { Appear(0x02ED, p, n); }
void AppearPackets::OnActorStandingWithFont(const uint8_t* p, int n) { Appear(0x02EE, p, n); }

// The newer layouts' handlers; the ids that share a handler share their
// layout, so the row of the first id serves them all.
void AppearPackets::OnActorSpawn(const uint8_t* p, int n) { Appear(0x090F, p, n); }
void AppearPackets::OnActorIdle(const uint8_t* p, int n) { Appear(0x0915, p, n); }
void AppearPackets::OnActorMoveIn(const uint8_t* p, int n) { Appear(0x0914, p, n); }
void AppearPackets::OnActorMoveInV2(const uint8_t* p, int n) { Appear(0x09DB, p, n); }
void AppearPackets::OnActorSpawnV2(const uint8_t* p, int n) { Appear(0x09DC, p, n); }
void AppearPackets::OnActorIdleV2(const uint8_t* p, int n) { Appear(0x09DD, p, n); }
// Another id may share this handler only if its fields sit where the row of 0x02EC says; a
// different layout needs its own row and handler.
void AppearPackets::OnActorMoveInOld(const uint8_t* p, int n) { Appear(0x02EC, p, n); }
void AppearPackets::OnActorSpawnOld(const uint8_t* p, int n) { Appear(0x07F8, p, n); }
void AppearPackets::OnActorIdleOld(const uint8_t* p, int n) { Appear(0x07F9, p, n); }

} // namespace game
