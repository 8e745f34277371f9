#pragma once
// What the packet handler groups work with. A group (ChatPackets,
// ItemListPackets, ...) is a light view over one PacketContext: the game
// mode's neighbours, the part of the mode's state that packets read and
// write, and the few things a handler asks of the mode itself. The game
// mode owns its context; a test builds one over fakes.
//
// Each group's Register binds its handlers to the context's place (not to
// the group, which is made for each packet), so that a mode made in the
// very place of an earlier one can take over the earlier mode's handlers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "game/drag_info.h"
#include "net/packet_pump.h"
#include "shell/log_once.h"

class CAbleToMakeEffect;
class CGameActor;
class CGameObject;
class CQvnConnection;
class CWorld;
class UITransBalloonText;
class UIWindow;
namespace platform {
class IClock;
}

// A minimap mark: cell and colour; a compass mark also keeps its keep flag
// and when it was set (ms).
struct MINIMAP_MARK {
    int32_t x = 0, y = 0;
    uint32_t colour = 0;
    bool keep = false;
    uint32_t setTime = 0;
};

namespace game {

class IGameChat;
class IGameClient;
class IGameNameServices;
class IGameWindows;
class IGameSupport;

// What handlers ask of the game mode itself; the game mode implements it.
class IPacketMode {
public:
    virtual ~IPacketMode() = default;
    // The map's world, or null before entering and after leaving.
    virtual CWorld* World() const = 0;
    // A mode message, as a window or a handler posts it.
    virtual intptr_t SendMsg(int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) = 0;
    // A line of the administrator's chat log (only with the log right).
    virtual void WriteAdminChatLog(const std::string& text) = 0;
    // A chat line of the game mode's own (UI message 3 first when `show`),
    // in the chat tabs of a display type; the same of a message text.
    virtual void ShowChatLine(const std::string& text, uint32_t colour, bool show = true, int displayType = 0) = 0;
    virtual void ShowMsgLine(int msgId, uint32_t colour, int displayType, bool show) = 0;
    // A request of fixed length from the packet length table.
    virtual void SendPacket(uint8_t* packet, int length) = 0;
    // The world's actor of an id, or null; the packet actor of an id is the
    // user's character for the user's id (unless `othersOnly`), else any
    // actor or skill object of the world.
    virtual CGameActor* FindActor(int32_t id) const = 0;
    virtual CAbleToMakeEffect* FindPacketActor(uint32_t id, bool othersOnly) const = 0;
    // The cached name of an actor ("" when none).
    virtual std::string GetActorNameById(int32_t id) const = 0;
    // Money worked in 64 bits, clamped to 0 .. the 32-bit maximum (or the
    // 64-bit one when wide); the first clamp is logged.
    virtual int64_t ClampMoney(int64_t value, const char* what, bool wide = false) = 0;
    // A cell's centre on the map's attribute grid.
    virtual void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) = 0;
    // The name of the map the mode entered ("" before entering).
    virtual const char* WorldName() const = 0;
    // The actor of that id shows what its level and state words ask: its
    // level, the maximum-level aura and a lasting effect per effect-flag bit.
    virtual void ApplyActorEffectFlags(int32_t id, uint32_t option, int32_t level, uint32_t effectFlags) = 0;
    // An invisible launcher of an effect at a place; lifetime in 24-ms
    // steps, 0 for 300. Nothing without a world.
    virtual void LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int extra) = 0;
    // The pet's line and emotion on an event of its owner.
    virtual void MakePetSpeak(int event) = 0;
    // A move inside the current map: the world's objects are made anew, the
    // per-map state is reset and the screen fades in again.
    virtual void RestartOnSameMap() = 0;
    // The cached actor and character names go (they belonged to the zone
    // server the user leaves).
    virtual void ForgetActorNames() = 0;
    // The word display over an actor of another side.
    virtual void AttachWordDisplayWnd(CGameActor& actor) = 0;
    // The player's pointer effect pulses on a status change of the player.
    virtual void PulsePlayerEffect(int32_t accountId) = 0;
    // The skills' clock: the replay's while a replay plays, else the mode's.
    virtual uint32_t SkillClockNow() const = 0;
    // An arrow flying from one place to another, and a short-lived object
    // the world takes over (nothing without a world).
    virtual void LaunchArrowToPos(const float source[3], const float destination[3], float value) = 0;
    virtual void AddWorldObject(CGameObject* object) = 0;
    // The cached name of a character; "" while it is asked for.
    virtual std::string GetCharNameById(int32_t id) = 0;
    // A name request of an actor or a character is answered: it may be
    // asked again; a log-on notice that waited for the name is shown.
    virtual void ClearActorInfoReqTime(int32_t id) = 0;
    virtual void ClearCharNameReqTime(int32_t id) = 0;
    virtual void CompleteLoginNotice(int32_t id, const std::string& name) = 0;
    // The actor an appear packet brings: a non-player actor of the job, else
    // a player character; null when none could be made. The world takes it.
    virtual CGameActor* CreateAppearedActor(bool nonPlayer, int job) = 0;
    // The guild emblem over an actor (players and emblem monsters on
    // free-for-all maps).
    virtual void AttachEmblemWnd(CGameActor& actor, int32_t guildId, int32_t emblemVersion) = 0;
    // The use effect of an item on an actor.
    virtual void PlayItemUseEffect(int32_t itemId, int32_t actorId) = 0;
    // The pet's talk when the user attacks, a monster's when it does.
    virtual void TalkOnAttack(CGameActor& actor, int32_t sourceId) = 0;
    // A repeating sound of the map or of an actor: it first plays one
    // interval from now; removing takes the first one of that wave name.
    virtual void AddSoundSource(const std::string& name, int32_t actorId, uint32_t intervalMs) = 0;
    virtual void RemoveSoundSource(const std::string& name) = 0;
    // The server hands the user a skill to aim at an actor: the next actor
    // clicked is given the skill at that level.
    virtual void AimServerSkill(int32_t skillId, int32_t level) = 0;
};

// The mode's state that packet handlers read and write; the game mode's
// own code (the map-entry reset, the balloon upkeep) uses it as its own.
struct ModePacketState {
    // The notice balloon below the broadcast balloon and when it was last
    // stamped (the upkeep lets it go after a while).
    UIWindow* m_noticeBalloon = nullptr;
    uint32_t m_noticeBalloonTime = 0;
    // Clear while an item move waits for its answer: the item windows send
    // the next move once it is set again.
    uint8_t m_itemMoveReady = 1;
    // Set while an emotion request waits; a skill failure of the emotion
    // kind clears it.
    int32_t m_emotionPending = 0;
    // The name the last named storage list gave, for the storage window's title.
    std::string m_storageName;
    // A refused guild emblem is logged once.
    bool m_refusedEmblemLogged = false;
    // The name, party name, guild name and position title the name answers
    // keep per actor; an actor leaving sight loses its entry.
    std::map<int32_t, std::array<std::string, 4>> m_actorInfoCache;
    // The owner of the player shop the vending shop window shows.
    int32_t m_viewedShopOwnerId = 0;
    // Set by the user's death (and a few waits): world input is locked.
    int32_t m_actionLocked = 0, m_isPlayerDead = 0;
    // The compass marks of the minimap and the quest marks (cell x, y, icon
    // and map bitmap) per id the zone server points at.
    std::map<int32_t, MINIMAP_MARK> m_compassMarks;
    std::map<int32_t, std::array<int16_t, 4>> m_questMarks;
    bool m_refusedQuestIconLogged = false, m_refusedMusicLogged = false;  // each logged once
    bool m_refusedMapLogged = false;  // a refused map name is logged once
    // The server's clock: the answers counted, whether the last request was
    // answered, and when it went out.
    int32_t m_serverTickCount = 0;
    int32_t m_serverTickReceived = 1;
    uint32_t m_tickRequestTime = 0;
    // The ground items the user asked to pick up, until they go.
    std::list<int32_t> m_pickupRequested;
    // Set while the user leaves the map (a server change, a return to the
    // character list) and since when.
    int32_t m_mapLeavePending = 0;
    uint32_t m_mapLeaveTime = 0;
    int m_connectResult = 0;  // the last zone server change connected (1) or not (0)
    bool m_refusedZoneMapLogged = false;  // a refused map name of a server change is logged once
    // While set (status 253 on the user) the minimap may show the boss.
    uint8_t m_showBossOnMinimap = 0;
    // The requests a packet answers: when the last item and take-off
    // requests went (an answer lets the next go at once), a status raise and
    // an item drop waiting, and the user's trade offer while it is open.
    uint32_t m_itemReqTime = 0, m_unequipReqTime = 0;
    int32_t m_statusReqPending = 0, m_itemDropPending = 0;
    int32_t m_exchangeActive = 0;
    // The open mail's text, handed to the mail view.
    std::string m_mailText;
    // The broadcast balloon at the top of the screen and when it was last
    // stamped; a special-item notice that does not hold its texts is
    // logged once.
    UITransBalloonText* m_broadcastBalloon = nullptr;
    uint32_t m_broadcastBalloonTime = 0;
    bool m_refusedSpecialItemLogged = false;
    // The partner and text of the user's last whisper, for its result; the
    // name of the last ignore request and the mark that one is waiting.
    std::string m_whisperTarget, m_lastWhisperText, m_ignoreTargetName;
    int32_t m_whisperSettingPending = 0;
    // When each whisper partner was last answered in the away mode.
    std::map<std::string, uint32_t> m_awayAnswers;
    // Set while an item use waits for its answer.
    int32_t m_itemUsePending = 0;
    // The boss mark on the minimap (-1: none).
    int32_t m_minimapMarkX = -1, m_minimapMarkY = -1;
    // The NPC the dialogue is with (a dialogue, menu or shop holds the
    // user's character through m_actionLocked). A refused illustration name
    // is logged once.
    int32_t m_npcId = 0;
    bool m_refusedIllustLogged = false;
    // The names the server told: of actors and of characters (by character
    // id); m_actorInfoCache keeps their party and guild names and titles.
    std::map<int32_t, std::string> m_actorNameCache, m_charNameCache;
    // The trade: its partner's name, and the count of the item or money
    // added while its answer waits.
    std::string m_exchangePartnerName;
    int32_t m_tradeAddPending = 0, m_tradeAddCount = 0;
    // The last chat room created or changed: title, password and its public
    // flag, second value, member limit and fourth value.
    std::string m_chatRoomTitle, m_chatRoomPassword;
    std::array<int32_t, 4> m_chatRoomValues{};
    // The party members' and the other listed actors' minimap marks; an
    // actor coming into sight with one is listed, and a walking one's mark
    // follows it to its destination.
    std::map<int32_t, MINIMAP_MARK> m_partyMarks, m_otherMarks;
    // The card whose use was started, for the card window's list.
    int32_t m_cardSourceIndex = 0;
    // Set while a chat room join or creation waits for its answer, and once
    // the room shown is the user's own; the account and character ids of
    // the last marriage or adoption request.
    int32_t m_chatJoinPending = 0, m_isChatRoomOwner = 0;
    std::array<int32_t, 2> m_familyRequestIds{};
    // The cash shop's list is asked for again once when its window cannot be
    // made; the next answer that finds the window clears the mark.
    bool m_cashShopAskedAgain = false;
    // The owner's account id of every chat room whose sign the server
    // showed; a room closing looks its owner up without adding it.
    std::map<uint32_t, uint32_t> m_chatRoomOwners;
    // The text the server gives to put before the partner skills' names.
    std::string m_skillCallText;
    bool m_refusedWaveLogged = false;  // a refused server sound is logged once
    bool m_clampedMoneyLogged = false;  // the first money value clamped is logged
    // Set while a skill level-up request waits; every skill entry the
    // server sends clears it.
    int32_t m_skillUpPending = 0;
    // The item or skill being dragged (a replay's drop event sets it too),
    // and whether the window under it takes it.
    DRAG_INFO m_dragInfo;
    uint8_t m_dropAllowed = 0;
    // A replay's recorded mode message other than the one it may replay is
    // logged once.
    LogOnce m_refusedModeEvent{1};
};

struct PacketContext {
    IGameWindows& windows;
    IGameClient& client;
    IGameChat& chat;
    IGameNameServices& names;
    platform::IClock& clock;
    CQvnConnection& connection;
    ModePacketState& state;
    IPacketMode& mode;
    // The music and the entry services; the pump itself, for a handler after
    // which the packets waiting must wait for the next frame.
    IGameSupport& support;
    CPacketPump& pump;
};

// A request built whole (its length in it or fixed), to the server.
inline void SendRequest(IPacketMode& mode, std::vector<uint8_t> packet) {
    mode.SendPacket(packet.data(), int(packet.size()));
}

// One entry of a group's registration table: the packet id beside the
// handler's name.
template <class Group>
struct PacketRoute {
    uint16_t id;
    void (Group::*handler)(const uint8_t* packet, int length);
};

// Every route of a table on the pump; each packet is handed to its handler
// on a group made over the context.
template <class Group, size_t N>
void RegisterRoutes(CPacketPump& pump, PacketContext& context, const PacketRoute<Group> (&routes)[N]) {
    for (const PacketRoute<Group>& route : routes)
        pump.On(route.id, [&context, handler = route.handler](const uint8_t* packet, int length) {
            Group group(context);
            (group.*handler)(packet, length);
        });
}

} // namespace game
